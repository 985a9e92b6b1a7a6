# Benchmarks of the Chinese text: glyphs drawn per second, cached and uncached, against plain copies.
qe_bench(text_render SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/text_render.cpp LIBS text testsupport)
