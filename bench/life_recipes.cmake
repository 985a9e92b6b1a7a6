# The recipe table: a two-pass list fill over 17,000 records and loading the whole table file.
qe_bench(life_recipes SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/life_recipes.cpp LIBS feature_life)
