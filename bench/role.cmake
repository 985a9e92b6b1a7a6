# Benchmarks of the own character: the enter state, attribute records, the player list look-up by name and
# sorting and compacting full bag lists.
qe_bench(role_state SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/role_state.cpp LIBS role testsupport)
