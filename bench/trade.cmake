# The trade feature's hot paths against the game's 20 ms tick: the bank list of 1001 entries and one frame
# of the auction house.
qe_bench(trade SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/trade_bank_auction.cpp LIBS feature_trade testsupport)
