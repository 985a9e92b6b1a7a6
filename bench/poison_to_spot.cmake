# The fishing game's frame at full population, and the picture changes of the spot-the-difference game and
# the jigsaw, as shares of the 20 ms tick.
qe_bench(poison_to_spot SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/poison_to_spot.cpp LIBS feature_minigames testsupport)
