#include "features/stall/Tmef_ApplyStrongBox.h"

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "features/stall/qe_stall.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_vorform.h"

#include <cstdio>

Tmef_ApplyStrongBox* qe_ApplyStrongBox = nullptr;

namespace {

constexpr size_t kEntryBytes = 7;
std::vector<TSafeBoxEntry> safeBox;
std::vector<size_t> lineEntry;  // the table index of each list line (entries with no pieces have no line)

Tqe_Button* Button(Tqe_GrBasic* parent, int x, int y, const char* picture) {
  auto* b = new Tqe_Button(parent);
  b->SetBounds(x, y, 48, 20);
  b->Picture = UiPictures().IndexOfPicture(picture);
  b->Visible = 1;
  b->Enabled = 1;
  return b;
}

void Wipe(std::string& s) {
  for (char& c : s) c = '\0';
  s.clear();
}

}  // namespace

std::string SafeBoxRequest(uint8_t mode, const std::string& code, uint16_t itemCode, uint16_t amount, uint8_t variant,
                           int count, int stock) {
  if (code.empty() || code.size() > 255) return {};
  const std::string withCode = std::string(1, static_cast<char>(code.size())) + code;
  switch (mode) {
    case 0: return std::string("\x99\x24", 2) + withCode;
    case 3: return std::string("\x99\x2C", 2) + withCode;
    case 1:
    case 2: {
      // The count is one byte: more than 255 is refused like more than the entry holds.
      if (itemCode == 0 || count < 1 || count > 255 || count > stock) return {};
      plat::ByteWriter w;
      w.U8(0x99).U8(0x26);
      std::string out = w.Str() + withCode;
      plat::ByteWriter tail;
      tail.U16(itemCode).U16(amount).U8(variant).U8(static_cast<uint8_t>(count));
      return out + tail.Str();
    }
    default: return {};
  }
}

Tmef_ApplyStrongBox::Tmef_ApplyStrongBox() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add006");
  CodeEditor = new Tqe_PasswdEditor(this);
  CodeEditor->SetBounds(43, 71, 140, 32);
  CodeEditor->SetMaxLength(10);
  CodeEditor->Picture = UiPictures().IndexOfPicture("yes003");
  CodeEditor->SetFontColor(0xFFE0);
  CodeEditor->SetBackColor(0);
  CodeEditor->OnEnter = [this](uint16_t&, uint8_t) { Confirm(); };
  const bool simplified = IsSimplifiedMode(false);
  Button(this, 45, 110, simplified ? "flw002s" : "flw002")->OnClick = [this] { Confirm(); };
  Button(this, 127, 110, simplified ? "flw003s" : "flw003")->OnClick = [] { CloseApplyStrongBox(); };
  Visible = 0;
  Enabled = 1;
}

Tmef_ApplyStrongBox::~Tmef_ApplyStrongBox() {
  if (CodeEditor) CodeEditor->Clear();
  if (qe_ApplyStrongBox == this) qe_ApplyStrongBox = nullptr;
}

void Tmef_ApplyStrongBox::Open(uint8_t mode) {
  Mode = mode;
  CodeEditor->Clear();
  ShowModalWindow(this, CodeEditor);
}

void Tmef_ApplyStrongBox::Confirm() {
  std::string code = CodeEditor->RawText;
  CodeEditor->Clear();
  uint16_t itemCode = 0, value = 0;
  uint8_t variant = 0;
  int stock = 0, count = 0;
  std::string name;
  if (Mode == 1 || Mode == 2) {
    const int i = SafeBoxStoreRow - 1;
    TChoiceHooks& h = ChoiceHooks();
    if (SafeBoxEntryOfLine(i) && h.safeBoxEntry && h.safeBoxValue && h.safeBoxEntry(i, name, stock) &&
        h.safeBoxValue(i, value, variant)) {
      itemCode = SafeBoxEntryOfLine(i)->Code;
    }
    count = Mode == 1 ? 1 : SafeBoxStoreAmount;
  }
  const std::string request = SafeBoxRequest(Mode, code, itemCode, value, variant, count, stock);
  Wipe(code);
  if (request.empty()) {
    if (Mode == 2 && count > 0) StallNotice("您没有那么多 " + name + " 请重新输入");
  } else if (qe_MsgSender) {
    qe_MsgSender->SendRaw(static_cast<uint8_t>(request[0]), request.substr(1));
    if (Mode == 1) StallNotice(StallCutText("已成功提领出:" + name, 33));
  }
  CloseApplyStrongBox();
}

void Tmef_ApplyStrongBox::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  const auto text = [&](int x, int y, const char* s, int wrap) {
    UiText().DrawText(view, 0, Left + x, Top + y, true, s, 20, wrap, 0, 0x001F, 0);
  };
  switch (Mode) {
    case 0: text(12, 14, "申请保险箱需要300万 月租费1万 每次使用还要收手续费 若要申请请输入暗码", 210); break;
    case 1:
    case 2: text(22, 36, "提领物品请输入暗码", 210); break;
    default: text(42, 18, "不续租保险箱,请输入保险箱暗码", 160); break;
  }
}

// The window manager only updates its windows: the dialog paints itself before its children.
void Tmef_ApplyStrongBox::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenApplyStrongBox(uint8_t mode) {
  if (mode > 3) return;
  if (!qe_ApplyStrongBox) {
    qe_ApplyStrongBox = new Tmef_ApplyStrongBox();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_ApplyStrongBox);
  }
  qe_ApplyStrongBox->Open(mode);
}

