# The light-mask blits (a lamp's mask, a pet's halo) into the light map, against a plain copy of their pixels.
qe_bench(foundation_lightmask SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/foundation_lightmask.cpp LIBS foundation)
