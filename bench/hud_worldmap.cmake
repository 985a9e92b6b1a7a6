# One frame of the world map window: three mosaic pictures, 76 place names, base icons and marks.
qe_bench(hud_worldmap SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/hud_worldmap.cpp LIBS windows testsupport)
