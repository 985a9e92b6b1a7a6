# The shell's server messages through the dispatcher, against the game's 20 ms tick.
qe_bench(shell_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_messages.cpp LIBS game)
