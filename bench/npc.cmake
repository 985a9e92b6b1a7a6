# The NPC and hunter ticks of a frame as a share of the 20 ms game tick.
qe_bench(npc_tick SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/npc_tick.cpp LIBS stage)
