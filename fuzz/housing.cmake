# The house lots' messages: the sub-codes of kind 188 the housing feature reads (doors, loan payments, the lot
# list, the own lots, one lot), then a click on every lot of the area and the overlays drawn, on any bodies.
qe_fuzz(housing_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/housing_messages.cpp LIBS game)
# The home and furniture messages: every sub-code of kinds 187 and 188 on any bodies, with the cabinets opened.
qe_fuzz(home_messages SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/home_messages.cpp LIBS game)
