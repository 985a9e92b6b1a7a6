#include "windows/growth/SOV_Menu_growth_artpoints.h"

#include "core/qe_msgbody.h"
#include "windows/growth/SOV_Menu_growth_common.h"

#include <algorithm>

#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

Tsov_DrillWugon* qe_SovDrillWugon = nullptr;

const std::array<TArtPointItemType, kArtPointItemTypes> ArtPointItemTypes = {{
    {58495, "武技天书", 10000, 5, 0x0E, "使用「武技天书(满)」"},
    {63554, "武学全书", 2500000, 7, 0x5C, "使用「武学全书(满)」"},
    {63576, "武学秘本", 400000, 6, 0x5E, "使用「武学秘本(满)」"},
    {28285, "武曲周天丹(小)", 50000, 5, 0x9E, "使用「武曲周天丹(小)」"},
    {28286, "武曲周天丹(中)", 500000, 6, 0x9F, "使用「武曲周天丹(中)」"},
    {28287, "武曲周天丹(大)", 2000000, 7, 0xA0, "使用「武曲周天丹(大)」"},
    {28288, "武曲周天丹(特大)", 5000000, 7, 0xA1, "使用「武曲周天丹(特大)」"},
    {28309, "使用「究极周天丹」", 500000, 6, 0xA7, "使用「究极周天丹」"},
    {28344, "使用「独尊周天丹」", 6500, 4, 0xC4, "使用「独尊周天丹」"},
    {37849, "使用「百家武学秘本」", 2000000, 7, 0xC6, "使用「百家武学秘本」"},
    {28348, "使用「旷世内功丹」", 5000000, 7, 0xC7, "使用「旷世内功丹」"},
}};

namespace {

using namespace growth;

std::string ArtpointsArtName(int artId) { return RoleHooks().skillName ? RoleHooks().skillName(artId) : std::string(); }

struct TIdRange {
  uint16_t first, last;
};
constexpr TIdRange kBarred[] = {
    {1001, 1002}, {1008, 1008}, {1011, 1011}, {1014, 1014}, {1017, 1019}, {1027, 1029}, {1033, 1033},
    {1040, 1040}, {1046, 1046}, {1101, 1102}, {1107, 1107}, {1110, 1110}, {1112, 1112}, {1114, 1114},
    {1121, 1121}, {1201, 1201}, {1504, 1504}, {1520, 1520}, {1702, 1702}, {2202, 2202}, {2206, 2206},
    {2212, 2212}, {2300, 2308}, {2606, 2606}, {2618, 2619}, {2702, 2702}, {3008, 3008}, {3101, 3101},
    {3107, 3107}, {3402, 3402}, {3406, 3409}, {3501, 3502}, {3800, 3800}, {3827, 3827}, {3842, 3842},
    {3848, 3848}, {3858, 3858}, {3891, 3891}, {4018, 4021}, {4023, 4028}, {4031, 4031},
};
constexpr uint16_t kType9Arts[] = {1040, 1107, 1209, 1210, 1521, 1909, 2202, 2309, 2605, 2618,
                                   2620, 3205, 3308, 3607, 3800, 3843, 3869, 3874, 3898};
constexpr uint16_t kType10Arts[] = {1001, 1102, 1201, 1501, 1900, 2202, 2301, 2501,
                                    2602, 3201, 3301, 3603, 3805, 3843, 3864};

constexpr int kRowTop = 80, kRowStep = 21;

void ArtpointsQueue(const std::string& message) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(message);
}

void ArtpointsDrawAt(int font, int x, int y, const std::string& text, int lineHeight, int wrap, uint16_t back, uint16_t fore,
            int style = 0) {
  UiText().DrawText(UiBackSurface(), font, x, y, back == 0, text, lineHeight, wrap, back, fore, style);
}

// A text right-aligned to end at x (8 pixels per byte).
void DrawRight(int x, int y, const std::string& text, int wrap, uint16_t back, uint16_t fore) {
  ArtpointsDrawAt(0, x - 8 * static_cast<int>(text.size()), y, text, 20, wrap, back, fore);
}

std::string ArtpointsTrimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

bool IsSelfPracticeBarred(int artId) {
  for (const TIdRange& r : kBarred)
    if (artId >= r.first && artId <= r.last) return true;
  return false;
}

