# The contests: the activity message's sub-codes 0..255 with the quiz window, the query pop-up and the battle
# room open or not, the bounty licence, the events message, and the event places file, on any bytes.
qe_fuzz(contest_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/contest_messages.cpp LIBS game)
# The war-mode message's sub-codes with a fight object and the war HUD present or not.
qe_fuzz(warmode_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/warmode_messages.cpp LIBS game)
# The contest windows: the events message's sub-codes of the tournament, prize, champion and roster windows.
qe_fuzz(contest_windows SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/contest_windows.cpp LIBS game)
# The table-battle rows of the activity message (47..69) with the table list, the rankings and an own table
# present or not.
qe_fuzz(tablebattle_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tablebattle_messages.cpp LIBS game)
