# The home decoration: a layout of 120 objects (2,400 layer entries) loaded and reloaded.
qe_bench(decoration_layout SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/decoration_layout.cpp LIBS feature_housing)
# The home frame with 120 placed objects drawn, and the editing view with its grid drawn.
qe_bench(decoration_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/decoration_frame.cpp LIBS feature_housing)
