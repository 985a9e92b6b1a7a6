# Fuzz targets of the platform layer.
qe_fuzz(ini_parse SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ini_parse.cpp LIBS platform)
