#include "features/companions/qe_jailform.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "foundation/qe_consts.h"
#include "core/qe_notice.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

Tzu_PureListForm* qe_JailListForm = nullptr;

namespace {

constexpr int kThumbMin = 78;

void JailWarn(uint8_t subCode, const char* what) {
  WriteWarningLog("kind 175 sub-code " + std::to_string(subCode) + ": " + what + ", message dropped");
}

// Plain glyphs, 8 pixels a byte. A row's name (at most 16 bytes) fills the 128 pixels of its column and its
// release time (15 bytes) the 120 of the next, which ends clear of the scroll buttons' column (from 268 on).
constexpr int kNameX = 10, kTimeX = 140, kNameWidth = 128, kTimeWidth = 120;

void JailText(int x, int y, uint16_t colour, int wrap, const std::string& text, int back = 0, bool transparent = true) {
  if (qe_Chinese) qe_Chinese->DrawText(x, y, 0, colour, back, wrap, 20, text, UiBackSurface(), transparent);
}

std::string KnownPlayerName(int32_t id) {
  if (!qe_PlayerManager) return {};
  const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id));
  return p ? p->name : std::string();
}

int32_t OwnId() { return qe_Role ? qe_Role->ownId : 0; }

// Month or day: decimal with one leading blank below 10.
std::string TwoColumns(int v) { return (v < 10 ? " " : "") + std::to_string(v); }

}  // namespace

