# The children: the messages of kind 191 sub-codes 61..103 (table-driven), the own child's record, the child
# and tour lists, and both route files, on any bytes.
qe_fuzz(children_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/children_messages.cpp LIBS game)
