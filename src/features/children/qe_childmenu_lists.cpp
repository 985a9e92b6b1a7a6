// The list pages of the child's panel: 7 the resources the child keeps while it works at a life skill (at
// most ten, sent to the server), 8 the items it picks up in fights (at most ten, sent), 9 the player's own
// keep settings of the same four categories (no limit, kept in the per-character settings).
#include <algorithm>
#include <cstdio>

#include "core/qe_gameset.h"
#include "features/children/qe_childmanager.h"
#include "features/children/qe_childmenu.h"
#include "features/lists/qe_lists.h"
#include "platform/bytes.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_vorscroll.h"
#include "windows/hud/qe_hud.h"

namespace {

std::vector<uint16_t> Run(uint16_t first, uint16_t last) {
  std::vector<uint16_t> out;
  for (uint32_t c = first; c <= last; ++c) out.push_back(static_cast<uint16_t>(c));
  return out;
}
std::vector<uint16_t> Join(std::initializer_list<std::vector<uint16_t>> parts) {
  std::vector<uint16_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The base codes of a category (1..4); the fishing list of the player's settings (page 9) is longer.
const std::vector<uint16_t>& BaseCodes(int category, bool settings) {
  static const std::vector<uint16_t> kWood{44151, 44152, 44153, 44154, 44155, 44156, 44169};
  static const std::vector<uint16_t> kMine{44001, 44002, 44003, 44004, 44005, 44006, 44007, 44023, 44026, 44022, 44035};
  static const std::vector<uint16_t> kFarm = Join(
      {{44206, 44207, 44208, 44209, 44210, 44212, 44213, 44214, 44215, 44216, 44217, 44223, 44224, 44225, 44230},
       Run(55701, 55717)});
  static const std::vector<uint16_t> kFish = Join({Run(44051, 44056), Run(44061, 44067), {28197, 28198, 40937, 40938, 40939}});
  static const std::vector<uint16_t> kFishSettings = Join({Run(44051, 44067), {58249, 28197, 28198, 40937, 40938, 40939}});
  switch (category) {
    case 1: return kWood;
    case 2: return kMine;
    case 3: return kFarm;
    default: return settings ? kFishSettings : kFish;
  }
}

// The codes the player's settings carry after each category's base codes, never shown.
const std::vector<uint16_t>& ExtraCodes(int category) {
  static const std::vector<uint16_t> kExtra[4] = {Join({Run(61724, 61744), Run(36041, 36050)}),
                                                  Join({Run(61745, 61765), Run(36011, 36020)}),
                                                  Join({Run(59601, 59607), Run(59634, 59640), Run(59667, 59673)}),
                                                  Run(59501, 59507)};
  return kExtra[std::clamp(category, 1, 4) - 1];
}

// The items the child may pick up in fights, in list order (three stand twice).
const std::vector<uint16_t>& PickCatalogue() {
  static const std::vector<uint16_t> kCodes{
      33002, 31002, 27075, 20027, 27072, 24020, 12055, 12050, 12049, 14015, 33001, 31004, 31001, 13001, 29001,
      32002, 31005, 31008, 28006, 28001, 12002, 34001, 32007, 11007, 40001, 24022, 14017, 12003, 11004, 27071,
      11005, 11008, 31004, 11063, 11006, 12001, 22024, 15012, 11003, 11002, 34006, 11001, 23001, 13002, 31006,
      12006, 15017, 12004, 11065, 12005, 11066, 12052, 26033, 27073, 25022, 20026, 28007, 41014, 27070, 12053,
      11067, 32010, 28005, 13023, 13021, 14016, 15019, 12054, 25024, 23027, 22027, 27074, 26031, 26032, 18012,
      23026, 18011, 25023, 27077, 22025, 14018, 15018, 11062, 24021, 13022, 27076, 27077, 28048, 12008, 12054};
  return kCodes;
}

std::string NameOf(uint16_t code) {
  std::string name;
  UiItems().ItemNameOfCode(code, name);
  return name;
}

// The settings flags of a category: its base flags, then its extra flags (offsets in the two filter blocks).
uint8_t* BaseFlag(int category, size_t i) {
  const size_t at = 50 * static_cast<size_t>(category - 1) + i;
  return qe_GameSet && at < qe_GameSet->WorkFilter1.size() ? &qe_GameSet->WorkFilter1[at] : nullptr;
}
uint8_t* ExtraFlag(int category, size_t i) {
  const size_t at = 100 * static_cast<size_t>(category - 1) + i;
  return qe_GameSet && at < qe_GameSet->WorkFilter2.size() ? &qe_GameSet->WorkFilter2[at] : nullptr;
}

std::string TenCodes(const std::array<uint16_t, 10>& places) {
  plat::ByteWriter w;
  for (uint16_t c : places) w.U16(c);
  return w.Take();
}

void Text(int x, int y, const std::string& text, uint16_t colour, uint16_t back) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels && !text.empty()) UiText().DrawText(view, 0, x, y, back == 0, text, 30, 250, back, colour, 0);
}

}  // namespace

