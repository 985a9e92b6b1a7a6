# The list filler's GM list (kind 121) of 2,000 names against 2,800 known players.
qe_bench(lists_gm_list SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lists_gm_list.cpp LIBS feature_lists)
