# Benchmarks of the foundation core: the lit present, LZSS decoding and figure draws against plain copies.
qe_bench(foundation_core SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/foundation_core.cpp LIBS foundation testsupport)
