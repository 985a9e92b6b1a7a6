# The world server messages (ground items, remains, the men of the map, the own group walk) in one
# table-driven target.
qe_fuzz(world_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/world_messages.cpp LIBS game)
