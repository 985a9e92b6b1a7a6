# The shell's server messages: announcements, system notices, service results, family 185 and the rest.
qe_fuzz(shell_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_messages.cpp LIBS game)
