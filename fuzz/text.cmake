# Fuzz targets of the Chinese text: font files of any length with texts drawn from them, and the
# GB/Big5 conversions of outside texts.
qe_fuzz(text_font_render SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/text_font_render.cpp LIBS text)
qe_fuzz(text_convert SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/text_convert.cpp LIBS text)
