# The second set of scene mini-games built on damaged archives and run 100 ticks with random input.
qe_fuzz(minigames_b_games SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/minigames_b_games.cpp LIBS game testsupport)
