#include "features/sea/Vor_MainSelForm.h"

#include <algorithm>
#include <cstdio>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/sea/Vor_CtrlBoat.h"
#include "features/sea/Vor_DoNewBoat.h"
#include "features/sea/Vor_SeaSupply.h"
#include "features/sea/qe_sea.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_vorscroll.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_vorform.h"
#include "world/qe_manmanager.h"

const std::array<const char*, 9> ShipClassNames{"", "小艇", "快艇", "虎级战船", "龙级战船", "楼船", "铁甲大战船", "幽灵快艇", "爆炸船"};

TVor_MainSelForm* qe_MainSelForm = nullptr;

namespace {

void MenuSend(int sub, const std::string& body = {}) {
  if (qe_MsgSender) qe_MsgSender->SendKind9C(sub, body);
}

void MenuNotice(const std::string& text) { GameNotice(text, 0); }
void MenuWarn(const std::string& text) { WriteWarningLog(text); }

void MenuText(int x, int y, uint16_t fore, uint16_t back, int wrap, const std::string& text, bool transparent) {
  if (qe_Chinese && !text.empty()) qe_Chinese->DrawText(x, y, 0, fore, back, wrap, 20, text, UiBackSurface(), transparent);
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

bool MenuValidName(const std::string& text) { return SeaHooks().isValidName && SeaHooks().isValidName(text); }

}  // namespace

TVor_MainSelForm::TVor_MainSelForm(int menuKind, int variant)
    : MenuKind(static_cast<uint8_t>(menuKind)), Variant(static_cast<uint8_t>(variant)) {
  static constexpr uint8_t kPitch[6] = {21, 21, 63, 47, 95, 38};
  RowPitch = Variant >= 1 && Variant <= 5 ? kPitch[Variant] : 21;
  FirstRow = MenuKind == 3 ? 100 : 135;
  Layout();
}

TVor_MainSelForm::~TVor_MainSelForm() {
  if (qe_MainSelForm == this) qe_MainSelForm = nullptr;
}

void TVor_MainSelForm::Layout() {
  if (MenuKind == 3) {
    SetBounds(280, 15, 399, 507);
    Picture = UiPictures().IndexOfPicture("seaf17");
    NormalColour = 0xFFFF;
    ScrollBar = new TVor_ScrollBar(this);
    ScrollBar->SetBounds(Left + 360, Top + 87, 15, 360);
    ScrollBar->PageLines = 16;
  } else {
    SetBounds(280, 45, 335, 436);
    Picture = UiPictures().IndexOfPicture(MenuKind == 1 ? "seaf01" : "seaf06");
    NormalColour = MenuKind == 1 ? 0x001F : 0x07FF;
  }
  PlacePictured(new Tqe_Button(this), 296, 1, 23, 23, MenuKind == 3 ? "seaf20" : "seaf08")->OnClick = [] { CloseMainSelForm(); };
}

bool TVor_MainSelForm::ReadMarketEntry(std::string_view& body, TMarketEntry& entry, std::string& line) {
  if (body.size() < 7) return false;
  TMsgBody r(body);
  entry.Number = r.U8();
  const uint8_t cls = r.U8();
  const uint32_t price = r.U32();
  const uint8_t n = r.U8();
  if (cls < 1 || cls > 8 || price >= 0x80000000u || body.size() < static_cast<size_t>(n) + 7) return false;
  entry.Price = static_cast<int32_t>(price);
  entry.NameLength = n;
  const std::string name(body.substr(7, n));
  char buf[96];
  std::snprintf(buf, sizeof buf, "%-16s  %-10s%10s", name.c_str(), ShipClassNames[cls], std::to_string(price).c_str());
  line = buf;
  body.remove_prefix(static_cast<size_t>(n) + 7);
  return true;
}

void TVor_MainSelForm::FillMenu(std::string_view body) {
  Lines.clear();
  Entries.clear();
  if (MenuKind == 1) {
    Lines = {"造 新 船", "改    造", "修    理"};
  } else if (MenuKind == 2) {
    if (Variant == 4) Lines = {"补    给", "修    理"};
    else Lines = {"领船出海", "买    船", "卖    船", "补    给"};
    if (Variant == 5) Lines.push_back("寄卖船只");
  } else {
    TMarketEntry e;
    std::string line;
    while (!body.empty() && ReadMarketEntry(body, e, line)) {
      Lines.push_back(line);
      Entries.push_back(e);
    }
    if (ScrollBar) ScrollBar->SetLineCount(static_cast<int32_t>(Lines.size()));
    LoadPartTable();
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TVor_MainSelForm::AddMarketEntry(std::string_view record) {
  TMarketEntry e;
  std::string line;
  if (!ReadMarketEntry(record, e, line)) return;
  Lines.push_back(line);
  Entries.push_back(e);
  if (ScrollBar) ScrollBar->SetLineCount(static_cast<int32_t>(Lines.size()));
}

void TVor_MainSelForm::RemoveMarketEntry(std::string_view record) {
  const uint8_t number = TMsgBody(record).U8();
  for (size_t i = 0; i < Entries.size(); ++i) {
    if (Entries[i].Number != number) continue;
    Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(i));
    Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(i));
    // The chosen line follows its ship; a removed choice is no choice.
    if (Chosen == static_cast<int32_t>(i)) Chosen = -1;
    else if (Chosen > static_cast<int32_t>(i)) --Chosen;
    if (ScrollBar) ScrollBar->SetLineCount(static_cast<int32_t>(Lines.size()));
    return;
  }
}

std::string TVor_MainSelForm::GetPartName(int partId) const {
  for (const TShipPartRecord& p : PartTable)
    if (p.Id == partId) return p.Name;
  return {};
}

void TVor_MainSelForm::LoadPartTable() {
  std::string bytes;
  PartTable = SeaReadDataFile("dat\\ShipItem.dat", bytes) ? ParseShipParts(bytes) : std::vector<TShipPartRecord>{};
}

void TVor_MainSelForm::Close() { CloseMainSelForm(); }

void TVor_MainSelForm::OnShipName(bool ok, const std::string& text) {
  if (ok && !text.empty()) {
    if (MenuValidName(text)) MenuSend(51, text);
    else MenuNotice("请输入适当的文字");
  }
  Close();
}

bool TVor_MainSelForm::OfferStands() const {
  if (Chosen < 0 || Chosen >= static_cast<int32_t>(Entries.size())) return false;
  return Entries[static_cast<size_t>(Chosen)].Number == ViewedNumber &&
         Trimmed(Lines[static_cast<size_t>(Chosen)].substr(0, 16)) == ViewedName;
}

void TVor_MainSelForm::OnBoughtShipName(bool ok, const std::string& text) {
  if (!ok) return;
  const std::string name = Trimmed(text);
  if (name.empty()) return;
  if (!MenuValidName(text)) return MenuNotice("请输入适当的文字");
  if (Chosen < 0 || Chosen >= static_cast<int32_t>(Entries.size())) return;
  const TMarketEntry& e = Entries[static_cast<size_t>(Chosen)];
  const std::string& line = Lines[static_cast<size_t>(Chosen)];
  const std::string own = line.substr(0, std::min<size_t>(e.NameLength, line.size()));
  MenuSend(67, std::string{static_cast<char>(e.Number), static_cast<char>(own.size())} + own + text.substr(0, 16));
  if (qe_MenuHandler) qe_MenuHandler->SetModal(true, this);
}

int TVor_MainSelForm::LineY(int i) const {
  if (MenuKind == 3) return Top + 100 + (i - (ScrollBar ? ScrollBar->TopLine : 0)) * 21;
  return Top + FirstRow + i * RowPitch;
}

int TVor_MainSelForm::LineAt(int x, int y) const {
  const int x0 = MenuKind == 3 ? Left + 40 : Left + 135, x1 = MenuKind == 3 ? Left + 350 : Left + 224;
  if (x < x0 || x >= x1) return -1;
  const int top = MenuKind == 3 && ScrollBar ? ScrollBar->TopLine : 0;
  const int last = MenuKind == 3 ? std::min<int>(top + 16, static_cast<int>(Lines.size())) : static_cast<int>(Lines.size());
  for (int i = top; i < last; ++i) {
    const int ly = LineY(i);
    if (y >= ly && y < ly + 16) return i;
  }
  return -1;
}

void TVor_MainSelForm::Choose(int line) {
  if (line < 0 || line >= static_cast<int>(Lines.size())) return;
  Chosen = line;
  if (MenuKind == 1) {
    if (line == 0) {
      Close();
      return OpenDoNewBoat();
    }
    Close();
    return MenuSend(line == 1 ? 9 : 22);
  }
  if (MenuKind == 3) {
    ViewedNumber = Entries[static_cast<size_t>(line)].Number;
    ViewedName = Trimmed(Lines[static_cast<size_t>(line)].substr(0, 16));
    return MenuSend(68, std::string(1, static_cast<char>(ViewedNumber)));
  }
  if (Variant == 4) {
    if (line == 0) {
      CloseSeaSupply();
      if (qe_CtrlBoat) OpenSeaSupply(4, {});
      else MenuSend(24);
    } else {
      MenuSend(22);
    }
    return Close();
  }
  switch (line) {
    case 0: {
      const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
      if (own && own->PetKind > 0) MenuNotice("宠物不能带上船");
      else if (qe_Role && qe_Role->selectedMercenary != 0) MenuNotice("佣兵不能带上船");
      else if (qe_Role && qe_Role->HasEscortGoods()) MenuNotice("运镖不能上船");
      else if (own && own->Horse) MenuNotice("带马不能上船");
      else MenuSend(11);
      return Close();
    }
    case 1: {
      if (!qe_Role || qe_Role->money < 200000) return MenuNotice("钱不够");
      if (qe_Role->lifeSkills[9].lifeLevel < 5) return MenuNotice("捕鱼技能不足");
      if (qe_TextInputForm)
        qe_TextInputForm->AskText("请输入船名", [](bool ok, const std::string& text) {
          if (qe_MainSelForm) qe_MainSelForm->OnShipName(ok, text);
        });
      return;
    }
    case 2:
      Close();
      return MenuSend(27);
    case 3:
      Close();
      return MenuSend(24);
    case 4:
      Close();
      if (SeaHooks().fillListForm) SeaHooks().fillListForm(255, 105, std::string());
      return;
    default: return;
  }
}

void TVor_MainSelForm::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  if (MenuKind != 3) return;
  if (ScrollBar) ScrollBar->Paint();
  MenuText(Left + 40, Top + 60, 0x07FF, 0, 200, "船名", true);
  MenuText(Left + 182, Top + 60, 0x07FF, 0, 200, "等级", true);
  MenuText(Left + 310, Top + 60, 0x07FF, 0, 200, "价钱", true);
}

