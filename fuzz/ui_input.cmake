# Fuzz targets of the UI toolkit's input: the cursor file reader.
qe_fuzz(cursor_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cursor_file.cpp LIBS ui)
