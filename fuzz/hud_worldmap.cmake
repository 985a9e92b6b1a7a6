# The world map window fed with arbitrary member records, sought positions, scene kinds, maps and pages.
qe_fuzz(hud_worldmap SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/hud_worldmap.cpp LIBS game)
