# Fuzz targets of the figures and sound: figure frame files, gear palette files, WAVE entries.
qe_fuzz(figure_frames SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/figure_frames.cpp LIBS foundation)
qe_fuzz(gear_palette SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gear_palette.cpp LIBS foundation)
qe_fuzz(wav_entry SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/wav_entry.cpp LIBS foundation)
