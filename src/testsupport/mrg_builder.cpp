#include "testsupport/mrg_builder.h"

#include <algorithm>
#include <fstream>

#include "platform/bytes.h"
#include "platform/textcase.h"
#include "testsupport/temp_dir.h"

namespace testkit {

MrgBuilder& MrgBuilder::Add(std::string_view name, std::string_view bytes) {
  entries_.push_back({std::string(name), std::string(bytes)});
  return *this;
}

bool MrgBuilder::Has(std::string_view name) const { return const_cast<MrgBuilder*>(this)->Find(name) != nullptr; }

std::string* MrgBuilder::Find(std::string_view name) {
  const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (Entry& e : entries_)
    if (e.name.size() == name.size() &&
        std::equal(e.name.begin(), e.name.end(), name.begin(), [&](char a, char b) { return fold(a) == fold(b); }))
      return &e.bytes;
  return nullptr;
}

std::vector<std::string> MrgBuilder::DuplicateNames() const {
  std::vector<std::string> folded, out;
  for (const Entry& e : entries_) {
    std::string f = e.name;
    for (char& c : f)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    folded.push_back(f);
  }
  for (size_t i = 0; i < folded.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (folded[i] == folded[j]) {
        out.push_back(entries_[i].name);
        break;
      }
  return out;
}

MrgBuilder& MrgBuilder::Add(std::string_view name, std::span<const uint8_t> bytes) {
  return Add(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

MrgBuilder& MrgBuilder::Sorted(bool on) {
  sorted_ = on;
  return *this;
}

std::string MrgBuilder::Build() const {
  std::vector<const Entry*> order;
  for (const Entry& e : entries_) order.push_back(&e);
  if (sorted_)
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry* a, const Entry* b) { return plat::GbkLower(a->name) < plat::GbkLower(b->name); });
  std::string names;
  for (const Entry* e : order) names += e->name + "\r\n";
  const int64_t base = 8 + 13 * static_cast<int64_t>(order.size()) + static_cast<int64_t>(names.size());
  plat::ByteWriter w;
  w.I32(static_cast<int32_t>(order.size())).I32(static_cast<int32_t>(names.size()));
  int64_t offset = 0;
  for (const Entry* e : order) {
    w.I32(static_cast<int32_t>(e->bytes.size())).I32(static_cast<int32_t>(offset));
    w.I32(static_cast<int32_t>(base + offset)).U8(0);
    offset += static_cast<int64_t>(e->bytes.size());
  }
  w.Bytes(names);
  for (const Entry* e : order) w.Bytes(e->bytes);
  return w.Take();
}

std::vector<uint8_t> MrgBuilder::BuildBytes() const {
  std::string s = Build();
  return std::vector<uint8_t>(s.begin(), s.end());
}

std::filesystem::path MrgBuilder::WriteTo(const std::filesystem::path& file) const {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  WriteWholeFile(file, Build());
  return file;
}

}  // namespace testkit
