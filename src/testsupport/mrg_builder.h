// Builds .mrg archives from name/bytes pairs for tests, fuzz seeds and sample data: header (N, L), N 13-byte
// entries (size, offset from the data base, cursor word = the entry's absolute start, a zero byte), the
// names as CR LF lines, then the data in entry order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

class MrgBuilder {
 public:
  MrgBuilder& Add(std::string_view name, std::string_view bytes);
  MrgBuilder& Add(std::string_view name, std::span<const uint8_t> bytes);
  // By default entries are stored sorted by name without regard to ASCII letter case (the order archives
  // keep); false keeps the order of Add.
  MrgBuilder& Sorted(bool on);

  // The archive's bytes.
  std::string Build() const;
  std::vector<uint8_t> BuildBytes() const;
  // Writes the archive to a file (creating its folders) and returns the path.
  std::filesystem::path WriteTo(const std::filesystem::path& file) const;

  size_t Count() const { return entries_.size(); }
  // The names added more than once (without regard to ASCII letter case), which a reader refuses.
  std::vector<std::string> DuplicateNames() const;
  // Whether an entry of the name (without regard to ASCII letter case) was added.
  bool Has(std::string_view name) const;
  // The bytes of the entry of the name (without regard to ASCII letter case), for a later step to redraw
  // them; null when there is none.
  std::string* Find(std::string_view name);

 private:
  struct Entry {
    std::string name;
    std::string bytes;
  };
  std::vector<Entry> entries_;
  bool sorted_ = true;
};

}  // namespace testkit