Tzu_PureListForm::Tzu_PureListForm(const std::string& title) : Title(title) {
  SetBounds(290, 85, 260, 300);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add011");
  PlacePictured(new Tqe_CloseButton(this), 253, 5, 16, 16, "cls002");
  UpButton = PlacePictured(new Tqe_Button(this), 260, 60, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = PlacePictured(new Tqe_Button(this), 260, Height - 32, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = PlacePictured(new Tqe_ScrollButton(this), 261, kThumbMin, 10, 10, "scr005");
  Thumb->Axis = 1;
  Thumb->SetMinPos(kThumbMin);
  Thumb->SetMaxPos(Height - 50);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  SetVisible(false);
}

Tzu_PureListForm::~Tzu_PureListForm() {
  if (qe_JailListForm == this) qe_JailListForm = nullptr;
}

int32_t Tzu_PureListForm::JailOfTown(int townCode) {
  static const int16_t table[][2] = {{10, 2446}, {11, 2505}, {12, 4103}, {13, 1520}, {14, 6203}, {15, 2206}, {16, 4505},
                                     {19, 2106}, {20, 3504}, {21, 10333}, {22, 6121}, {23, 4306}, {24, 3406}, {25, 4385},
                                     {26, 5202}, {27, 6122}, {32, 3102}, {33, 1206}, {35, 3207}, {36, 5102}};
  for (const auto& row : table)
    if (row[0] == townCode) return row[1];
  if (townCode == 17 || townCode == 18 || (townCode >= 28 && townCode <= 31) || townCode == 34 || townCode == 37 ||
      (townCode >= 52 && townCode <= 55))
    return -1;
  return 0;
}

std::string Tzu_PureListForm::FormatReleaseTime(uint32_t ticks) {
  const uint32_t r = ticks % 34560;
  const uint32_t inMonth = r % 2880, q = inMonth % 96;
  return TwoColumns(static_cast<int>(r / 2880 + 1)) + "月" + TwoColumns(static_cast<int>(inMonth / 96 + 1)) + "日" +
         DoubleHourNames[static_cast<size_t>(q / 8)] + "时" + std::to_string(q % 8) + "刻";
}

void Tzu_PureListForm::ShowList(uint8_t mode) {
  Mode = mode;
  if (mode == 0 || mode == 2) {
    Names.clear();
    Times.clear();
    for (const TJailRecord& r : Records) {
      Names.push_back(r.Name);
      Times.push_back(FormatReleaseTime(r.ReleaseTime));
    }
    RowCount = static_cast<int32_t>(Names.size());
    VisibleRows = kVisibleRows;
  }
  DrawnRows = std::min(RowCount, kVisibleRows);
  Scroll = std::clamp(Scroll, 0, std::max(0, RowCount - kVisibleRows));
  if (Selected >= RowCount) Selected = -1;
  PlaceThumb();
  ShowModalWindow(this);
}

void Tzu_PureListForm::ScrollUp() {
  if (Scroll >= 1) --Scroll;
  PlaceThumb();
}

void Tzu_PureListForm::ScrollDown() {
  if (Scroll < RowCount - kVisibleRows) ++Scroll;
  PlaceThumb();
}

void Tzu_PureListForm::ThumbMoved() {
  if (RowCount <= kVisibleRows || Thumb->MaxPos <= Thumb->MinPos) return;
  Scroll = (Thumb->Top - Thumb->MinPos) * (RowCount - kVisibleRows) / (Thumb->MaxPos - Thumb->MinPos);
}

void Tzu_PureListForm::PlaceThumb() {
  if (RowCount <= kVisibleRows) Thumb->Top = Thumb->MinPos;
  else Thumb->Top = Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * Scroll / (RowCount - kVisibleRows);
}

int Tzu_PureListForm::RowAt(int x, int y) const {
  for (int i = 0; i < DrawnRows; ++i)
    if (x >= Left + 10 && x < Left + 224 && y >= Top + 80 + 21 * i && y < Top + 96 + 21 * i) return i;
  return -1;
}

void Tzu_PureListForm::MouseDown(uint8_t, int x, int y) {
  const int px = qe_MenuHandler ? qe_MenuHandler->MouseX : x;
  const int py = qe_MenuHandler ? qe_MenuHandler->MouseY : y;
  const int row = RowAt(px, py);
  if (row < 0 || Scroll + row >= static_cast<int>(Records.size())) return;
  Selected = Scroll + row;
  if (Mode != 0 || !qe_OKCancelForm) return;
  // The answer binds the row asked about, whatever the list shows by then.
  const TJailRecord asked = Records[static_cast<size_t>(Selected)];
  const uint32_t jail = JailMap;
  qe_OKCancelForm->Ask(0, "是否花费十万银两救出" + asked.Name, [asked, jail](bool ok, int) {
    if (!ok) return;
    if (qe_JailListForm) {
      if (qe_JailListForm->Mode != 0) return;
      qe_JailListForm->AskedName = asked.Name;
    }
    if (qe_MsgSender) qe_MsgSender->SendKind8B02(static_cast<int>(jail & 0xFFFF), static_cast<uint32_t>(asked.Id));
  });
}

void Tzu_PureListForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  const int track = UiPictures().IndexOfPicture("scr004");
  UiDrawPicturePart(track, Left + 270, Top + 85, plat::Rect{0, 0, 10, 100}, false);
  UiDrawPicturePart(track, Left + 270, Top + 125, plat::Rect{0, 150, 10, 300}, false);
  if (qe_Chinese)
    qe_Chinese->DrawTextLarge(Left + (Width - 10 * static_cast<int>(Title.size())) / 2, Top + 15, 1, 0x07FF, 0, Width, 20,
                              Title, UiBackSurface(), true);
  if (Mode == 0) JailText(Left + 38, Top + 43, 0x07E0, 220, "救人请点选下列狱中玩家姓名");
  if (Mode == 0 || Mode == 2) {
    JailText(Left + 42, Top + 63, 0xFFE0, 80, "玩家姓名");
    JailText(Left + 177, Top + 63, 0xFFE0, 80, "出狱时间");
  }
}

void Tzu_PureListForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int hover = RowAt(manager.MouseX, manager.MouseY);
  const auto drawRow = [&](int i, uint16_t colour, int back, bool transparent) {
    const auto index = static_cast<size_t>(Scroll + i);
    if (index >= Names.size() || index >= Times.size()) return;
    const int y = Top + 80 + 21 * i;
    JailText(Left + kNameX, y, colour, kNameWidth, Names[index], back, transparent);
    JailText(Left + kTimeX, y, colour, kTimeWidth, Times[index], back, transparent);
  };
  const int32_t own = OwnId();
  for (int i = 0; i < DrawnRows; ++i) {
    const auto index = static_cast<size_t>(Scroll + i);
    // The row under the pointer lights as a whole: both texts yellow on the list's ground (an opaque draw would
    // box each text apart).
    if (i == hover) drawRow(i, 0xFFE0, 0, true);
    else if (Mode == 2 && index < Records.size() && own != 0 && Records[index].Id == own) drawRow(i, 0xFFFF, 0xF800, false);
    else drawRow(i, 0xFFFF, 0, true);
  }
  if (Selected >= Scroll && Selected < Scroll + DrawnRows) drawRow(Selected - Scroll, 0xFFE0, 0, true);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

Tzu_PureListForm& JailListForm() {
  if (!qe_JailListForm) {
    qe_JailListForm = new Tzu_PureListForm("狱中玩家名单");
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_JailListForm);
  }
  return *qe_JailListForm;
}