void TVor_MainSelForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int hover = LineAt(manager.MouseX, manager.MouseY);
  const int x = MenuKind == 3 ? Left + 40 : Left + 135, wrap = MenuKind == 3 ? 350 : 144;
  const int top = MenuKind == 3 && ScrollBar ? ScrollBar->TopLine : 0;
  const int last = MenuKind == 3 ? std::min<int>(top + 16, static_cast<int>(Lines.size())) : static_cast<int>(Lines.size());
  for (int i = top; i < last; ++i) {
    if (i == hover) MenuText(x, LineY(i), HoverFore, HoverBack, wrap, Lines[static_cast<size_t>(i)], false);
    else MenuText(x, LineY(i), NormalColour, 0, wrap, Lines[static_cast<size_t>(i)], true);
  }
  if (Chosen >= top && Chosen < last) MenuText(x, LineY(Chosen), HoverFore, HoverBack, wrap, Lines[static_cast<size_t>(Chosen)], false);
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TVor_MainSelForm::MouseDown(uint8_t, int x, int y) { Choose(LineAt(x, y)); }

void OpenMainSelForm(int menuKind, int variant, std::string_view body) {
  if (qe_MainSelForm) {
    if (menuKind != 3) return;
    CloseMainSelForm();
  }
  qe_MainSelForm = new TVor_MainSelForm(menuKind, variant);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_MainSelForm);
  qe_MainSelForm->SetVisible(true);
  qe_MainSelForm->FillMenu(body);
}

