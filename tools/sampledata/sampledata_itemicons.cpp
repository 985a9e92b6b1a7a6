// The bag icons of the sample items (see sampledata_itemicons.h).
#include "sampledata_itemicons.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "sample_faces.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_buttons.h"
#include "foundation/qe_itemdb.h"
#include "sampledata_labels.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace {

constexpr int kIconSide = 36;
// An icon with fewer pixels of ink than this is a plain square (a diagonal stroke at most).
constexpr int kFaceInk = 30;

std::string IconName(uint16_t number) {
  char name[16];
  std::snprintf(name, sizeof name, "bm%05d", number);
  return name;
}

// A plain (16-bit) icon entry of the icon's size as a picture; false for any other entry (a paletted one is
// left as it is).
bool DecodePlain(const std::string& bytes, SamplePicture& p) {
  return bytes.size() == 12 + 2 * kIconSide * kIconSide && DecodePictureEntry(bytes, p) && p.width == kIconSide &&
         p.height == kIconSide;
}

// Whether a character of a name is worth showing on its icon (no space, bracket or other punctuation).
bool IconChar(char32_t c) {
  if (c < 0x80) return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
  return !(c >= 0x3000 && c <= 0x303F) && !(c >= 0xFF00 && c <= 0xFF0F) && !(c >= 0xFF1A && c <= 0xFF20) &&
         !(c >= 0x2000 && c <= 0x206F);
}

// A body colour of the name's own, dark enough under white characters.
uint16_t NameColour(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  const uint16_t r = static_cast<uint16_t>(4 + h % 16), g = static_cast<uint16_t>(8 + (h >> 8) % 32),
                 b = static_cast<uint16_t>(4 + (h >> 16) % 16);
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

// Whether white characters read on the colour (otherwise they are written in near-black).
bool DarkColour(uint16_t c) {
  const int r = (c >> 11) * 255 / 31, g = ((c >> 5) & 63) * 255 / 63, b = (c & 31) * 255 / 31;
  return r * 299 + g * 587 + b * 114 < 150000;
}

// Where an icon of the name lies: a generated picture or an entry already stored in the archive.
struct IconPlace {
  SamplePicture* picture = nullptr;
  std::string* bytes = nullptr;
};

IconPlace FindIcon(SampleFolder& f, const std::string& name) {
  IconPlace at;
  auto& pictures = f.pictures["pic/add.mrg"];
  const auto p = pictures.find(name);
  if (p != pictures.end()) at.picture = &p->second;
  else at.bytes = f.Archive("pic/add.mrg").Find(name);
  return at;
}

}  // namespace

void WriteItemIconWord(SamplePicture& icon, const std::u32string& word) {
  const uint16_t body = icon.pixels[4 * kIconSide + 4];
  FillFaceRect(icon, 2, 2, kIconSide - 2, kIconSide - 2, body);
  DrawFaceTextCentred(icon, kIconSide / 2, 26, word, DarkColour(body) ? 0xFFFF : 0x0841);
}

std::u32string ItemIconWord(const std::string& gbkName) {
  std::u32string word;
  for (char32_t c : FromGbk(gbkName))
    if (IconChar(c)) word += c;
  if (FaceTextWidth(word) > kIconSide - 4) word = {word.front(), word.back()};
  return word.empty() ? U"?" : word;
}

int ItemIconInk(const SamplePicture& icon) {
  if (icon.width < 8 || icon.height < 8) return 0;
  const uint16_t body = icon.pixels[static_cast<size_t>(4 * icon.width + 4)];
  int ink = 0;
  for (int y = 3; y < icon.height - 3; ++y)
    for (int x = 3; x < icon.width - 3; ++x) ink += icon.pixels[static_cast<size_t>(y * icon.width + x)] != body;
  return ink;
}

namespace {

// The word of an icon that items of several names share: the longest part all the names have in common (the
// later one of equal parts: names tend to end in their kind), as much of its end as fits; empty when they have
// nothing in common.
std::u32string SharedIconWord(const std::vector<std::string>& gbkNames) {
  std::vector<std::u32string> names;
  for (const std::string& n : gbkNames) names.push_back(FromGbk(n));
  if (names.empty()) return {};
  const std::u32string& shortest = *std::min_element(
      names.begin(), names.end(), [](const std::u32string& a, const std::u32string& b) { return a.size() < b.size(); });
  for (size_t length = shortest.size(); length > 0; --length)
    for (size_t at = shortest.size() - length + 1; at-- > 0;) {
      std::u32string part = shortest.substr(at, length);
      if (!std::all_of(part.begin(), part.end(), IconChar)) continue;
      if (std::all_of(names.begin(), names.end(), [&](const std::u32string& n) { return n.find(part) != n.npos; })) {
        while (FaceTextWidth(part) > kIconSide - 4) part.erase(part.begin());
        return part;
      }
    }
  return {};
}

}  // namespace

