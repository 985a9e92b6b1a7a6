# Benchmarks of the fight engine: a frame of 250 + 250 combatants against the tick, making the fight object.
qe_bench(fight_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fight_frame.cpp LIBS fight)
# The fight commands: the path-cost field against the ring scan, the waypoint search, one mouse move of a
# pending attack over 500 combatants against the tick.
qe_bench(fight_commands SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fight_commands.cpp LIBS fight)
# The fight events: 50 player moves in one tick with 200 combatants on a 101 x 101 field against the tick.
qe_bench(fight_events SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fight_events.cpp LIBS fight)
# The talk panel drawn against a plain copy of its rectangle.
qe_bench(fight_panel SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fight_panel.cpp LIBS stage testsupport)
