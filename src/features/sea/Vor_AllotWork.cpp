#include "features/sea/Vor_AllotWork.h"

#include <algorithm>
#include <cstdlib>

#include "features/sea/Vor_CtrlBoat.h"
#include "features/sea/qe_seageo.h"
#include "net/qe_msgsend.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TVor_AllotWork* qe_AllotWork = nullptr;

namespace {

constexpr const char* kAllotWorkNumerals[11] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
constexpr const char* kStations[4] = {"", "桅杆", "炮舱", "修复室"};
const std::string kStandby = "待命";

void Draw(int x, int y, uint16_t back, uint16_t colour, int wrap, int line, const std::string& text) {
  if (qe_Chinese && !text.empty()) qe_Chinese->DrawText(x, y, back, colour, 0, wrap, line, text, UiBackSurface(), true);
}

void Send(int sub, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendKind9C(sub, body);
}

}  // namespace

// ---------------------------------------------------------------- the drop-down

TVor_AllotWorkPop::TVor_AllotWorkPop() {
  SetBounds(185, 127, 101, 200);
  Id = -1;
  Picture = UiPictures().IndexOfPicture("mef001");  // the drop-down list's own picture
  auto* up = PlacePictured(new Tqe_Button(this), 85, 4, 15, 15, "cwugon22");
  up->OnClick = [this] { Scroll(-1); };
  auto* down = PlacePictured(new Tqe_Button(this), 85, 180, 15, 15, "cwugon23");
  down->OnClick = [this] { Scroll(1); };
}

void TVor_AllotWorkPop::Scroll(int delta) { TopLine = std::clamp(TopLine + delta, 0, std::max(0, ItemCount - 8)); }

plat::Rect TVor_AllotWorkPop::LineRect(int j) const { return {Left + 4, Top + 20 * j + 22, Left + 85, Top + 20 * j + 38}; }

