# The alchemy furnace and bullet loading: kind 189 sub-codes 34..36, kind 190 sub-codes 9 and 10, and the
# furnace's and the loading window's operations, table-driven on any bodies.
qe_fuzz(furnace_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/furnace_messages.cpp LIBS game)