void TVor_ChildMenu::BuildListPage() {
  SetBounds(290, 45, 317, 449);
  Picture = UiPictures().IndexOfPicture("lote04");
  CloseButton = PlaceButton(this, 290, 11, 16, 16, "cls002", [] { FreeChildPanel(); });
  OkButton = PlaceButton(this, 70, 390, 56, 30, "Buy002", [this] {
    if (Page == 7) SendKeepList();
    else if (Page == 8) SendPickList();
    else SaveKeepSettings();
  });
  CancelButton = PlaceButton(this, 190, 390, 56, 30, "Buy003", [this] {
    if (Page == 8) ClearPickList();
    else ClearCategory();
  });
  ListBar = new TVor_ScrollBar(this);
  ListBar->SetBounds(287, 120, 25, 265);
  ListBar->SetUpButtonPicture("scr001");
  ListBar->SetUpButtonBounds(287, 120, 25, 20);
  ListBar->SetDownButtonPicture("scr002");
  ListBar->SetDownButtonBounds(287, 120 + 245, 25, 20);
  ListBar->SetThumbBounds(287, 143, 25, 20);
  ListBar->SetThumbPicture("scr003");
  ListBar->SetTrackPicture("");
  ListBar->PageLines = kListRows;
  ListBar->SetAllVisible(true);
  if (Page == 8) FillPickList();
  else FillResourceList();
}

void TVor_ChildMenu::FillResourceList() {
  const bool settings = Page == 9;
  const auto& base = BaseCodes(Category, settings);
  ShownNames.clear();
  for (uint16_t code : base) ShownNames.push_back(NameOf(code));
  if (ListBar) {
    ListBar->TopLine = 0;
    ListBar->SetLineCount(static_cast<int32_t>(ShownNames.size()));
  }
  if (!Marks[0].empty()) return;
  for (int c = 1; c <= 4; ++c) {
    auto& codes = Codes[static_cast<size_t>(c - 1)];
    codes = BaseCodes(c, settings);
    BaseCounts[static_cast<size_t>(c - 1)] = codes.size();
    if (settings) codes.insert(codes.end(), ExtraCodes(c).begin(), ExtraCodes(c).end());
    Marks[static_cast<size_t>(c - 1)].assign(codes.size(), 0);
  }
  if (!settings) {
    uint8_t n = 0;
    if (qe_ChildManager)
      for (uint16_t code : qe_ChildManager->KeepList) {
        if (code == 0) continue;
        ++n;
        for (size_t c = 0; c < 4; ++c)
          for (size_t i = 0; i < Codes[c].size(); ++i)
            if (Codes[c][i] == code) Marks[c][i] = 1;
      }
    MarkedCount = n;
    return;
  }
  for (size_t c = 0; c < 4; ++c)
    for (size_t i = 0; i < Codes[c].size(); ++i) {
      const uint8_t* flag = i < BaseCounts[c] ? BaseFlag(static_cast<int>(c) + 1, i)
                                              : ExtraFlag(static_cast<int>(c) + 1, i - BaseCounts[c]);
      Marks[c][i] = flag && *flag ? 1 : 0;
    }
}