void CloseMainSelForm() {
  if (!qe_MainSelForm) return;
  if (qe_MainSelForm->MenuKind == 3 && qe_MainSelForm->Variant == 1) MenuSend(69);
  DropGlobalWindowLater(qe_MainSelForm);
}

void FillMarketShipList(std::string_view body) {
  if (!Vor_Form) return;
  TMsgBody r(body);
  const uint8_t cls = r.U8();
  const std::string name = r.Text8();
  if (cls < 1 || cls >= ShipClassNames.size()) return MenuWarn("kind 186 sub-code 107: unknown class, message dropped");
  TVor_Form& w = *Vor_Form;
  if (w.IsOpen) w.Close();
  w.SetBounds(350, 45, 335, 436);
  w.PictureName = "seaf06";
  char title[32];
  std::snprintf(title, sizeof title, "%-14s", ShipClassNames[cls]);
  w.Title = std::string(title) + name;
  w.TitleColour = 0x07FF;
  w.TitleY = 46;
  w.Subtitle = "船上装备";
  w.SubtitleColour = 0xFFE0;
  w.SubtitleX = 48;
  w.Footnote = "耐久度";
  w.FootnoteColour = 0xFFE0;
  w.FootnoteX = 232;
  w.FootnoteY = w.SubtitleY;
  w.LineColour = 0xFFFF;
  w.TextLeft = 46;
  w.HoverHighlight = false;
  while (r.Remaining() >= 3) {
    r.U8();
    const uint8_t part = r.U8(), durability = r.U8();
    char line[64];
    std::snprintf(line, sizeof line, "%-25s%4u", qe_MainSelForm ? qe_MainSelForm->GetPartName(part).c_str() : "", durability);
    w.AddLine(line);
  }
  // The buy button checks the market's offer and asks the new name; the second button goes back to the market.
  TVor_Form* form = &w;
  w.OkButton->SetBounds(90, 390, w.OkButton->Width, w.OkButton->Height);
  w.OkButton->OnClick = [form] { ConfirmShipPurchase(*form); };
  w.CancelButton->SetBounds(200, 390, w.CancelButton->Width, w.CancelButton->Height);
  w.CancelButton->OnClick = [form] { CancelShipPurchase(*form); };
  w.Open(2);
  w.OkButton->SetVisible(true);
  w.CancelButton->SetVisible(true);
}

void MarketShipNameEntered(const std::string& name) {
  if (qe_MainSelForm && qe_MainSelForm->MenuKind == 3) qe_MainSelForm->OnBoughtShipName(true, name);
}

void MarketModalAgain() {
  if (qe_MainSelForm && qe_MenuHandler) qe_MenuHandler->SetModal(true, qe_MainSelForm);
}

bool MarketOfferStands() { return qe_MainSelForm && qe_MainSelForm->MenuKind == 3 && qe_MainSelForm->OfferStands(); }
