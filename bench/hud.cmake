# One frame of the HUD windows (control panel with Ctrl held, command bar, talk window, system buttons).
qe_bench(hud_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/hud_frame.cpp LIBS windows testsupport)
