# The poison .. spot-the-difference games built on damaged archives and run 100 ticks with random input.
qe_fuzz(poison_to_spot_games SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/poison_to_spot_games.cpp LIBS game testsupport)
# 2,000 smoke runs of 100 ticks each take a minute or two under the sanitizers on a loaded machine.
if(NOT QE_LIBFUZZER)
  set_tests_properties(fuzz_poison_to_spot_games PROPERTIES TIMEOUT 600)
endif()
