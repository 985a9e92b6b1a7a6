# Benchmarks of the figure drawing.
qe_bench(figures_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/figures_frame.cpp LIBS foundation testsupport)
