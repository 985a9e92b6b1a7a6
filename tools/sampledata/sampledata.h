// The sample-data maker: a complete synthetic data folder in the client's own formats, made from nothing
// but generated pictures, tones and records. <root>/diziv is the program folder (settings files, contract,
// login background), <root>/share the data folder (archives, record tables, fonts, order tables, the
// expansion archives at their least sizes as sparse files).
#pragma once

#include <filesystem>
#include <string>

namespace sampledata {

// Writes the folder; false with a reason when a file could not be written.
bool MakeDataFolder(const std::filesystem::path& root, std::string& error);

}  // namespace sampledata
