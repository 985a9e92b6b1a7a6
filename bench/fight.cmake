# Benchmarks of the fight engine: a frame of 250 + 250 combatants against the tick, making the fight object.
qe_bench(fight_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fight_frame.cpp LIBS game)
