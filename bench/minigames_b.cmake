# The clay-doll hunt's level change (a new 640 x 480 landscape and its dolls) as a share of the 20 ms tick.
qe_bench(minigames_b_levels SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/minigames_b_levels.cpp LIBS feature_minigames testsupport)
