# Fuzz targets of the network wire layer.
qe_fuzz(net_stream SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/net_stream.cpp LIBS testsupport)
qe_fuzz(net_scramble SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/net_scramble.cpp LIBS testsupport)
qe_fuzz(net_reader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/net_reader.cpp LIBS net)
