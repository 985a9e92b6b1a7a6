# The poison .. spot-the-difference games built on damaged archives and run 100 ticks with random input.
qe_fuzz(poison_to_spot_games SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/poison_to_spot_games.cpp LIBS game testsupport)
