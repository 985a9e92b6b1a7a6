# The mahjong table's events (kind 184 sub-codes 51..65) on any bodies, with and without a table object.
qe_fuzz(mahjong_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/mahjong_messages.cpp LIBS game)
