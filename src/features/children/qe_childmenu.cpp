#include "features/children/qe_childmenu.h"

#include <cstdio>

#include "features/children/qe_childmanager.h"
#include "foundation/qe_log.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TVor_ChildMenu* qe_ChildMenu = nullptr;

namespace {

// The names of the non-zero item codes of a list, in its order.
std::vector<std::string> NamesOf(const std::array<uint16_t, 10>& codes) {
  std::vector<std::string> names;
  for (uint16_t code : codes) {
    if (code == 0) continue;
    std::string name;
    UiItems().ItemNameOfCode(code, name);
    names.push_back(name);
  }
  return names;
}

}  // namespace


void ChildWindowText(int x, int y, const std::string& text, uint16_t colour) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels && !text.empty()) UiText().DrawText(view, 0, x, y, true, text, 30, 250, 0, colour, 0);
}

void OpenChildPanel(int page) {
  if (qe_ChildMenu) return;
  if (page < 1 || page > 9) {
    WriteWarningLog("child panel page " + std::to_string(page) + " does not exist");
    return;
  }
  qe_ChildMenu = new TVor_ChildMenu(page);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_ChildMenu);
  qe_ChildMenu->RefreshPage();
}

void FreeChildPanel() {
  if (qe_ChildMenu) qe_ChildMenu->Close();
}

int32_t TVor_ChildMenu::WeightLimit() {
  if (!qe_ChildManager) return 50;
  if (qe_ChildManager->CountOwnChildItem(58413, 200) > 0) return 300;
  if (qe_ChildManager->CountOwnChildItem(58415, 200) > 0) return 200;
  return 50;
}

TVor_ChildMenu::TVor_ChildMenu(int page) : Page(static_cast<uint8_t>(page)) {
  Visible = 1;
  Enabled = 1;
  if (Page >= 3) {
    if (Page <= 6) BuildItemPage();
    else BuildListPage();
    return;
  }
  SetBounds(240, 30, 523, 458);
  Picture = UiPictures().IndexOfPicture("inf007");
  CloseButton = PlaceButton(this, 435, 67, 16, 16, "cls002", [] { FreeChildPanel(); });
  Figure.Speed = 0.004f;
  Figure.Start();
  if (Page == 2) {
    LeftArrow = PlaceButton(this, 267, 95, 36, 20, "arr201", [this] { PreviousSubPage(); });
    RightArrow = PlaceButton(this, 340, 95, 36, 20, "arr202", [this] { NextSubPage(); });
  }
}

TVor_ChildMenu::~TVor_ChildMenu() {
  if (qe_ChildMenu == this) qe_ChildMenu = nullptr;
}

void TVor_ChildMenu::RefreshPage() {
  if (Page >= 3) {
    if (Page <= 6) RefreshItemPage();
    TakeBack();
    return;
  }
  const TVor_ChildMan* own = qe_ChildManager ? qe_ChildManager->OwnChild() : nullptr;
  const uint8_t look = own ? own->Look : 0;
  if (look > 127) {
    PortraitPicture = UiPictures().IndexOfPicture("hgd10" + std::to_string(look - 127));
    SexText = "女";
  } else {
    PortraitPicture = UiPictures().IndexOfPicture("hbd10" + std::to_string(look));
    SexText = "男";
  }
  if (qe_ChildManager) {
    const TVor_ChildManager& cm = *qe_ChildManager;
    if (Page == 1) {
      BirthdayText = FormatGameDate(cm.Details.Birthday);
      GuardianText.clear();
      if (cm.Details.GuardianId == cm.Details.MotherId) GuardianText = cm.Details.MotherName;
      else if (cm.Details.GuardianId == cm.Details.FatherId) GuardianText = cm.Details.FatherName;
      CountText = std::to_string(cm.CountOwnChildItems());
      LoadText = std::to_string(cm.GetOwnChildLoad()) + "/" + std::to_string(WeightLimit());
    } else {
      KeepNames = NamesOf(cm.KeepList);
      PickNames = NamesOf(cm.PickList);
    }
  }
  GroundPicture = UiPictures().IndexOfPicture("inf003");
  FigurePicture = UiPictures().IndexOfPicture("inf006");
  TakeBack();
  if (LeftArrow) LeftArrow->SetVisible(false);
}

