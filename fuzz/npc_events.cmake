# Fuzz targets of the map events and the hunters: the map event file reader (objects, NPC and hunter
# entries, effects, events and the two gzip text packs, placed onto a map afterwards), and the special
# map object bodies of kind 185 sub-codes 41..44 together with the event and hunter server messages.
qe_fuzz(npc_event_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/npc_event_file.cpp LIBS game)
qe_fuzz(npc_event_bodies SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/npc_event_bodies.cpp LIBS game)