bool IsArtAllowedForItem(int itemType, int artId) {
  if (itemType == 9) return std::find(std::begin(kType9Arts), std::end(kType9Arts), artId) != std::end(kType9Arts);
  if (itemType == 10)
    return std::find(std::begin(kType10Arts), std::end(kType10Arts), artId) != std::end(kType10Arts);
  return true;
}

int ArtPointItemType(uint16_t itemCode) {
  for (int i = 0; i < kArtPointItemTypes; ++i)
    if (ArtPointItemTypes[static_cast<size_t>(i)].ItemCode == itemCode) return i;
  return -1;
}

Tsov_DrillWugon::Tsov_DrillWugon() {
  SetBounds(230, 85, 290, 300);
  SetBorderWidth(8);
  LoadFrameSet2();
  Picture = UiPictures().IndexOfPicture("add011");
  Visible = 1;
  Enabled = 1;
  CloseButton = Place(new Tqe_CloseButton(this), 337, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  UpButton = Place(new Tqe_Button(this), 344, 60, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = Place(new Tqe_Button(this), 344, Height - 32, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  ConfirmButton = Place(new Tqe_Button(this), 290, 260, 48, 20, IsSimplifiedMode(false) ? "log011s" : "log011");
  ConfirmButton->OnClick = [this] { Confirm(); };
  Thumb = Place(new Tqe_ScrollButton(this), 345, 78, 10, 10, "scr005");
  Thumb->Axis = 1;
  Thumb->SetMinPos(78);
  Thumb->SetMaxPos(Height - 50);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

Tsov_DrillWugon::~Tsov_DrillWugon() {
  if (qe_SovDrillWugon == this) qe_SovDrillWugon = nullptr;
}

void Tsov_DrillWugon::OpenForItem(int itemType) {
  if (!qe_SovDrillWugon) {
    qe_SovDrillWugon = new Tsov_DrillWugon();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SovDrillWugon);
  }
  qe_SovDrillWugon->Open(itemType);
  qe_SovDrillWugon->Fill();
}

void Tsov_DrillWugon::Open(int itemType) {
  if (itemType < 0 || itemType >= kArtPointItemTypes) return;
  Budget = ArtPointItemTypes[static_cast<size_t>(itemType)].Budget;
  ArtpointsQueue(std::string("\x31\x10", 2));
  ItemType = static_cast<uint8_t>(itemType);
}

void Tsov_DrillWugon::Fill() {
  Names.clear();
  ArtIds.clear();
  Levels.clear();
  Values.clear();
  if (qe_Role) {
    for (const Tqe_SkillEntry& s : qe_Role->skills) {
      if (s.skillId == 0 || !IsArtAllowedForItem(ItemType, s.skillId)) continue;
      Names.push_back(ArtpointsArtName(s.skillId));
      ArtIds.push_back(s.skillId);
      Levels.push_back(s.level);
      Values.push_back(s.value);
    }
  }
  ArtCount = static_cast<int>(ArtIds.size());
  VisibleRows = ArtCount < TopRow + kRows ? ArtCount : kRows;
  ShowModal();
}

void Tsov_DrillWugon::ShowModal() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void Tsov_DrillWugon::ReadLimitTable(std::span<const uint8_t> body) {
  TMsgBody r(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
  for (size_t i = 0; i < Limits.size() && r.Remaining() >= 8; ++i) {
    ArtLimitEntry& e = Limits[i];
    e.ArtId = r.U16();
    e.LevelLimit = r.U16();
    e.MaximumValue = r.U32();
  }
}

void Tsov_DrillWugon::ScrollUp() {
  if (TopRow > 0) --TopRow;
  PlaceThumb();
}

void Tsov_DrillWugon::ScrollDown() {
  if (TopRow < ArtCount - kRows) ++TopRow;
  PlaceThumb();
}

void Tsov_DrillWugon::ThumbMoved() {
  if (ArtCount <= kRows) return;
  const int span = Thumb->MaxPos - Thumb->MinPos;
  if (span <= 0) return;
  TopRow = (ArtCount - kRows) * (Thumb->Top - Thumb->MinPos) / span;
}

void Tsov_DrillWugon::PlaceThumb() {
  if (ArtCount <= kRows) {
    Thumb->Top = Thumb->MinPos;
    return;
  }
  Thumb->Top = Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * TopRow / (ArtCount - kRows);
}

int Tsov_DrillWugon::RowAt(int x, int y) const {
  for (int i = 0; i < VisibleRows; ++i) {
    const plat::Rect r{Left + 10, Top + kRowTop + kRowStep * i, Left + 282, Top + 96 + kRowStep * i};
    if (r.Contains(x, y)) {
      const int p = TopRow + i;
      return p < ArtCount ? p : -1;
    }
  }
  return -1;
}

bool Tsov_DrillWugon::FindArtLimit(uint16_t artId, uint16_t level, const ArtLimitEntry*& entry) const {
  entry = nullptr;
  for (const ArtLimitEntry& e : Limits) {
    if (e.ArtId != artId || artId == 0) continue;
    if (e.LevelLimit <= level) return false;
    entry = &e;
    return true;
  }
  return false;
}

int32_t Tsov_DrillWugon::OfferFor(int p) const {
  int64_t offer = Budget;
  const ArtLimitEntry* limit = nullptr;
  if (p < 0 || p >= ArtCount || !FindArtLimit(ArtIds[static_cast<size_t>(p)], Levels[static_cast<size_t>(p)], limit))
    return 0;
  const bool oneBelow = limit->LevelLimit == Levels[static_cast<size_t>(p)] + 1;
  // The role's own level of the art, from its skill list.
  int roleLevel = 0;
  if (qe_Role)
    for (const Tqe_SkillEntry& s : qe_Role->skills)
      if (s.skillId == ArtIds[static_cast<size_t>(p)]) {
        roleLevel = s.level;
        break;
      }
  if (oneBelow && roleLevel >= 190) {
    const int64_t room = static_cast<int64_t>(limit->MaximumValue) - Values[static_cast<size_t>(p)];
    if (ItemType == 0) offer = room / 100 + 1;
    else if (ItemType <= 8) offer = room + 1;
  }
  if (offer > Budget) offer = Budget;
  if (offer < 0) offer = 0;
  return static_cast<int32_t>(offer);
}

void Tsov_DrillWugon::MouseDown(uint8_t, int x, int y) {
  Selected = -1;
  if (qe_SceneCtrl && qe_SceneCtrl->SceneKind == 2) return Notice("战斗中不得执行本指令");
  if (qe_Role && qe_Role->status[9] > 30) return Notice("昏迷中......");
  const int p = RowAt(x, y);
  if (p < 0) return;
  Selected = p;
  const uint16_t art = ArtIds[static_cast<size_t>(p)];
  if (qe_Role && qe_Role->attribute37 == 1 && IsSelfPracticeBarred(art)) return Notice("自宫者不能再自修此武功");
  ArtShareEntry& share = Shares[static_cast<size_t>(p)];
  Budget += share.Points;
  share = ArtShareEntry{};
  if (Budget <= 0) return Notice("已无剩余点数！");
  const ArtLimitEntry* limit = nullptr;
  if (!FindArtLimit(art, Levels[static_cast<size_t>(p)], limit)) return Notice("该武功等级已达上限..");
  OfferedMaximum = OfferFor(p);
  SetVisible(false);
  if (!qe_TextInputForm) return;
  if (qe_TextInputForm->Editor)
    qe_TextInputForm->Editor->SetMaxLength(ArtPointItemTypes[ItemType].EditorLimit);
  const std::string prompt = ItemType == 0 ? "    请输入武技值    可输入点数:0.." : "    请输入熟练度    可输入点数:0..";
  qe_TextInputForm->AskNumber(prompt + std::to_string(OfferedMaximum), 0, [w = this, p](bool ok, int number) {
    if (qe_SovDrillWugon == w) w->AmountEntered(p, ok, number);
  });
}

void Tsov_DrillWugon::AmountEntered(int position, bool ok, int number) {
  if (qe_TextInputForm && qe_TextInputForm->Editor) qe_TextInputForm->Editor->SetMaxLength(16);
  SetVisible(true);
  ShowModal();
  if (number < 1 || number > OfferedMaximum) return Notice("请输入正确数量");
  if (!ok || position < 0 || position >= ArtCount || position >= kEntries) return;
  Shares[static_cast<size_t>(position)] = {ArtIds[static_cast<size_t>(position)], number};
  Budget -= number;
}

std::string Tsov_DrillWugon::BuildRequest() const {
  plat::ByteWriter w;
  w.U8(0x31).U8(ArtPointItemTypes[ItemType].SubCode);
  bool any = false;
  for (const ArtShareEntry& s : Shares) {
    if (s.ArtId == 0 || s.Points <= 0) continue;
    any = true;
    w.U16(s.ArtId);
    if (ItemType == 0) w.U16(static_cast<uint16_t>(s.Points));
    else w.U32(static_cast<uint32_t>(s.Points));
  }
  return any ? w.Take() : std::string();
}

void Tsov_DrillWugon::Confirm() {
  const std::string request = BuildRequest();
  if (request.empty()) return;
  if (Budget > 0) {
    SetVisible(false);
    if (!qe_OKCancelForm) return;
    qe_OKCancelForm->AskStr(request, ItemType == 0 ? "确定要放弃剩余武技值？" : "确定要放弃剩余熟练度？",
                            [w = this](bool ok, const std::string& r) {
                              if (qe_SovDrillWugon == w) w->Submit(ok, r);
                            });
    return;
  }
  Submit(true, request);
}

void Tsov_DrillWugon::Submit(bool ok, const std::string& request) {
  SetVisible(true);
  if (!ok) return ShowModal();
  if (RoleHooks().fightExists && RoleHooks().fightExists()) {
    Notice("战斗中不能使用");
  } else {
    Notice(ArtPointItemTypes[ItemType].UseNotice);
    ArtpointsQueue(request);
  }
  Close();
}

void Tsov_DrillWugon::Close() {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  if (qe_SovDrillWugon == this) qe_SovDrillWugon = nullptr;
  Names.clear();
  ArtIds.clear();
  Levels.clear();
  Values.clear();
  ArtCount = VisibleRows = 0;
  FreeWindowLater(this);
}

void Tsov_DrillWugon::Paint() {
  // The background picture is 380 pixels wide: its first Width - 10 columns, then its last 100.
  UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, Width - 10, Height}, true);
  UiDrawPicturePart(Picture, Left + Width - 10, Top, plat::Rect{Width - 10, 0, Width + 90, Height}, true);
  const int track = UiPictures().IndexOfPicture("scr004");
  UiDrawPicturePart(track, Left + 353, Top + 85, plat::Rect{0, 0, 10, 40}, true);
  UiDrawPicturePart(track, Left + 353, Top + 125, plat::Rect{0, 150, 10, 296}, true);
  ArtpointsDrawAt(0, Left + 10, Top + 50, "武功名称", 20, 176, 0, 0xFFE0);
  ArtpointsDrawAt(0, Left + 170, Top + 50, "等级/熟练度", 20, 96, 0, 0xFFE0);
  ArtpointsDrawAt(0, Left + 290, Top + 50, "已分配/点", 20, 176, 0, 0xFFE0);
  ArtpointsDrawAt(0, Left + 245, Top + 30, "剩余点数:" + std::to_string(Budget), 20, 200, 0, 0x07E0);
  const char* title = ArtPointItemTypes[ItemType].Title;
  if (ItemType <= 7) ArtpointsDrawAt(2, Left + 135, Top + 15, title, 20, 128, 0, 0x07FF);
  else ArtpointsDrawAt(2, Left + 23, Top + 15, title, 20, 240, 0, 0x07FF);
  ArtpointsDrawAt(0, Left + 10, Top + 270,
         ItemType == 0 ? "※请选择要将武技值增加到那一套武功" : "※请选择要将「熟练度」增加到那一套武功", 20, 300,
         0x0540, 0xFFFF);
  if (qe_MenuHandler) qe_MenuHandler->SetModal(true, this);
}

void Tsov_DrillWugon::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  for (int i = 0; i < VisibleRows; ++i) {
    const int p = TopRow + i;
    if (p < 0 || p >= ArtCount) break;
    const auto u = static_cast<size_t>(p);
    const int y = Top + kRowTop + kRowStep * i;
    const plat::Rect row{Left + 10, y, Left + 282, Top + 96 + kRowStep * i};
    const bool hover = row.Contains(manager.MouseX, manager.MouseY);
    const auto drawRow = [&](uint16_t back, uint16_t fore) {
      ArtpointsDrawAt(0, Left + 10, y, ArtpointsTrimmed(Names[u]), 20, 192, back, fore);
      DrawRight(Left + 194, y, std::to_string(Levels[u]), 40, back, fore);
      DrawRight(Left + 282, y, std::to_string(Values[u]), 88, back, fore);
    };
    if (hover) drawRow(0xF800, 0xFFE0);
    else drawRow(0, 0xFFFF);
    if (p == Selected) drawRow(0, 0xFFE0);
    if (p < kEntries && Shares[u].Points != 0)
      DrawRight(Left + 342, y, std::to_string(Shares[u].Points), 88, 0x001F, 0xFFFF);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
