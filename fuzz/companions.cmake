# The companions' and the life windows' messages: kinds 172 (horses and the shark), 175 (jail), 183
# (pets, mercenaries, little ghost) and 189 (practice result, repair), table-driven on any bodies.
qe_fuzz(companions_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/companions_messages.cpp LIBS game)
