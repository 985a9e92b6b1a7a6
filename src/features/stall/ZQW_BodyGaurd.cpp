#include "features/stall/ZQW_BodyGaurd.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/qe_msgbody.h"
#include "features/stall/TVor_NpcTalk.h"
#include "features/stall/ZQW_PostOffice.h"
#include "features/stall/qe_stall.h"
#include "core/qe_notice.h"
#include "features/trade/qe_transfer.h"
#include "foundation/qe_itemdb.h"
#include "role/qe_enableditems.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_dialogs.h"
#include "windows/hud/qe_hud.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

ZQW_BodyGaurdHandle* qe_BodyGaurdHandle = nullptr;

namespace {


bool In(uint16_t c, uint16_t a, uint16_t b) { return c >= a && c <= b; }

ZQW_BodyGaurdHandle& Handle() {
  if (!qe_BodyGaurdHandle) qe_BodyGaurdHandle = new ZQW_BodyGaurdHandle();
  return *qe_BodyGaurdHandle;
}

constexpr int32_t kAgencyBossNpc = 39009;

// A question of the agency's boss in the talk window; the talk window hides and the chosen answer's index
// (0-based) goes on.
void AskAgencyBoss(const std::string& question, const std::vector<std::string>& answers,
                   std::function<void(int)> chosen) {
  if (!qe_TalkForm) return;
  qe_TalkForm->Clear();
  qe_TalkForm->SetNpcByNumber(kAgencyBossNpc);
  qe_TalkForm->SetSpeaker("镖局老板");
  qe_TalkForm->SetQuestion(question);
  qe_TalkForm->SetAnswers(static_cast<int>(answers.size()), answers);
  qe_TalkForm->ShowForAnswer(
      [chosen = std::move(chosen)](const void*, int index) {
        if (qe_MenuHandler && qe_TalkForm) qe_MenuHandler->QueueHide(qe_TalkForm);
        chosen(index);
      },
      nullptr);
}

// The job menu: the answers with their job kinds, then "取消", which sends nothing (and frees the handler when
// cancelFrees).
void AskJobKind(std::vector<std::pair<std::string, uint8_t>> jobs, bool cancelFrees) {
  std::vector<std::string> answers;
  for (const auto& j : jobs) answers.push_back(j.first);
  answers.push_back("取消");
  AskAgencyBoss("请问您要从事甚么类型的工作", answers, [jobs, cancelFrees](int index) {
    if (index < 0 || index >= static_cast<int>(jobs.size())) {
      if (cancelFrees) CloseEscortAgency();
      return;
    }
    const uint8_t kind = jobs[static_cast<size_t>(index)].second;
    if (qe_BodyGaurdHandle) qe_BodyGaurdHandle->JobKind = kind;
    if (qe_MsgSender) qe_MsgSender->SendEscortCode(kind);
  });
}

void ShowForm(Tqe_Form* form) {
  if (qe_VorNpcTalk) qe_VorNpcTalk->SetVisible(false);
  if (!qe_MenuHandler) return form->SetVisible(true);
  qe_MenuHandler->AddWindow(form);
  qe_MenuHandler->SetWindowVisible(form, true);
  qe_MenuHandler->SetModal(true, form);
}

}  // namespace

int64_t EscortFeePerPiece(int32_t price) {
  const int64_t p = std::max<int64_t>(0, price);
  int64_t q = p / 20;
  const int64_t r = p % 20;
  if (r > 10 || (r == 10 && q % 2 == 1)) ++q;
  return std::max<int64_t>(100, q);
}

std::vector<std::pair<uint8_t, int>> EscortConsignRuns(const std::vector<uint8_t>& bagVariants, int count) {
  std::vector<uint8_t> gathered;
  for (uint8_t v : bagVariants) {
    if (gathered.empty()) {
      gathered.push_back(v);
    } else if (v < gathered.front()) {
      gathered.insert(gathered.begin(), v);
    } else {
      gathered.insert(gathered.begin() + 1, v);
    }
  }
  std::vector<std::pair<uint8_t, int>> runs;
  for (int i = 0; i < count && i < static_cast<int>(gathered.size()); ++i) {
    const uint8_t v = gathered[static_cast<size_t>(i)];
    if (!runs.empty() && runs.back().first == v) {
      ++runs.back().second;
    } else {
      runs.emplace_back(v, 1);
    }
  }
  return runs;
}

