# The crystal furnace's fire and smoke frames drawn into the back surface, against a plain copy of their pixels.
qe_bench(life_furnace SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/life_furnace.cpp LIBS feature_life)
