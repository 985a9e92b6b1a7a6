# The NPCs the client moves and the large-battle rules: a pass of NPC turns with 250 acting NPCs, the towers
# of 30 structures and the formation member count of 250 players, against the 20 ms tick.
qe_bench(fight_npcs SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fight_npcs.cpp LIBS fight)
