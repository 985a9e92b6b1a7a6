# The sea headquarters' zone editor with 1,000 facilities: the placement preview and the demolish scan.
qe_bench(sea_zone SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sea_zone.cpp LIBS feature_sea)