std::string EscortReceiveLine(const std::string& itemName, const std::string& sender) {
  std::string line = itemName;
  if (line.size() < 25) line.append(25 - line.size(), ' ');
  return line + (sender.size() >= 11 ? StallCutText(sender, 10) + ".." : sender);
}

bool IsEscortWorkItem(uint16_t c) {
  return In(c, 47001, 47072) || In(c, 47085, 47138) || In(c, 47147, 47161) || c == 47163 || In(c, 51019, 51054) ||
         In(c, 51204, 51209) || In(c, 51283, 51320) || c == 51501;
}

std::string EscortFailNotice(uint16_t c) {
  if (In(c, 47001, 47036) || In(c, 47091, 47114) || c == 47163) return "代送镖局包裹失败！";
  if (In(c, 47037, 47072) || In(c, 47085, 47090) || In(c, 47115, 47138) || In(c, 47147, 47161)) return "保镖失败！";
  if (In(c, 47073, 47084) || In(c, 47139, 47146) || c == 47162) return "代送驿站信件失败！";
  if (In(c, 51019, 51054) || In(c, 51204, 51209) || In(c, 51283, 51320) || c == 51501) return "保护雇主失败！";
  return {};
}

// ---- the list windows

ZQW_BodyGaurdListForm::ZQW_BodyGaurdListForm(bool receive) : Receive(receive) {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture(receive ? "get001" : "get003");
  if (receive) {
    ListX = 40;
    ListY = 70;
    PlacePictured(new Tqe_Button(this), 357, 67, 18, 20, "Scr001")->OnClick = [this] {
      if (TopLine - kLines >= 0) TopLine -= kLines;
    };
    PlacePictured(new Tqe_Button(this), 357, 284, 18, 20, "Scr002")->OnClick = [this] {
      if (TopLine + kLines < static_cast<int>(Lines.size())) TopLine += kLines;
    };
    PlacePictured(new Tqe_Button(this), 180, 315, 50, 20, "get002")->OnClick = [this] { Take(); };
  }
  PlacePictured(new Tqe_Button(this), 378, 17, 16, 20, "cls002")->OnClick = [] { CloseEscortAgency(); };
  Visible = 0;
  Enabled = 1;
}

ZQW_BodyGaurdListForm::~ZQW_BodyGaurdListForm() {
  if (qe_BodyGaurdHandle && qe_BodyGaurdHandle->Form == this) qe_BodyGaurdHandle->Form = nullptr;
}

void ZQW_BodyGaurdListForm::SetLines(std::vector<std::string> lines) {
  if (lines.size() > kMaxLines) lines.resize(kMaxLines);
  Lines = std::move(lines);
  Marks.assign(Lines.size(), 0);
  Anchor = -1;
  TopLine = 0;
}

int ZQW_BodyGaurdListForm::LineAt(int x, int y) const {
  const int lx = x - Left - ListX, ly = y - Top - ListY;
  if (lx < 0 || lx >= 320 || ly < 0 || ly / kLineHeight >= kLines) return -1;
  const int line = TopLine + ly / kLineHeight;
  return line < static_cast<int>(Lines.size()) ? line : -1;
}

void ZQW_BodyGaurdListForm::MouseDown(uint8_t shift, int x, int y) {
  const int line = LineAt(x, y);
  if (line < 0) return;
  if (!Receive) {
    ZQW_BodyGaurdHandle* h = qe_BodyGaurdHandle;
    if (!h || line >= static_cast<int>(h->Pays.size())) return;
    if (qe_MsgSender) qe_MsgSender->SendKind43(h->JobKind, static_cast<uint32_t>(h->Pays[static_cast<size_t>(line)]));
    return CloseEscortAgency();
  }
  if ((shift & kShiftKey) && Anchor >= 0) {
    for (int i = std::min(Anchor, line); i <= std::max(Anchor, line); ++i) Marks[static_cast<size_t>(i)] = 1;
  } else if (shift & kCtrlKey) {
    Marks[static_cast<size_t>(line)] = 1;
    Anchor = line;
  } else {
    std::fill(Marks.begin(), Marks.end(), 0);
    Marks[static_cast<size_t>(line)] = 1;
    Anchor = line;
  }
}

void ZQW_BodyGaurdListForm::RightMouseDown(uint8_t, int x, int y) {
  const int line = LineAt(x, y);
  if (line < 0 || !Receive) return;
  Marks[static_cast<size_t>(line)] = 0;
  if (line == Anchor) {
    Anchor = -1;
    for (int i = static_cast<int>(Marks.size()) - 1; i >= 0 && Anchor < 0; --i)
      if (Marks[static_cast<size_t>(i)]) Anchor = i;
  }
}

