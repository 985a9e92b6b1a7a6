# Benchmarks of the martial arts: the skill database's lookups against a scan from the first record.
qe_bench(martial_lookup SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/martial_lookup.cpp LIBS game)
