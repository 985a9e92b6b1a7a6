# Benchmarks of the client shell's windows.
qe_bench(chat_window SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chat_window.cpp LIBS windows testsupport)
