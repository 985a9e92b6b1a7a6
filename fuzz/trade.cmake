# The trade messages: the shop, secure trade, bank, auction and storage-fee kinds, the reward bag's 93/1 and
# the linked sub-codes of kinds 169, 172, 181 and 188, on any bodies, with and without the open handles.
qe_fuzz(trade_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/trade_messages.cpp LIBS game)