void ZQW_BodyGaurdListForm::Take() {
  std::string numbers;
  for (size_t i = 0; i < Marks.size(); ++i)
    if (Marks[i]) numbers.push_back(static_cast<char>(i + 1));
  if (numbers.empty()) return;
  if (qe_MsgSender) qe_MsgSender->SendEscortReceive(numbers);
  CloseEscortAgency();
}

void ZQW_BodyGaurdListForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void ZQW_BodyGaurdListForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) {
    const int hovered = LineAt(manager.MouseX, manager.MouseY);
    for (int i = 0; i < kLines && TopLine + i < static_cast<int>(Lines.size()); ++i) {
      const int line = TopLine + i;
      const bool marked = Marks[static_cast<size_t>(line)] != 0, over = line == hovered;
      const uint16_t back = marked ? 0x001F : over ? 0xF800 : 0, fore = marked ? 0xFFE0 : over ? 0x07E0 : 0xFFFF;
      UiText().DrawText(view, 0, Left + ListX, Top + ListY + kLineHeight * i, back == 0, Lines[static_cast<size_t>(line)],
                        kLineHeight, 320, back, fore, 0);
    }
    if (Receive) {
      if (hovered >= 0)
        UiText().DrawText(view, 0, Left + 40, Top + 25, true, "多选->加按Shift或Ctrl，按右键取消", 15, 360, 0, 0xFFFF, 0);
      UiText().DrawText(view, 0, Left + 238, Top + 330, true, "镖局内已有" + std::to_string(Lines.size()) + "种物品", 15,
                        170, 0, 0xFE04, 0);
    }
  }
  UpdateChildren(manager);
}

// ---- the handle and the messages

namespace {
void DropForm(Tqe_Form* w) {
  if (!w) return;
  if (qe_MenuHandler) {
    if (qe_MenuHandler->ModalWindow == w) qe_MenuHandler->SetModal(false, nullptr);
    qe_MenuHandler->RemoveWindow(w);
  }
  FreeWindowLater(w);
}
void SetCommandBarBusy(bool on) {
  if (qe_CommandForm) qe_CommandForm->BagAllowed = on ? 1 : 0;
}
}  // namespace

ZQW_BodyGaurdHandle::~ZQW_BodyGaurdHandle() {
  Tqe_Form* list = std::exchange(Form, nullptr);
  Tqe_Form* items = std::exchange(ItemForm, nullptr);
  DropForm(list);
  DropForm(items);
  SetCommandBarBusy(true);
  if (qe_BodyGaurdHandle == this) qe_BodyGaurdHandle = nullptr;
}

void ZQW_BodyGaurdHandle::AskFee() {
  const int32_t price = Code && ItemIndexOfCode(Code) != 0 ? ItemRecordOfCode(Code).Price : 0;
  const int64_t fee = EscortFeePerPiece(price);
  if (!qe_Role || static_cast<int64_t>(qe_Role->money) < fee) return StallNotice("您的钱不够喔");
  DropForm(std::exchange(ItemForm, nullptr));
  AskAgencyBoss("总共要" + std::to_string(fee * Count) + "元" + "请问您愿意托镖吗?", {"是", "否"}, [](int index) {
    if (!qe_BodyGaurdHandle) return;
    if (index != 0 || !qe_TextInputForm) return CloseEscortAgency();
    qe_TextInputForm->AskText("请输入对方姓名", [](bool ok, const std::string& name) {
      SetCommandBarBusy(true);
      if (!qe_BodyGaurdHandle) return;
      if (!ok) return CloseEscortAgency();
      if (name.empty()) {
        StallNotice("姓名不可为空白");
        return CloseEscortAgency();
      }
      qe_BodyGaurdHandle->Consign(name);
    });
  });
}

bool ZQW_BodyGaurdHandle::FindWorkItem() {
  const Tqe_BagEntry* e = FindCarriedWorkItem({3, 5}, IsEscortWorkItem);
  if (!e) return false;
  WorkCode = e->Code();
  WorkAmount = e->amount;
  WorkVariant = e->durability;
  return true;
}

void ZQW_BodyGaurdHandle::Consign(const std::string& receiver) {
  if (qe_MsgSender)
    for (const auto& [variant, count] : EscortConsignRuns(Variants, Count))
      qe_MsgSender->SendEscortSend(receiver, Code, Amount, variant, count);
  CloseEscortAgency();
}

