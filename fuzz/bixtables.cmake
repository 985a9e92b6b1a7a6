# The chess-tile mahjong's server messages (kind 184 sub-codes 186..197 and 198) and the two result windows'
# bodies, with and without the table.
qe_fuzz(bixtables_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bixtables_messages.cpp LIBS game)
