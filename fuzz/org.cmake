# Fuzz target of the organisation feature: its server messages by a kind the first byte picks, with its
# windows left open or closed, and the rules help's page file.
qe_fuzz(org_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/org_messages.cpp LIBS game)
