// The character-set order tables: "dat\FontAr.dat" patches cells of the GB-to-Big5 table and
// "dat\FontAr_BIG5.dat" cells of the Big5-to-GB table, so an edition can change character mappings without a
// new program. Each file is text, one cell a line ("index,hexcode"), every line stored scrambled.
#pragma once

#include <string>
#include <string_view>

// The stored scramble of one line and its inverse. Printable ASCII characters (0x20..0x7E) are rotated
// within that range by an amount that depends on their position; other bytes stay. A format constant of the
// data files (obfuscation, not security), shared with the sample-data maker; no line break is ever produced.
std::string ScrambleFontArLine(std::string_view line);
std::string UnscrambleFontArLine(std::string_view line);

// Reads both order files under the share root into the conversion tables; missing files, short lines,
// malformed numbers and refused cells each write one error-log line and the rest goes on.
void LoadCharsetOrderTables();
// The lines of one order file's text into the GB-to-Big5 table (gbTable) or the Big5-to-GB table; fileName
// names the file in the log lines.
void LoadCharsetOrderText(const std::string& text, const char* fileName, bool gbTable);
// The same from a given share folder.
void LoadCharsetOrderTablesFrom(const std::string& shareRoot);
