# Random headquarters layouts laid out as ground objects, with the object rules run over them.
qe_fuzz(fight_ground_layouts SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fight_ground_layouts.cpp LIBS game)
