# The children's share of a frame (2,800 figures and records) and of one child list of 2,000 entries.
qe_bench(children_tick SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/children_tick.cpp LIBS feature_children)
