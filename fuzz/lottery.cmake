# The lottery: kind 151 sub-codes 11..50 (table-driven) and the window feeds, the windows present or not.
qe_fuzz(lottery_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lottery_messages.cpp LIBS game)
# The word lottery, family 181, the slot machines, boxes, poke board, zodiac, quiz and cash gifts.
qe_fuzz(lottery_rings SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lottery_rings.cpp LIBS game)
