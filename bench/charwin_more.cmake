# The character windows' later lists: the confession ranking's details pop-up rebuilt from a full record,
# against the 20 ms tick.
qe_bench(charwin_more SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/charwin_more_confession.cpp LIBS feature_charwin_more testsupport)
