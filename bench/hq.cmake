# The headquarters: a slot of 1,500 records reloaded into the layers with the fixed structures and the grid.
qe_bench(hq_layout SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/hq_layout.cpp LIBS feature_housing)
