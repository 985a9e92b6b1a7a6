# The growth windows' server sub-codes (stunt points, holy beasts) and the windows drawn from what they wrote.
qe_fuzz(role_growth_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/role_growth_messages.cpp LIBS game)
