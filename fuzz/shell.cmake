# The client shell's readers of local files.
qe_fuzz(shell_files SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_files.cpp LIBS game)
qe_fuzz(chat_lines SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chat_lines.cpp LIBS game)
