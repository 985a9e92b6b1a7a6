# The transport lines: the three line files and the cart messages (kind 185 sub-codes 0..11) with the
# manager empty or full and the own man riding or not, on any bytes.
qe_fuzz(transport_carts SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/transport_carts.cpp LIBS game)
