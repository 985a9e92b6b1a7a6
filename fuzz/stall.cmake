# The stall, storage, delivery and base messages (kinds 189, 188, 169, 181, 77, 73, 74, 107, 180, 184 and the
# safe-box sub-codes of 185) and the windows they open, on any bodies.
qe_fuzz(stall_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/stall_messages.cpp LIBS game)
