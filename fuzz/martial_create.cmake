# The self-created arts: every kind-182 sub-code with and without the creation windows, and the other
# side's choice of the combined art's shared step.
qe_fuzz(martial_create SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/martial_create.cpp LIBS game)
