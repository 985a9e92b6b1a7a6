// What a player sees of item windows, read off the frame for the end-to-end cases of the bag, the character
// window and the item families: which bag list shows an icon, how many slots show it, and list lines found and
// pressed by their drawn text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e_stall_look.h"
#include "e2e_text_probe.h"
#include "platform/files.h"
#include "testsupport/mrg_builder.h"

namespace e2e {

// Writes the first added item archive ("pic/add.mrg" of the share folder) with one-colour icons: picture number
// (an item record's BigPicture) and colour.
inline void ItemsWriteIcons(const std::filesystem::path& share, std::initializer_list<std::pair<int, uint16_t>> icons) {
  testkit::MrgBuilder add;
  for (const auto& [number, colour] : icons) {
    char name[16];
    std::snprintf(name, sizeof name, "bm%05d", number);
    add.Add(name, testkit::PlainPicEntryBytes(36, 36, std::vector<uint16_t>(36 * 36, colour)));
  }
  plat::WriteFileAtomic(share / "pic" / "add.mrg", add.Build());
}

template <class Base>
class ItemsLook : public LookBag<Base> {
 protected:
  // Opens the bag and shows the first list (1..4) whose grid shows the icon; 0 when none does (or the bag's
  // button or tabs do not show yet).
  int ItemsBagTabOf(uint16_t colour) {
    if (!this->PressWordShown("物品")) return 0;
    for (int tab = 1; tab <= 4; ++tab) {
      if (!this->PressWordShown(GameTest::BagTabWord(tab))) return 0;
      this->ParkPointerAway();  // off the slots
      if (this->RunUntil([&] { return this->LookBagIconCount(colour) > 0; }, 20)) return tab;
    }
    return 0;
  }
  // Opens the bag on list `tab` and waits until exactly `n` slots show the icon.
  bool ItemsBagShows(uint16_t colour, int tab, int n, int steps = 2500) {
    if (!this->ShowBagList(tab) || !this->ParkPointerAway()) return false;  // the pointer off the slots
    return this->RunUntil([&] { return this->LookBagIconCount(colour) == n; }, steps);
  }
  // Waits for the text to show (in one of the windows' usual colours) and clicks on its first glyph.
  bool ItemsClickText(std::string_view text, int steps = 2500) {
    int x = 0, y = 0;
    if (!this->RunUntil([&] { return LookTextShown(this->Frame(), text, x, y); }, steps)) return false;
    this->Click(x + 4, y + 7);
    return true;
  }
  bool ItemsTextShown(std::string_view text, int steps = 2500) {
    int x = 0, y = 0;
    return this->RunUntil([&] { return LookTextShown(this->Frame(), text, x, y); }, steps);
  }
};

}  // namespace e2e
