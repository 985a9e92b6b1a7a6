# The own character's server messages of the stage controller (bag, equipment, values, skills, rest, men's
# looks, the combination partner).
qe_fuzz(role_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/role_messages.cpp LIBS game)
