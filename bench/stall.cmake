# The stalls on the map (189/46 placing 50 stalls of 10 goods) and one frame of the seller's stock window.
qe_bench(stall SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/stall_place_stock.cpp LIBS feature_stall testsupport)
