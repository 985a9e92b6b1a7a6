# Benchmarks of the network wire layer.
qe_bench(net_wire SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/net_wire.cpp LIBS testsupport)