void TVor_ChildMenu::FillPickList() {
  ShownNames.clear();
  Codes[0].clear();
  Marks[0].clear();
  for (uint16_t code : PickCatalogue()) {
    ShownNames.push_back(NameOf(code));
    Codes[0].push_back(code);
    Marks[0].push_back(0);
  }
  if (qe_ChildManager)
    for (uint16_t code : qe_ChildManager->PickList) {
      auto it = std::find(Codes[0].begin(), Codes[0].end(), code);
      if (it != Codes[0].end()) {
        Marks[0][static_cast<size_t>(it - Codes[0].begin())] = 1;
      } else if (code != 0) {
        ShownNames.insert(ShownNames.begin(), NameOf(code));
        Codes[0].insert(Codes[0].begin(), code);
        Marks[0].insert(Marks[0].begin(), 1);
      }
    }
  MarkedCount = static_cast<uint8_t>(CountMarks());
  if (ListBar) {
    ListBar->TopLine = 0;
    ListBar->SetLineCount(static_cast<int32_t>(ShownNames.size()));
  }
}

int TVor_ChildMenu::CountMarks() const {
  int n = 0;
  for (const auto& marks : Marks) n += static_cast<int>(std::count(marks.begin(), marks.end(), 1));
  return n;
}

int TVor_ChildMenu::RowAt(int x, int y) const {
  if (x < 30 || x >= 222 || y < 140) return -1;
  const int r = (y - 140) / 20;
  if (r >= kListRows || y >= 156 + 20 * r) return -1;
  const int entry = r + (ListBar ? ListBar->TopLine : 0);
  return entry < static_cast<int>(ShownNames.size()) ? entry : -1;
}

void TVor_ChildMenu::ToggleRow(int entry) {
  const size_t c = Page == 8 ? 0 : static_cast<size_t>(Category - 1);
  if (entry < 0 || static_cast<size_t>(entry) >= Marks[c].size()) return;
  uint8_t& mark = Marks[c][static_cast<size_t>(entry)];
  if (mark == 0 && Page != 9 && CountMarks() >= 10) return ChildNotice("最多只能设定10项");
  mark = mark ? 0 : 1;
  MarkedCount = static_cast<uint8_t>(CountMarks());
}

void TVor_ChildMenu::MouseDown(uint8_t shift, int x, int y) {
  Tqe_Form::MouseDown(shift, x, y);
  if (Page < 7) return;
  x -= Left;
  y -= Top;
  auto in = [&](int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; };
  if (Page == 7) {
    if (in(46, 75, 174, 91)) return FillListForm(255, 120, "");
    for (int t = 1; t <= 5; ++t) {
      if (!in(50 + 45 * (t - 1), 44, 82 + 45 * (t - 1), 60) || t == Category) continue;
      if (t == 5) {
        if (qe_OKCancelForm)
          qe_OKCancelForm->Ask(0, "确定小孩做技能时，开采系所获得的资源全部保留",
                               [](bool ok, int) { if (qe_ChildMenu) qe_ChildMenu->KeepAllAnswered(ok); });
        return;
      }
      Category = static_cast<uint16_t>(t);
      return FillResourceList();
    }
  } else if (Page == 8) {
    if (in(180, 44, 244, 64)) {
      if (qe_OKCancelForm)
        qe_OKCancelForm->Ask(0, "是否设定小孩在战斗中，捡取所有掉落的物品",
                             [](bool ok, int) { if (qe_ChildMenu) qe_ChildMenu->PickAllAnswered(ok); });
      return;
    }
    if (in(180, 100, 276, 116)) {
      if (qe_TextInputForm)
        qe_TextInputForm->AskText("请输入物品名称",
                                  [](bool ok, const std::string& name) { if (qe_ChildMenu) qe_ChildMenu->PickNameEntered(ok, name); });
      return;
    }
  } else {
    for (int t = 1; t <= 4; ++t)
      if (in(50 + 55 * (t - 1), 44, 82 + 55 * (t - 1), 60)) {
        if (t == Category) return;
        Category = static_cast<uint16_t>(t);
        return FillResourceList();
      }
  }
  ToggleRow(RowAt(x, y));
}

