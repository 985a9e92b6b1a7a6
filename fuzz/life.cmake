# The life skills' messages: the work-zone handlers of the stage controller (kinds 71, 76, 100-103, 105, 106,
# 108, 109), the advanced-skill readers, the item-NPC messages and the sub-code links of kinds 184, 189 and
# 194, on any bodies.
qe_fuzz(life_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/life_messages.cpp LIBS game)
