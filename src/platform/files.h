// File names of the data folder are Windows relative names ("pic\menu.mrg", "Dat\Item3.dat"). They are
// resolved here, under a root folder: backslashes become slashes and each component is matched against what
// is on disk without regard to ASCII letter case. All file access of the program goes through these.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// True when a relative name may be resolved under a root: not empty, no drive ("C:"), not absolute, no ".."
// component. Names taken from data files or from the server must pass this before they are opened.
bool IsSafeRelativeName(std::string_view name);

// Splits a Windows-style name into components (either separator; empty and "." components dropped).
std::vector<std::string> SplitWindowsName(std::string_view name);

// The existing file or folder whose components match `name` without regard to letter case, under root.
// Nothing when a component is missing or the name is not a safe relative name.
std::optional<std::filesystem::path> ResolveExisting(const std::filesystem::path& root, std::string_view name);

// The path at which `name` is to be created or written: existing components are matched as above, the
// missing ones are taken as written. Nothing when the name is not a safe relative name.
std::optional<std::filesystem::path> ResolveForWrite(const std::filesystem::path& root, std::string_view name);

// Forgets the cached directory listings (after the program itself created or removed files elsewhere).
void ForgetDirectoryCache();

// The folder that holds the running executable.
std::filesystem::path ProgramFolder();

// Small file helpers. All return false (and do nothing harmful) on failure.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);
// Writes through a temporary file in the same folder and a rename, so a failed save keeps the old file.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data);
bool FileExists(const std::filesystem::path& path);
std::vector<std::string> ListFolder(const std::filesystem::path& folder);  // names of the entries
bool CopyRegularFile(const std::filesystem::path& from, const std::filesystem::path& to);
bool DeleteFile(const std::filesystem::path& path);
bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);
bool MakeFolders(const std::filesystem::path& folder);

}  // namespace plat
