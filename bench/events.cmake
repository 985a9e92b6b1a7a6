# The events message's battle sub-codes inside a running fight (lives of 250 combatants, obstacles, 1,500
# base-war buildings).
qe_bench(events_battle SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/events_battle.cpp LIBS feature_events)
