qe_bench(minigames_action SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/minigames_action.cpp LIBS feature_minigames testsupport)
