# The crystal furnace's fire and smoke frames drawn into the back surface, against a plain copy of their pixels.
qe_bench(life_furnace SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/life_furnace.cpp LIBS feature_life)
# The item-NPCs' step and draw listing with 2,500 objects, and the resource-area message of 500 areas.
qe_bench(life_itemnpcs SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/life_itemnpcs.cpp LIBS feature_life)
