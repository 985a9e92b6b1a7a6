# The chess table's and the dice tables' server messages (kind 184 sub-codes 70..78 and 198, kinds 154, 155
# and 171), with and without the game objects.
qe_fuzz(chess_dice_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chess_dice_messages.cpp LIBS game)
