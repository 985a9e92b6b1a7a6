# Organisations and sects: the expulsion of 100 sect members (191/45) and one frame of the sect window,
# each against the 20 ms tick.
qe_bench(org SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/org_sect.cpp LIBS feature_org testsupport)
