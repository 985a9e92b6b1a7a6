# Fuzz targets of the foundation core: archive headers and tables, LZSS blocks, picture entries.
qe_fuzz(mrg_archive SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/mrg_archive.cpp LIBS foundation)
qe_fuzz(lzss_decode SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lzss_decode.cpp LIBS foundation)
qe_fuzz(picture_entry SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/picture_entry.cpp LIBS foundation)