void DrawItemIcons(SampleFolder& f) {
  std::vector<ItemRecord*> records;
  for (auto* table : {&f.items, &f.items4})
    for (ItemRecord& r : *table)
      if (r.Code != 0) records.push_back(&r);
  // The records the client adds to every item table wear icons of fixed numbers too.
  LoadItemTableFromData("", "", "");
  std::vector<ItemRecord> builtIns(ItemTable.begin() + 1, ItemTable.begin() + 1 + ItemCount);
  ItemTable.fill({});
  std::set<const ItemRecord*> fixed;
  for (ItemRecord& r : builtIns) {
    records.push_back(&r);
    fixed.insert(&r);
  }

  uint16_t next = kFirstGivenItemIcon;
  const auto freeNumber = [&] {
    while (FindIcon(f, IconName(next)).picture != nullptr || f.Archive("pic/add.mrg").Has(IconName(next))) ++next;
    return next++;
  };
  // A new icon for a name: a framed square of the name's colour (or of the given one) with its word.
  const auto newIcon = [&](uint16_t number, const std::string& itemName, uint16_t body) {
    SamplePicture p = FramedPanelPicture(kIconSide, kIconSide, body, 0xFFFF, 0x2104);
    WriteItemIconWord(p, ItemIconWord(itemName));
    f.pictures["pic/add.mrg"][IconName(number)] = std::move(p);
  };

  // Items without an icon number, or whose icon is missing.
  for (ItemRecord* r : records) {
    if (r->BigPicture == 0) r->BigPicture = freeNumber();
    const IconPlace at = FindIcon(f, IconName(r->BigPicture));
    if (at.picture == nullptr && at.bytes == nullptr) newIcon(r->BigPicture, r->Name, NameColour(r->Name));
  }

  // The plain squares get the word of the names that use them: the one name's own, or what the names have in
  // common (the kind they end or begin with); names with nothing in common get a square of the colour each.
  std::map<uint16_t, std::vector<ItemRecord*>> users;
  for (ItemRecord* r : records) users[r->BigPicture].push_back(r);
  for (auto& [number, itemsOfIcon] : users) {
    const IconPlace at = FindIcon(f, IconName(number));
    SamplePicture p;
    if (at.picture) p = *at.picture;
    else if (!at.bytes || !DecodePlain(*at.bytes, p)) continue;  // not a plain entry: left as it is
    if (ItemIconInk(p) >= kFaceInk) continue;                   // it has a face already
    std::vector<std::string> names;
    for (const ItemRecord* r : itemsOfIcon)
      if (std::find(names.begin(), names.end(), r->Name) == names.end()) names.push_back(r->Name);
    std::u32string word = names.size() == 1 ? ItemIconWord(names[0]) : SharedIconWord(names);
    if (word.empty()) {
      // The first name keeps the square (a name the client fixes, when one does); the others move.
      const auto keeper = std::find_if(itemsOfIcon.begin(), itemsOfIcon.end(), [&](const ItemRecord* r) { return fixed.count(r) != 0; });
      const std::string kept = (keeper != itemsOfIcon.end() ? *keeper : itemsOfIcon.front())->Name;
      word = ItemIconWord(kept);
      std::map<std::string, uint16_t> moved;
      for (ItemRecord* r : itemsOfIcon) {
        if (r->Name == kept || fixed.count(r) != 0) continue;
        auto [to, added] = moved.emplace(r->Name, 0);
        if (added) {
          to->second = freeNumber();
          newIcon(to->second, r->Name, p.pixels[4 * kIconSide + 4]);
        }
        r->BigPicture = to->second;
      }
    }
    WriteItemIconWord(p, word);
    if (at.picture) *at.picture = p;
    else *at.bytes = testkit::PlainPicEntryBytes(p.width, p.height, p.pixels);
  }
}

}  // namespace sampledata