void TVor_ChildMenu::TakeBack() {
  if (!qe_MenuHandler || qe_ChildMenu != this) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void TVor_ChildMenu::Close() {
  if (qe_ChildMenu == this) qe_ChildMenu = nullptr;
  DropWindowLater(this);
}

void TVor_ChildMenu::PreviousSubPage() {
  if (RightArrow) RightArrow->SetVisible(true);
  if (SubPage <= 2) {
    SubPage = 1;
    if (LeftArrow) LeftArrow->SetVisible(false);
  } else {
    --SubPage;
  }
}

void TVor_ChildMenu::NextSubPage() {
  if (LeftArrow) LeftArrow->SetVisible(true);
  if (SubPage >= 2) {
    SubPage = 3;
    if (RightArrow) RightArrow->SetVisible(false);
  } else {
    ++SubPage;
  }
}

void TVor_ChildMenu::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  if (Page >= 3) {
    if (Page <= 6) PaintItemPage();
    else PaintListPage(qe_MenuHandler);
    return;
  }
  DrawPageTexts();
  UiDrawPicture(PortraitPicture, Left + 103, Top + 130, true);
  Figure.Step();
  const TPoint at = Figure.GetPosition();
  UiDrawPicture(GroundPicture, Left + 86, Top + 239, true);
  const int part = Figure.Frame ? 12 : 0;
  UiDrawPicturePart(FigurePicture, Left + 80 + at.x, Top + 233 + at.y, {part, 0, part + 12, 12}, true);
}

void TVor_ChildMenu::DrawPageTexts() {
  const TVor_ChildMan* own = qe_ChildManager ? qe_ChildManager->OwnChild() : nullptr;
  const std::string name = own ? own->Name : std::string();
  ChildWindowText(Left + 72 + ((130 - 8 * static_cast<int>(name.size())) >> 1), Top + 208, name, 0xFFFF);
  const auto list = [&](const std::vector<std::string>& names) {
    for (size_t k = 0; k < names.size() && k < 9; ++k) ChildWindowText(Left + 215, Top + 156 + 20 * static_cast<int>(k), names[k], 0xFFFF);
    if (names.size() >= 10) ChildWindowText(Left + 327, Top + 156, names[9], 0xFFFF);
  };
  if (Page == 1) {
    static const char* const kLabels[10] = {"姓名:",     "性别:",         "生日:",          "父亲名字:",     "母亲名字:",
                                            "监护人:",   "身上物品数量:", "负重/负重Max:", "补气的最低值:", "补内力的最低值:"};
    for (int k = 0; k < 10; ++k) ChildWindowText(Left + 215, Top + 136 + 20 * k, kLabels[k], 0xFFE0);
    const OwnChildDetails* d = qe_ChildManager ? &qe_ChildManager->Details : nullptr;
    ChildWindowText(Left + 263, Top + 136, name, 0xFFFF);
    ChildWindowText(Left + 263, Top + 156, SexText, 0xFFFF);
    ChildWindowText(Left + 263, Top + 176, BirthdayText, 0xFFFF);
    if (d) {
      ChildWindowText(Left + 295, Top + 196, d->FatherName, 0xFFFF);
      ChildWindowText(Left + 295, Top + 216, d->MotherName, 0xFFFF);
    }
    ChildWindowText(Left + 279, Top + 236, GuardianText, 0xFFFF);
    ChildWindowText(Left + 327, Top + 256, CountText, 0xFFFF);
    ChildWindowText(Left + 335, Top + 276, LoadText, 0xFFFF);
    if (qe_ChildManager) {
      ChildWindowText(Left + 327, Top + 296, std::to_string(qe_ChildManager->QiMinimum), 0xFFFF);
      ChildWindowText(Left + 343, Top + 316, std::to_string(qe_ChildManager->PowerMinimum), 0xFFFF);
    }
    return;
  }
  if (SubPage == 1) {
    ChildWindowText(Left + 215, Top + 136, "一般技能  等级    熟练度", 0xFFE0);
    static const char* const kSkills[4] = {"伐木", "捕鱼", "采矿", "农夫"};
    for (int k = 0; k < 4; ++k) {
      ChildWindowText(Left + 231, Top + 156 + 20 * k, kSkills[k], 0xFFE0);
      if (!qe_ChildManager) continue;
      // Four entries of six bytes: a byte, the level, the proficiency (u32).
      const auto& s = qe_ChildManager->Skills;
      const size_t at = 6 * static_cast<size_t>(k);
      const uint32_t proficiency = static_cast<uint32_t>(s[at + 2]) | static_cast<uint32_t>(s[at + 3]) << 8 |
                                   static_cast<uint32_t>(s[at + 4]) << 16 | static_cast<uint32_t>(s[at + 5]) << 24;
      char line[32];
      std::snprintf(line, sizeof line, "%3s%12s", std::to_string(s[at + 1]).c_str(), std::to_string(proficiency).c_str());
      ChildWindowText(Left + 304, Top + 156 + 20 * k, line, 0xFFFF);
    }
  } else if (SubPage == 2) {
    ChildWindowText(Left + 285, Top + 136, "保留资源", 0xFFE0);
    if (qe_ChildManager && qe_ChildManager->KeepAll) ChildWindowText(Left + 230, Top + 156, "全部保留", 0xFFFF);
    else list(KeepNames);
  } else {
    ChildWindowText(Left + 285, Top + 136, "设定捡取物品", 0xFFE0);
    if (qe_ChildManager && qe_ChildManager->PickAll) ChildWindowText(Left + 230, Top + 156, "全部捡取", 0xFFFF);
    else list(PickNames);
  }
}

void TVor_ChildMenu::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
