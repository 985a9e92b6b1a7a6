# Benchmarks of the foundation data: loading the item table, drawing cached UI pictures.
qe_bench(foundation_data SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/foundation_data.cpp LIBS foundation testsupport)
