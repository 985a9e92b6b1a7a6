# The dirty-word test over a full word list and a long message added to the full second message pane.
qe_bench(chat_words SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chat_words.cpp LIBS windows testsupport)
