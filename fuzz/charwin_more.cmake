# The character windows' later lists: every list filler with its row, right-click and hover handlers on random
# list data and rows (also past the end), the answers they ask for, the confession board's tables, the tip
# text and the server list.
qe_fuzz(charwin_more SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/charwin_more_lists.cpp LIBS game)
# The same lists with the windows and their state carried from input to input.
qe_fuzz(charwin_more_carried SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/charwin_more_carried.cpp LIBS game)
