# The picture-sequence pop-up loading damaged background and frame entries.
qe_fuzz(hud_jpganim SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/hud_jpganim.cpp LIBS game testsupport)