namespace {

void ReadJailList(TMsgBody& in) {
  // A body without its 2-byte head is an empty list.
  const size_t entries = in.Remaining() >= 2 ? (in.Skip(2), in.Remaining() / 8) : 0;
  Tzu_PureListForm& form = JailListForm();
  if (entries == 0) {
    if (qe_MenuHandler) {
      qe_MenuHandler->SetModal(false, &form);
      qe_MenuHandler->QueueHide(&form);
    } else {
      form.SetVisible(false);
    }
    GameNotice("目前无任何人在监狱里...", 0);
    return;
  }
  form.Records.clear();
  form.Records.reserve(entries);
  for (size_t i = 0; i < entries; ++i) {
    TJailRecord r;
    r.Id = in.I32();
    const int32_t value = in.I32();
    if (value < 0) {
      JailWarn(1, "negative release time");
      break;
    }
    r.ReleaseTime = static_cast<uint32_t>(value);
    r.Name = CutGbkText(KnownPlayerName(r.Id), 16);
    form.Records.push_back(std::move(r));
  }
  form.ShowList(form.Mode);
}

void RescueResult(TMsgBody& in) {
  in.Skip(2);
  const int32_t id = in.I32();
  const uint8_t result = in.U8();
  std::string name = KnownPlayerName(id);
  if (name.empty() && qe_JailListForm) name = qe_JailListForm->AskedName;
  std::string text;
  if (result == 1) text = "救人成功_" + name + "已被传送至" + "狱卒" + "处(游戏记录点)";
  else if (result == 2) text = "银两不足，救人失败！";
  else if (result == 3) text = name + "不在线上" + "，" + "救人" + "失败" + "！";
  GameNotice(text, 0);
  if (qe_MsgSender) qe_MsgSender->SendKind8BSub01(static_cast<int>((qe_JailListForm ? qe_JailListForm->JailMap : 0) & 0xFFFF));
}

void MessageText(const std::string& text) {
  if (qe_MessageForm) qe_MessageForm->ShowText(text);
  else GameNotice(text, 0);
}

}  // namespace

bool HandleJailMessage(const std::string& body) {
  if (body.empty()) return false;
  const auto sub = static_cast<uint8_t>(body[0]);
  TMsgBody in(body, 1);
  switch (sub) {
    case 1: ReadJailList(in); return true;
    case 2: RescueResult(in); return true;
    case 3: {
      in.Skip(4);
      const uint8_t answer = in.U8();
      // A yes: the fight against the man the command window's capture targets.
      if (answer == 1) {
        if (qe_CommandForm) qe_CommandForm->StartCaptureFight();
        return true;
      }
      if (!qe_PlayerManager) return true;
      const Tqe_Player* own = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(OwnId()));
      if (!own || own->sectId < 10) return true;
      if (own->sectId > 41) return JailWarn(sub, "unknown sect"), true;
      MessageText("该玩家非" + own->GetSectName() + "公敌");
      return true;
    }
    case 4: {
      const int32_t id = in.I32();
      MessageText("你被" + KnownPlayerName(id) + "搭救出来了" + "，" + "好好谢谢他吧" + "。");
      return true;
    }
    case 5: {
      const int32_t id = in.I32();
      const uint8_t body5 = in.U8(), head = in.U8();
      if (qe_Mans) {
        if (Tqe_Man* man = qe_Mans->GetMan(qe_Mans->IndexOfId(id))) {
          man->SetBodyKind(body5);
          man->SetHeadKind(head);
        }
      }
      if (qe_Role && id == OwnId()) {
        qe_Role->headLook = head;
        qe_Role->bodyLook = body5;
      }
      return true;
    }
    default: return false;
  }
}

void FreeJailWindows() {
  if (!qe_JailListForm) return;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, qe_JailListForm);
    qe_MenuHandler->RemoveWindow(qe_JailListForm);
  }
  delete qe_JailListForm;
  qe_JailListForm = nullptr;
}
