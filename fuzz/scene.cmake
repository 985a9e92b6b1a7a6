# Fuzz targets of the scene: the map, scene-map and scene-table readers, and the core scene messages.
qe_fuzz(scene_maps SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/scene_maps.cpp LIBS game)
qe_fuzz(scene_handlers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/scene_handlers.cpp LIBS game)
# The scene's messages that start fireworks, set the game time, answer map events and start fights.
qe_fuzz(scene_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/scene_messages.cpp LIBS game)
# The springing items' start bodies.
qe_fuzz(gush_items SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gush_items.cpp LIBS game)