// ---- the consignment's item window

ZQW_BodyGaurdItemForm::ZQW_BodyGaurdItemForm() : TBagGridForm({76, 139, 79, 162, 280, 159}) {
  SetBounds(150, 30, 523, 458);
  Picture = UiPictures().IndexOfPicture(IsSimplifiedMode(false) ? "frm004s" : "frm004");
  PlacePictured(new Tqe_Button(this), 440, 65, 16, 16, "cls002")->OnClick = [] { CloseEscortAgency(); };
  Visible = 0;
  Enabled = 1;
}

ZQW_BodyGaurdItemForm::~ZQW_BodyGaurdItemForm() {
  if (qe_BodyGaurdHandle && qe_BodyGaurdHandle->ItemForm == this) qe_BodyGaurdHandle->ItemForm = nullptr;
}

bool ZQW_BodyGaurdItemForm::IconPressed(TBagGridImage* icon, bool right) {
  if (!qe_Role || icon->Kind != 0) return true;
  const int index = BagIndex(icon->Column, icon->Row);
  if (index < 0 || index >= Tqe_Role::kListSize || index >= qe_Role->listLength[static_cast<size_t>(Tab - 1)]) return true;
  EscortPieceChosen(Tab, index, right);
  return true;
}

void ZQW_BodyGaurdItemForm::Paint() { PaintDepositWindow(*this); }

void ZQW_BodyGaurdItemForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void EscortPieceChosen(int listNo, int index, bool askCount) {
  ZQW_BodyGaurdHandle* h = qe_BodyGaurdHandle;
  if (!qe_Role || !h || listNo < 1 || listNo > 4 || index < 0 || index >= Tqe_Role::kListSize) return;
  const Tqe_BagEntry& e = qe_Role->Entry(listNo, index);
  const uint16_t code = e.Code();
  if (code == 0) return;
  if (listNo == 3 && code == 40943 && qe_Role->IsPocketBeltUsed()) return StallNotice("请先卸下霹雳腰包上的东西");
  if (!CanTransferItem(code, 0)) return StallNotice("此物品不可托送");
  if (RefuseIfItemEnabled(code, static_cast<uint16_t>(e.amount), e.durability)) return;
  h->Code = code;
  h->Amount = e.amount;
  h->Variants.clear();
  if (!askCount) {
    h->Variants.push_back(e.durability);
    h->Count = 1;
    return h->AskFee();
  }
  const int length = std::min(qe_Role->listLength[static_cast<size_t>(listNo - 1)], Tqe_Role::kListSize);
  for (int i = 0; i < length; ++i) {
    const Tqe_BagEntry& o = qe_Role->Entry(listNo, i);
    if (o.Code() == code && o.amount == e.amount) h->Variants.push_back(o.durability);
  }
  // A one-byte count: never more than 255 pieces at once.
  const int most = std::min<int>(255, static_cast<int>(h->Variants.size()));
  h->Count = most;
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskNumber("请输入要托" + StallItemName(code) + "的数量" + "1-" + std::to_string(most), most,
                              [most](bool ok, int number) {
                                ZQW_BodyGaurdHandle* handle = qe_BodyGaurdHandle;
                                if (!handle) return;
                                if (!ok || number < 1) return handle->Variants.clear();
                                handle->Count = std::min(most, number);
                                handle->AskFee();
                              });
}

void CloseEscortAgency() {
  ZQW_BodyGaurdHandle* h = qe_BodyGaurdHandle;
  qe_BodyGaurdHandle = nullptr;
  delete h;
}

void AskEscortReceiveList() {
  ZQW_BodyGaurdHandle& h = Handle();
  if (h.Action == 0) h.Action = 2;
  if (qe_MsgSender) qe_MsgSender->SendEscortQuery();
}

std::string EscortValuableRefusal() {
  if (!qe_Role) return "目前没有贵重镖可供运送...";
  if (GetCombatExperience64() < 100000) return "实战经验不足100000,无法运送贵重镖";
  if (qe_Role->fame < 100) return "名声不足100,无法运送贵重镖";
  if (qe_Role->attribute68 < 100) return "江湖历练不足100,无法运送贵重镖";
  for (const int list : {3, 5})
    for (int i = 0; i < Tqe_Role::kListSize; ++i) {
      const uint16_t code = qe_Role->Entry(list, i).Code();
      if (code == 51321) return "目前没有贵重镖可供运送...";
      if (code == 50522) return {};
    }
  return {};
}

