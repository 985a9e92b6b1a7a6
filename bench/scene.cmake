# Benchmark of a full scene frame (frame step, world drawing, overlays) with 200 men, against the 20 ms tick.
qe_bench(scene_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/scene_frame.cpp LIBS stage testsupport)
