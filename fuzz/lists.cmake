# The list fillers and the small feature handlers: server bodies for families 115..255 and the kinds 158,
# 190 and 191, in sequences, so that fills meet an open window.
qe_fuzz(lists_fillers SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lists_fillers.cpp LIBS game)
