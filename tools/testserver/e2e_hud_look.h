// The screen's system buttons and the bag as a player meets them on a case's own one-colour pictures: the
// sample data's faces drawn on the system buttons (武功, 人物, 物品, 指令, 系统), on the bag's tabs (物品一 ..
// 物品四) and on its close box, so that a case presses them by their words; an item of the bag found by its
// icon's colour wherever the bag draws it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_text_probe.h"
#include "platform/surface.h"
#include "testsupport/mrg_builder.h"

namespace e2e {

// The system buttons (nine frames of 44 x 61, the menu button's 44 x 65, both editions) and the bag's tabs
// (two frames of 56 x 20) and close box with their sample faces.
inline void AddFacedHudPictures(testkit::MrgBuilder& menu) {
  for (int i = 0; i < 5; ++i)
    for (int first : {31, 36}) {
      const std::string name = "yu0" + std::to_string(first + i);
      menu.Add(name, FacedPicture(name, 44 * 9, i == 4 ? 65 : 61, 0x4208));
    }
  for (const char* name : {"tab001", "tab002", "tab003", "tab004", "tab001s", "tab002s", "tab003s", "tab004s"})
    menu.Add(name, FacedPicture(name, 112, 20, 0x4208));
  menu.Add("cls002", FacedPicture("cls002", 32, 16, 0x4208));
}

// The middle of the first block of the colour in reading order (an item's one-colour icon): from its top-left
// corner as far right and down as the colour runs; false when the colour shows nowhere.
bool HudIconCentre(const plat::Surface& frame, uint16_t colour, int& x, int& y);

// The plain command bar of a case's own archive (its body in the one colour `body`) with the sample faces on every page's
// tab (up and selected frames) and on the given command icons, so that PlayLook's PlayPressCommand finds them.
inline void AddFacedCommandBarPictures(testkit::MrgBuilder& menu, const std::vector<std::string>& icons,
                                       uint16_t body) {
  menu.Add("frm001", SolidPicture(523, 458, body));
  for (const char* tab : {"tab006", "tab005", "tab007", "tab008", "tab021", "tab009"}) {
    menu.Add(tab, FacedPicture(tab, 56 * 2, 20, 0x4208));
    menu.Add(std::string(tab) + "s", FacedPicture(tab, 56 * 2, 20, 0x4208));
  }
  for (const std::string& icon : icons) menu.Add(icon, FacedPicture(icon, 36, 36, 0x8410));
}

// A point of the control panel's chat line: the line lies right of the channel button, which names the channel
// the line speaks on (read in the probe's font on the screen's last rows); false when no channel name shows.
inline bool HudChatLinePoint(const plat::Surface& frame, int& x, int& y) {
  for (const char* channel : {"千里传音", "传音入密", "轻声细语", "门派交谈", "组织交谈", "队伍交谈", "好友交谈", "客服中心",
                              "天外飞仙", "桌频交谈", "点人密频"})
    if (ScreenText::FindAnyColourIn(frame, channel, 0, frame.Height() - 30, frame.Width(), frame.Height(), x, y)) {
      x += ScreenText::Width(channel) + 40;
      y += 7;
      return true;
    }
  return false;
}

template <class Base>
class HudLook : public Base {
 protected:
  // Presses a picture's button by its word, the pointer first moved off every window to (10, 590). `partly`: a
  // neighbouring button may cover a little of the word (the bag's tabs overlap).
  void HudPress(const std::string& caption, bool partly = false, int awayX = 10, int awayY = 590) {
    this->MoveTo(awayX, awayY);
    PictureCaption::Box box;
    const std::u32string text = sampledata::FromGbk(caption);
    ASSERT_TRUE(this->RunUntil([&] { return PictureCaption::FindInRect(this->Frame(), text, 0, 0, 800, 600, box, partly); },
                               50))
        << caption;
    this->Click(box.CentreX(), box.CentreY());
  }
  // Opens the bag by its system button (物品), picks list `tab` (1..4) by its tab's word and waits until the
  // bag shows the icon: (x, y) is the middle of the first slot that shows it.
  void HudShowBagIcon(uint16_t colour, int& x, int& y, int tab = 3) {
    static const char* const kTabs[4] = {"物品一", "物品二", "物品三", "物品四"};
    ASSERT_NO_FATAL_FAILURE(HudPress("物品"));
    ASSERT_NO_FATAL_FAILURE(HudPress(kTabs[tab - 1], true));
    this->MoveTo(10, 590);  // off the slots: a hovered slot's tooltip covers the grid
    ASSERT_TRUE(this->RunUntil([&] { return HudIconCentre(this->Frame(), colour, x, y); }, 200))
        << "no slot of list " << tab << " shows the icon";
  }
};

}  // namespace e2e
