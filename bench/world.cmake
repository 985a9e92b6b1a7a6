# Benchmarks of the world model: path finding, the free-spot search and the name refreshes as shares of the
# 20 ms game tick.
qe_bench(world_pathfind SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/world_pathfind.cpp LIBS stage)
# The refresh of the sect and organisation names the listed players cache.
qe_bench(world_names SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/world_names.cpp LIBS stage)
