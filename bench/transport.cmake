# The carts' share of a frame (100 moving vehicles of 20 passengers) and of one vehicle list of 100 records.
qe_bench(transport_carts SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/transport_carts.cpp LIBS feature_transport)
