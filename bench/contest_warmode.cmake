# War mode's moves and lives in a 250-combatant fight, and the cross-server rankings list with its window's
# first frame, against the 20 ms game tick.
qe_bench(contest_warmode SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/contest_warmode.cpp LIBS feature_contest testsupport)
# The war HUD's frame with a full war table and its hints, against the 20 ms game tick.
qe_bench(contest_warhud SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/contest_warhud.cpp LIBS feature_contest testsupport)
# The activity message's bodies of every row with the contest windows open, and a frame of the famous-family
# room with the query pop-up, against the 20 ms game tick.
qe_bench(contest_activity SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/contest_activity.cpp LIBS feature_contest testsupport)
