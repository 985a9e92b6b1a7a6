# The action games built on damaged archives and run 100 ticks with random input.
qe_fuzz(action_games SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/action_games.cpp LIBS game testsupport)
if(NOT QE_LIBFUZZER)
  set_tests_properties(fuzz_action_games PROPERTIES TIMEOUT 600)
endif()
