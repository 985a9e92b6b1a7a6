# One frame of the picture-sequence pop-up: a 240 x 180 JPEG entry decoded into the frame picture.
qe_bench(hud_jpganim SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/hud_jpganim.cpp LIBS windows testsupport)