void AskEscortJobs(bool valuable) {
  if (valuable) {
    if (const std::string refusal = EscortValuableRefusal(); !refusal.empty()) return StallNotice(refusal);
  }
  ZQW_BodyGaurdHandle& h = Handle();
  if (h.Action == 0) h.Action = 3;
  if (h.FindWorkItem()) {
    StallNotice("您的身上已经有打工物品");
    if (!valuable) CloseEscortAgency();
    return;
  }
  if (valuable) return AskJobKind({{"镖局镖车", 6}, {"镖局护卫", 5}}, true);
  AskJobKind({{"镖局包裹", 2}, {"镖局镖车", 3}, {"镖局护卫", 4}}, false);
}

void HandInEscortWork() {
  ZQW_BodyGaurdHandle& h = Handle();
  if (h.Action == 0) h.Action = 4;
  if (!h.FindWorkItem()) {
    StallNotice("您的身上没有打工物品");
    return CloseEscortAgency();
  }
  if (qe_MsgSender) qe_MsgSender->SendEscortTake(h.WorkCode, static_cast<uint16_t>(h.WorkAmount), h.WorkVariant);
}

bool StartEscortConsign() {
  ZQW_BodyGaurdHandle& h = Handle();
  if (h.Action == 0) h.Action = 1;
  SetCommandBarBusy(false);
  h.Variants.clear();
  h.Count = 0;
  if (!h.ItemForm) h.ItemForm = new ZQW_BodyGaurdItemForm();
  h.ItemForm->UpdateScrollRanges();
  ShowForm(h.ItemForm);
  return true;
}

bool HandleEscortList(const std::string& body) {
  // A parcel cut short ends the list: those before it are shown.
  TMsgBody in(body);
  std::vector<std::string> lines;
  while (in.Remaining() > 0) {
    if (in.Remaining() < 1u + in.PeekU8() + 5u) {
      WriteWarningLog("kind 73: a parcel cut short was dropped");
      break;
    }
    const std::string sender = in.Text8();
    const uint16_t code = in.U16();
    in.Skip(3);
    if (lines.size() < ZQW_BodyGaurdListForm::kMaxLines) lines.push_back(EscortReceiveLine(StallItemName(code), sender));
  }
  ZQW_BodyGaurdHandle& h = Handle();
  h.Action = 2;
  if (!h.Form) h.Form = new ZQW_BodyGaurdListForm(true);
  h.Form->SetLines(std::move(lines));
  ShowForm(h.Form);
  return true;
}

bool HandleEscortAssigned(const std::string& body) {
  TMsgBody in(body);
  in.Skip(9);
  const int32_t money = in.I32();
  if (qe_Role && money >= 0) qe_Role->money = static_cast<uint32_t>(money);
  return true;
}

bool HandleEscortJobs(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub < 2 || sub > 6) return false;
  TMsgBody in(body, 1);
  ZQW_BodyGaurdHandle& h = Handle();
  h.Action = 3;
  if (h.JobKind == 0) h.JobKind = sub;
  h.Pays.clear();
  std::vector<std::string> lines;
  while (in.Remaining() >= 4 && h.Pays.size() < ZQW_BodyGaurdListForm::kMaxLines) {
    h.Pays.push_back(in.I32());
    lines.push_back(PostOfficeJobLine(h.Pays.back()));
  }
  if (!h.Form) h.Form = new ZQW_BodyGaurdListForm(false);
  h.Form->SetLines(std::move(lines));
  ShowForm(h.Form);
  return true;
}

bool HandleEscortFailed(const std::string& body) {
  TMsgBody in(body);
  while (in.Remaining() >= 6) {
    const uint16_t code = in.U16(), amount = in.U16();
    const uint8_t variant = in.U8(), count = in.U8();
    for (int i = 0; i < count && qe_Role; ++i) {
      if (qe_Role->RemoveBagItem(code, static_cast<int16_t>(amount), 0, variant) > 0) continue;
      if (qe_Role->RemoveBagItem(code, static_cast<int16_t>(amount), 20, variant) > 0) continue;
      qe_Role->RemoveBagItem(code, static_cast<int16_t>(amount), 2, variant);
    }
    if (const std::string notice = EscortFailNotice(code); !notice.empty()) {
      if (UiHooks().addNotice) {
        UiHooks().addNotice(notice, 2);
      } else {
        GameNotice(notice, 2);
      }
    }
  }
  return true;
}
