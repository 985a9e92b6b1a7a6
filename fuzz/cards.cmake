# The card table's kind-184 sub-codes (199..206 and the leave notice 198), with and without the table, and
# the result window's bodies.
qe_fuzz(cards_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cards_messages.cpp LIBS game)
