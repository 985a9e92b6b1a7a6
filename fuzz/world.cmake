# Fuzz targets of the world model: the three man records, and the path finders and reach tests on random
# grids with cells inside and outside the windows.
qe_fuzz(world_man_records SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/world_man_records.cpp LIBS game)
qe_fuzz(world_pathfind SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/world_pathfind.cpp LIBS game)
