# The headquarters: the catalogue files, the layout and store messages and kind 180's sub-codes 5..10, and the
# saved-layout file.
qe_fuzz(hq_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/hq_messages.cpp LIBS game)
