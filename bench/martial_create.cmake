# The self-created arts: the full list of self-created arts (kind 182 sub-code 3 with 2,700 records and the
# seven chunks after it) against the 20 ms tick.
qe_bench(martial_create SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/martial_create.cpp LIBS feature_martial_create)
# One frame of the light preview (scene kind 10) and of the light chooser (scene kind 11) against the tick.
qe_bench(martial_create_scenes SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/martial_create_scenes.cpp
         LIBS feature_martial_create stage testsupport)
