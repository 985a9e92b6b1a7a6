# The shark race's sub-codes of kind 172 (28, 31..33, 36, 37) and the arena's, with and without the race.
qe_fuzz(shark_race_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shark_race_messages.cpp LIBS game)
