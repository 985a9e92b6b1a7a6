# Fuzz targets of the scene: the map, scene-map and scene-table readers, and the core scene messages.
qe_fuzz(scene_maps SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/scene_maps.cpp LIBS game)
qe_fuzz(scene_handlers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/scene_handlers.cpp LIBS game)