void TVor_ChildMenu::KeepAllAnswered(bool ok) {
  if (!ok) return TakeBack();
  SendChildRequest(25, std::string(1, '\x01'));
  Close();
}

void TVor_ChildMenu::PickAllAnswered(bool ok) {
  if (!ok) return TakeBack();
  SendChildRequest(26, std::string(1, '\x01'));
  Close();
}

void TVor_ChildMenu::PickNameEntered(bool ok, const std::string& name) {
  const int code = ok ? Tqe_CommandForm::FindItemByName(name) : 0;
  if (code > 0) {
    ShownNames.insert(ShownNames.begin(), name);
    Codes[0].insert(Codes[0].begin(), static_cast<uint16_t>(code));
    Marks[0].insert(Marks[0].begin(), 0);
    if (ListBar) {
      ListBar->TopLine = 0;
      ListBar->SetLineCount(static_cast<int32_t>(ShownNames.size()));
    }
  }
  TakeBack();
}

namespace {
// The codes of the marked entries, category by category in list order, at most ten.
std::array<uint16_t, 10> MarkedPlaces(const std::array<std::vector<uint16_t>, 4>& codes,
                                      const std::array<std::vector<uint8_t>, 4>& marks) {
  std::array<uint16_t, 10> places{};
  size_t n = 0;
  for (size_t c = 0; c < 4; ++c)
    for (size_t i = 0; i < codes[c].size() && i < marks[c].size() && n < places.size(); ++i)
      if (marks[c][i]) places[n++] = codes[c][i];
  return places;
}
}  // namespace

void TVor_ChildMenu::SendKeepList() {
  const auto places = MarkedPlaces(Codes, Marks);
  SendChildRequest(25, std::string(1, '\x02'));
  SendChildRequest(18, TenCodes(places));
  if (qe_ChildManager) qe_ChildManager->KeepList = places;
  Close();
}

void TVor_ChildMenu::SendPickList() {
  const auto places = MarkedPlaces(Codes, Marks);
  SendChildRequest(26, std::string(1, '\x02'));
  SendChildRequest(19, TenCodes(places));
  if (qe_ChildManager) qe_ChildManager->PickList = places;
  Close();
}

void TVor_ChildMenu::SaveKeepSettings() {
  for (size_t c = 0; c < 4; ++c)
    for (size_t i = 0; i < Codes[c].size() && i < Marks[c].size(); ++i) {
      uint8_t* flag = i < BaseCounts[c] ? BaseFlag(static_cast<int>(c) + 1, i) : ExtraFlag(static_cast<int>(c) + 1, i - BaseCounts[c]);
      if (flag) *flag = Marks[c][i];
    }
  if (qe_GameSet) qe_GameSet->BuildDisabledCodes();
  ChildNotice("设定技能要保留的资源 完成");
  Close();
}

void TVor_ChildMenu::ClearCategory() {
  auto& marks = Marks[static_cast<size_t>(Category - 1)];
  std::fill(marks.begin(), marks.end(), 0);
  MarkedCount = static_cast<uint8_t>(CountMarks());
}

void TVor_ChildMenu::ClearPickList() {
  std::fill(Marks[0].begin(), Marks[0].end(), 0);
  MarkedCount = static_cast<uint8_t>(CountMarks());
}

