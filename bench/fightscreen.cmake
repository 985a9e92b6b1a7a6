# The fight screen: a whole drawn frame against the tick, the depth sort against the exchange sort, and the
# tinted, blended and added cells against a plain copy.
qe_bench(fightscreen_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fightscreen_frame.cpp ${CMAKE_CURRENT_SOURCE_DIR}/alloc_count.cpp LIBS fight testsupport)
