# Benchmarks of the world model: path finding and the free-spot search as shares of the 20 ms game tick.
qe_bench(world_pathfind SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/world_pathfind.cpp LIBS stage)
