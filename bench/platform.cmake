# Benchmarks of the platform layer.
qe_bench(platform_mixer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/platform_mixer.cpp LIBS platform)
qe_bench(platform_surface SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/platform_surface.cpp LIBS platform)
qe_bench(platform_frame_update SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/platform_frame_update.cpp LIBS platform)
