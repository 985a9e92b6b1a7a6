# The events message (kind 169, every sub-code) and the master, storage and teleport sub-codes of kind 185, on
# any bytes, with the storage list window and the control panel there or not.
qe_fuzz(events_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/events_messages.cpp LIBS game)
