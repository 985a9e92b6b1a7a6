# The home decoration: a layout of 120 objects (2,400 layer entries) loaded and reloaded.
qe_bench(decoration_layout SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/decoration_layout.cpp LIBS feature_housing)
