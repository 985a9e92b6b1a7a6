# The assist panel's tick with every automatic function on in a 250-combatant fight, and one frame of the
# panel and of the game master's command window.
qe_bench(assist_tick SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/assist_tick.cpp LIBS feature_assist testsupport)