void TVor_ChildMenu::PaintListPage(Tqe_MenuHandler* manager) {
  const int mx = manager ? manager->MouseX - Left : -1, my = manager ? manager->MouseY - Top : -1;
  auto over = [&](int l, int t, int r, int b) { return mx >= l && mx < r && my >= t && my < b; };
  const char* const kCorners[4] = {"bullet01", "bullet02", "bullet03", "bullet04"};
  const int kCornerAt[4][2] = {{11, 11}, {274, 11}, {11, 405}, {274, 405}};
  for (int i = 0; i < 4; ++i) UiDrawPicture(UiPictures().IndexOfPicture(kCorners[i]), Left + kCornerAt[i][0], Top + kCornerAt[i][1], true);
  const int band = UiPictures().IndexOfPicture("Life01");
  UiDrawPicturePart(band, Left + 30, Top + 35, plat::MakeRect(0, 0, 233, 34), true);
  UiDrawPicturePart(band, Left + 263, Top + 35, plat::MakeRect(300, 0, 23, 34), true);
  static const char* const kTabs[5] = {"伐木", "采矿", "农夫", "捕鱼", "全留"};
  if (Page == 7) {
    bool hoverDone = false;
    for (int t = 1; t <= 5; ++t) {
      const int x = 50 + 45 * (t - 1);
      const bool lit = t == Category || (!hoverDone && over(x, 44, x + 32, 60));
      if (lit && t != Category) hoverDone = true;
      Text(Left + x, Top + 44, kTabs[t - 1], 0xFFFF, lit ? 0x001F : 0);
    }
    Text(Left + 46, Top + 75, "[设定资源归放处]", 0xFFFF, over(46, 75, 174, 91) ? 0x001F : 0);
    Text(Left + 46, Top + 95, "(设定做技能时获得资源的筛选)", 0x0841, 0);
    Text(Left + 46, Top + 115, "共已设定   项(最多10项)", 0x0841, 0);
    char count[8];
    std::snprintf(count, sizeof count, "%2d", MarkedCount);
    Text(Left + 110, Top + 115, count, 0xFFFF, 0);
  } else if (Page == 8) {
    Text(Left + 70, Top + 44, "设定捡取物品", 0xFFFF, 0x001F);
    Text(Left + 180, Top + 44, "全部保留", 0xFFFF, over(180, 44, 244, 64) ? 0x001F : 0);
    Text(Left + 180, Top + 100, "输入物品名称", 0xFFFF, over(180, 100, 276, 116) ? 0x001F : 0);
  } else {
    for (int t = 1; t <= 4; ++t) {
      const int x = 50 + 55 * (t - 1);
      Text(Left + x, Top + 44, kTabs[t - 1], 0xFFFF, t == Category || over(x, 44, x + 32, 60) ? 0x001F : 0);
    }
    Text(Left + 46, Top + 75, "(设定做技能时获得资源的筛选)", 0x0841, 0);
    Text(Left + 46, Top + 95, "(黑方块->保留,白方块->舍弃)", 0xFFFF, 0);
  }
  const int boxes = UiPictures().IndexOfPicture("Skl007");
  const size_t c = Page == 8 ? 0 : static_cast<size_t>(Category - 1);
  const int top = ListBar ? ListBar->TopLine : 0;
  for (int r = 0; r < kListRows; ++r) {
    const int entry = top + r;
    if (entry < 0 || entry >= static_cast<int>(ShownNames.size())) break;
    const bool hot = over(30, 140 + 20 * r, 222, 156 + 20 * r);
    Text(Left + 70, Top + 140 + 20 * r, ShownNames[static_cast<size_t>(entry)], hot ? 0xF800 : 0xFFE0, hot ? 0x07E0 : 0);
    UiDrawPicturePart(boxes, Left + 40, Top + 142 + 20 * r, plat::MakeRect(11, 0, 12, 12), true);
    if (static_cast<size_t>(entry) < Marks[c].size() && Marks[c][static_cast<size_t>(entry)])
      UiDrawPicturePart(boxes, Left + 40, Top + 142 + 20 * r, plat::MakeRect(0, 0, 11, 12), true);
  }
}
