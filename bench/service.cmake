# The card collection window's frame with 400 sets and 300 bag entries.
qe_bench(service_cards SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/service_cards.cpp LIBS feature_service testsupport)
