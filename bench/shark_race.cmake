# A five-shark race's step and frame against the 20 ms tick.
qe_bench(shark_race_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shark_race_frame.cpp LIBS feature_tablegames testsupport)
