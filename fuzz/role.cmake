# The own character's readers: the state messages and records, the player list and sect titles, the study
# result and the stored shortcut pages walked by the bag's relinking.
qe_fuzz(role_state SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/role_state.cpp LIBS game)
qe_fuzz(role_lists SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/role_lists.cpp LIBS game)
qe_fuzz(role_orgs SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/role_orgs.cpp LIBS game)
