# The sea: the messages of kind 186 on any bodies (table-driven over every sub-code, with and without a boat
# manager), and both ship tables.
qe_fuzz(sea_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sea_messages.cpp LIBS game)
