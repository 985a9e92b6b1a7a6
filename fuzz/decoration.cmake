# The home decoration: the two catalogue files, a layout message and kind 187's decoration sub-codes 1..4.
qe_fuzz(decoration_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/decoration_messages.cpp LIBS game)
