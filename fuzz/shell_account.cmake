# The batch top-up window's reading of pasted card lines and the QR front-end.
qe_fuzz(batch_cards SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/batch_cards.cpp LIBS game)
qe_fuzz(qr_frontend SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/qr_frontend.cpp LIBS game)