void TVor_AllotWorkPop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  // The list's left part and its right edge, with room between for the scroll track.
  UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, 80, 199}, false);
  UiDrawPicturePart(Picture, Left + 80, Top, plat::Rect{119, 0, 140, 199}, false);
  const TVor_AllotWork* w = qe_AllotWork;
  for (int j = 0; w && j < 8 && TopLine + j < static_cast<int>(w->Offered.size()); ++j) {
    const std::string& text = w->Offered[static_cast<size_t>(TopLine + j)];
    if (LineRect(j).Contains(manager.MouseX, manager.MouseY)) {
      Draw(Left + 5, Top + 20 * j + 22, 0xF800, 0x07E0, 128, 15, text);
      const int duty = TVor_AllotWork::DutyOfText(text);
      if (duty >= 10 && duty <= 16 && qe_CtrlBoat && static_cast<size_t>(duty - 10) < qe_CtrlBoat->GunParts.size())
        Draw(Left + 75, Top + 20 * j + 22, 0xFFE0, 0x0841, 128, 15, qe_CtrlBoat->PartName(qe_CtrlBoat->GunParts[static_cast<size_t>(duty - 10)]));
    } else {
      Draw(Left + 5, Top + 20 * j + 22, 0, 31, 128, 15, text);
    }
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TVor_AllotWorkPop::MouseDown(uint8_t, int x, int y) {
  for (int j = 0; j < 8; ++j)
    if (LineRect(j).Contains(x, y)) {
      const int index = TopLine + j;
      if (qe_MenuHandler && qe_MenuHandler->Popup == this) qe_MenuHandler->SetPopup(nullptr);
      SetVisible(false);
      if (qe_AllotWork) qe_AllotWork->Choose(index);
      return;
    }
}

// ---------------------------------------------------------------- the window

TVor_AllotWork::TVor_AllotWork(int mode) : Mode(static_cast<uint8_t>(mode)) {
  SetBounds(230, 25, 330, 489);
  Picture = UiPictures().IndexOfPicture("seaf07");
  PlacePictured(new Tqe_Button(this), 80, 387, 64, 28, "seaf11")->OnClick = [this] { Confirm(); };
  PlacePictured(new Tqe_Button(this), 190, 387, 64, 28, "seaf12")->OnClick = [this] { ResetChoices(); };
  if (Mode == 2) PlacePictured(new Tqe_Button(this), 306, 1, 23, 23, "seaf08")->OnClick = [] { CloseAllotWork(); };
  if (qe_CtrlBoat)
    for (int i = 2; i <= 7; ++i)
      if (qe_CtrlBoat->Crew[static_cast<size_t>(i)].Id != 0) {
        auto* b = PlacePictured(new Tqe_Button(this), 264, 40 * i + 20, 17, 20, "ivt005");
        b->Id = i;
        b->OnClick = [this, i] { OpenChoices(i); };
      }
  Pop = new TVor_AllotWorkPop();
  Pop->SetVisible(false);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(Pop);
}

TVor_AllotWork::~TVor_AllotWork() {
  if (Pop) {
    if (qe_MenuHandler) {
      if (qe_MenuHandler->Popup == Pop) qe_MenuHandler->SetPopup(nullptr);
      qe_MenuHandler->RemoveWindow(Pop);
    }
    delete Pop;
  }
  if (qe_AllotWork == this) qe_AllotWork = nullptr;
}

std::string TVor_AllotWork::StationText(int kind, int n) {
  if (kind < 1 || kind > 3 || n < 1 || n > 10) return {};
  return std::string("第") + kAllotWorkNumerals[n] + kStations[kind];
}

int TVor_AllotWork::DutyOfText(const std::string& text) {
  if (text.size() < 6) return 0;
  const int n = SeaNumeralIndex(text.substr(2, 2));
  const std::string station = text.substr(4);
  if (n == 0) return 0;
  if (station == kStations[1]) return n;
  if (station == kStations[2]) return n + 9;
  if (station == kStations[3]) return n + 19;
  return 0;
}

void TVor_AllotWork::Fill() {
  FullList.clear();
  if (qe_CtrlBoat) {
    int masts = 0, k = 0, lastClass = 0;
    for (const std::string& s : qe_CtrlBoat->PartIds) {
      const int c = std::atoi(s.c_str()) / 10;
      if (c == 1) {
        FullList.push_back(StationText(1, ++masts));
      } else if (c == 2 || c == 5) {
        k = c == lastClass ? k + 1 : 1;
        if (k <= 7) FullList.push_back(StationText(c == 2 ? 2 : 3, k));
      }
      lastClass = c;
    }
  }
  FullList.push_back(kStandby);
  Offered = FullList;
  for (size_t i = 2; i <= 7; ++i) {
    Choice[i].clear();
    if (!qe_CtrlBoat || qe_CtrlBoat->Crew[i].Id == 0) continue;
    const int d = qe_CtrlBoat->Crew[i].Duty;
    if (d >= 1 && d <= 5) Choice[i] = StationText(1, d);
    else if (d >= 10 && d <= 16) Choice[i] = StationText(2, d - 9);
    else if (d >= 20 && d <= 26) Choice[i] = StationText(3, d - 19);
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TVor_AllotWork::OpenChoices(int row) {
  if (row < 2 || row > 7) return;
  CurrentRow = row;
  Pop->ItemCount = static_cast<int>(Offered.size());
  Pop->TopLine = 0;
  Pop->SetBounds(Left + 185, Top + 40 * (row - 2) + 120, Pop->Width, Pop->Height);
  Pop->SetVisible(true);
  Pop->ShowAt(Left + 185, Top + 40 * (row - 2) + 120);
}

void TVor_AllotWork::RestoreChoices() { Offered = FullList; }

void TVor_AllotWork::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(Offered.size())) return;
  Choice[static_cast<size_t>(CurrentRow)] = Offered[static_cast<size_t>(index)];
  RestoreChoices();
  for (size_t i = 2; i <= 7; ++i) {
    if (!qe_CtrlBoat || qe_CtrlBoat->Crew[i].Id == 0 || Choice[i].empty() || Choice[i] == kStandby) continue;
    Offered.erase(std::remove(Offered.begin(), Offered.end(), Choice[i]), Offered.end());
  }
  Pop->TopLine = 0;
  Pop->ItemCount = static_cast<int>(Offered.size());
}

void TVor_AllotWork::ResetChoices() {
  RestoreChoices();
  for (std::string& c : Choice) c.clear();
}

std::string TVor_AllotWork::DutyList() const {
  std::string out;
  if (!qe_CtrlBoat) return out;
  for (size_t i = 2; i <= 7; ++i) {
    const int32_t id = qe_CtrlBoat->Crew[i].Id;
    if (id == 0) continue;
    const std::string choice = Choice[i].empty() ? kStandby : Choice[i];
    const auto at = std::find(FullList.begin(), FullList.end(), choice);
    if (at == FullList.end() || at + 1 == FullList.end()) continue;
    out += SeaIntToLEBytes(static_cast<uint32_t>(id)) + std::string(1, static_cast<char>(DutyOfText(choice)));
  }
  bool mast = false, gun = false, repair = false;
  for (const std::string& text : Offered) {
    const int d = DutyOfText(text);
    bool take = false;
    if (d >= 1 && d <= 9 && !mast) mast = take = true;
    else if (d >= 10 && d <= 19 && !gun) gun = take = true;
    else if (d >= 20 && !repair) repair = take = true;
    if (take) out += SeaIntToLEBytes(static_cast<uint32_t>(qe_CtrlBoat->CaptainId())) + std::string(1, static_cast<char>(d));
  }
  return out;
}

void TVor_AllotWork::Confirm() {
  for (size_t i = 2; i <= 7; ++i)
    if (qe_CtrlBoat && qe_CtrlBoat->Crew[i].Id != 0 && Choice[i].empty()) Choice[i] = kStandby;
  Send(15, DutyList());
  if (Mode == 1 && qe_OKCancelForm) {
    qe_OKCancelForm->Ask(0, "确定要出海吗？", [](bool ok, int) {
      if (qe_AllotWork) qe_AllotWork->SetOutAnswer(ok);
    });
    return;
  }
  CloseAllotWork();
}

void TVor_AllotWork::SetOutAnswer(bool ok) {
  CloseAllotWork();
  Send(18, std::string(1, static_cast<char>(ok ? 1 : 2)));
}

void TVor_AllotWork::Close() { CloseAllotWork(); }

void TVor_AllotWork::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  const int yes = UiPictures().IndexOfPicture("yes003");
  for (int i = 2; i <= 7; ++i) {
    if (!qe_CtrlBoat || qe_CtrlBoat->Crew[static_cast<size_t>(i)].Id == 0) continue;
    const int y = Top + 40 * (i - 2) + 95;
    if (yes >= 0) {
      UiDrawPicturePart(yes, Left + 185, y, {0, 0, 70, 32}, true);
      UiDrawPicturePart(yes, Left + 255, y, {127, 0, 158, 32}, true);
    }
    Draw(Left + 194, Top + 40 * (i - 2) + 103, 0, 0xFFE0, 148, 20, Choice[static_cast<size_t>(i)]);
  }
  Draw(Left + 132, Top + 70, 0, 0x0841, 148, 20, "分配工作");
}

void TVor_AllotWork::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  for (int i = 2; i <= 7; ++i)
    if (qe_CtrlBoat && qe_CtrlBoat->Crew[static_cast<size_t>(i)].Id != 0)
      Draw(Left + 55, Top + 40 * (i - 2) + 105, 0, 31, 448, 20, qe_CtrlBoat->Crew[static_cast<size_t>(i)].Name);
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenAllotWork(int mode) {
  CloseAllotWork();
  qe_AllotWork = new TVor_AllotWork(mode);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_AllotWork);
  qe_AllotWork->SetVisible(true);
  qe_AllotWork->Fill();
}

void CloseAllotWork() {
  DropGlobalWindowLater(qe_AllotWork);
}
