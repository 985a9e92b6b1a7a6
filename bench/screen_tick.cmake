# The client's own time per 20 ms tick on the town, the fireworks, the fight, the sea and two mini-games, the
# program's loop driven against the loopback test server on the sample data.
qe_bench(screen_tick SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/screen_tick.cpp LIBS game qe_testserver_lib qe_sampledata_lib testsupport)
