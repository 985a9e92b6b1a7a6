# Benchmarks of the ground items, remains and followers: the world messages and the draw list against the
# 20 ms game tick.
qe_bench(world_ground SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/world_ground.cpp LIBS game)
