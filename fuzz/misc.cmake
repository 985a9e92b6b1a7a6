# The miscellaneous feature message (kind 184, non-table sub-codes) and the extension message (kind 189).
qe_fuzz(misc_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/misc_messages.cpp LIBS game)
qe_fuzz(extension_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/extension_messages.cpp LIBS game)
