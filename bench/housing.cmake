# The house lots' list message and the single-lot messages of a town area.
qe_bench(housing_lots SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/housing_lots.cpp LIBS feature_housing)
