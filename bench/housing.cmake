# The house lots' list message and the single-lot messages of a town area.
qe_bench(housing_lots SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/housing_lots.cpp LIBS feature_housing)
# The buying stall's catalogue from a full item table, against a plain scan of the table.
qe_bench(housing_catalogue SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/housing_catalogue.cpp LIBS feature_housing testsupport)
# A town-area frame: the 23 lots' marks and signboards, and the house attribute window over a full bag list.
qe_bench(housing_frame SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/housing_frame.cpp LIBS feature_housing testsupport)
