# Fuzz targets of the foundation data: record tables, JPEG entries, UI picture entries, prize and mall bodies.
qe_fuzz(item_table SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/item_table.cpp LIBS foundation)
qe_fuzz(npc_table SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/npc_table.cpp LIBS foundation)
qe_fuzz(counted_tables SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/counted_tables.cpp LIBS foundation)
qe_fuzz(jpeg_entry SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/jpeg_entry.cpp LIBS foundation)
qe_fuzz(ui_picture_entry SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui_picture_entry.cpp LIBS foundation)
qe_fuzz(prize_mall SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/prize_mall.cpp LIBS net)