void CloseApplyStrongBox() {
  Tmef_ApplyStrongBox* w = qe_ApplyStrongBox;
  if (!w) return;
  qe_ApplyStrongBox = nullptr;
  w->CodeEditor->Clear();
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == w) qe_MenuHandler->SetModal(false, nullptr);
  FreeWindowLater(w);
}

void RegisterSafeBoxMessages() {
  RegisterFamily185Handler(34, [](uint8_t, const std::string&) {
    if (qe_Role && static_cast<int64_t>(qe_Role->money) >= Tmef_ApplyStrongBox::kRentMoney) return OpenApplyStrongBox(0);
    StallNotice("你的金钱不足 申请保险箱需要300万");
  });
  RegisterFamily185Handler(35, [](uint8_t, const std::string& rest) {
    TMsgBody in(rest);
    const int32_t money = in.I32();
    while (in.Remaining() >= kEntryBytes) {
      const uint16_t code = in.U16(), amount = in.U16();
      const uint8_t variant = in.U8();
      const uint16_t count = in.U16();
      if (qe_Role) qe_Role->RemoveBagItems(code, static_cast<int16_t>(amount), count, 0, variant);
    }
    if (qe_Role && money >= 0) qe_Role->money = static_cast<uint32_t>(money);
  });
  RegisterFamily185Handler(36, [](uint8_t, const std::string& rest) { HandleSafeBoxList(rest); });
  RegisterFamily185Handler(38, [](uint8_t, const std::string& rest) { HandleSafeBoxTaken(rest); });
}

std::vector<TSafeBoxEntry>& SafeBoxTable() { return safeBox; }

TSafeBoxEntry* SafeBoxEntryOfLine(int line) {
  if (line < 0 || static_cast<size_t>(line) >= lineEntry.size() || lineEntry[static_cast<size_t>(line)] >= safeBox.size())
    return nullptr;
  return &safeBox[lineEntry[static_cast<size_t>(line)]];
}

std::string SafeBoxLine(const TSafeBoxEntry& e) {
  char name[64];
  std::snprintf(name, sizeof name, "%-24s", e.Name.c_str());
  return std::string(name) + "x " + std::to_string(e.Count);
}

namespace {

void ChooseEntry(void* w, int row) { OpenSafeBoxWithdraw(*static_cast<TVor_Form*>(w), row); }
void AskEntryCount(void* w, int row) { AskSafeBoxCount(*static_cast<TVor_Form*>(w), row); }
void HoverEntry(void* w, int line) { ShowStoredItemTooltip(*static_cast<TVor_Form*>(w), line); }

}  // namespace

void HandleSafeBoxList(const std::string& body) {
  safeBox.clear();
  lineEntry.clear();
  TMsgBody in(body);
  while (in.Remaining() >= kEntryBytes) {
    TSafeBoxEntry e;
    e.Code = in.U16();
    e.Amount = in.U16();
    e.Variant = in.U8();
    e.Count = in.U16();
    const uint16_t index = ItemIndexOfCode(e.Code);
    // What was stored before a bad entry stays; the list is not shown.
    if (index > 30000) return WriteWarningLog("safe-box list: item index above 30000, rest of the list dropped");
    if (safeBox.size() >= kSafeBoxEntries)
      return WriteWarningLog("safe-box list: more than 5000 entries, rest of the list dropped");
    e.Name = StallCutText(ItemTable[index].Name, 20);
    safeBox.push_back(std::move(e));
  }
  TVor_Form* w = Vor_Form;
  if (!w) return;
  if (w->IsOpen) w->Close();
  w->SetBounds(280, 85, 382, 324);
  w->PictureName = "get003";
  w->Title = "请选择欲提领物品";
  w->TitleColour = 0x0575;
  w->BigTitle = true;
  w->TitleY = 18;
  w->LineColour = 0xFFFF;
  w->CloseOnChoose = false;
  w->OnChoose = {ChooseEntry, w};
  w->CloseOnRightChoose = false;
  w->OnRightChoose = {AskEntryCount, w};
  w->OnHover = {HoverEntry, w};
  for (size_t i = 0; i < safeBox.size() && w->Lines.size() < TVor_Form::kMaxLines; ++i) {
    if (safeBox[i].Count == 0) continue;
    w->AddLine(SafeBoxLine(safeBox[i]));
    w->RowValues.push_back(safeBox[i].Code);
    lineEntry.push_back(i);
  }
  w->TextLeft = 45;
  w->Open(2);
}

void HandleSafeBoxTaken(const std::string& body) {
  TMsgBody in(body);
  uint16_t lastCode = 0, lastCount = 0;
  bool any = false;
  while (in.Remaining() >= kEntryBytes) {
    const uint16_t code = in.U16(), amount = in.U16();
    const uint8_t variant = in.U8();
    const uint16_t count = in.U16();
    for (int i = 0; i < count && qe_Role; ++i) qe_Role->AddBagItem(code, static_cast<int16_t>(amount), 0, variant);
    lastCode = code;
    lastCount = count;
    any = true;
  }
  // Only the chosen entry, still holding the received item, loses the count.
  const int row = SafeBoxStoreRow;
  TVor_Form* w = Vor_Form;
  TSafeBoxEntry* chosen = SafeBoxEntryOfLine(row - 1);
  if (any && chosen && chosen->Code == lastCode) {
    TSafeBoxEntry& e = *chosen;
    e.Count = static_cast<uint16_t>(e.Count > lastCount ? e.Count - lastCount : 0);
    if (e.Count > 0) {
      if (w && static_cast<size_t>(row - 1) < w->Lines.size()) w->Lines[static_cast<size_t>(row - 1)] = SafeBoxLine(e);
    } else {
      e = TSafeBoxEntry{};
    }
  }
  if (w && w->IsOpen) w->Close();
}
