# The number lottery's wheels: the enumeration of a full combination wheel and the appending of groups to the
# group list, each against its plain-copy limit.
qe_bench(lottery_wheel SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lottery_wheel.cpp LIBS feature_lottery)

# Map 2808 with its 20 lanterns glowing in the view and a 60-gift launch in flight: the lanterns' and the
# cash gifts' overlay passes against the 20 ms tick.
qe_bench(lottery_lanterns SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lottery_lanterns.cpp LIBS feature_lottery testsupport)
