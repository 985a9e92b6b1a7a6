# The number lottery's wheels: the enumeration of a full combination wheel and the appending of groups to the
# group list, each against its plain-copy limit.
qe_bench(lottery_wheel SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lottery_wheel.cpp LIBS feature_lottery)
