# The service windows: the registration code, the referrer question, the offline-study answer and the stone
# strengthening result, table-driven on any bodies.
qe_fuzz(service_windows SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/service_windows.cpp LIBS game)
