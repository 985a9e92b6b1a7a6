// The screen's system buttons and the bag as a player meets them on a case's own one-colour pictures (the
// fixture's AddFacedHudPictures draws the sample data's faces on them: 武功, 人物, 物品, 指令, 系统 on the system
// buttons, 物品一 .. 物品四 on the bag's tabs, a cross on its close box), so that a case presses them by their
// words; an item of the bag found by its icon's colour wherever the bag draws it; the command bar's faces and
// the chat line.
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
  // Presses a picture's button by its word, the pointer first moved off every window. `partly`: a
  // neighbouring button may cover a little of the word (the bag's tabs overlap).
  void HudPress(const std::string& caption, bool partly = false) { this->PressWord(caption, partly); }
  // Opens the bag by its system button (物品), picks list `tab` (1..4) by its tab's word and waits until the
  // bag shows the icon: (x, y) is a point inside the first that shows it.
  void HudShowBagIcon(uint16_t colour, int& x, int& y, int tab = 3) { this->ShowBagIconOfColour(colour, x, y, tab); }
};

}  // namespace e2e
