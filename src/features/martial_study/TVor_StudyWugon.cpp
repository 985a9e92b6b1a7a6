#include "features/martial_study/TVor_StudyWugon.h"

#include <algorithm>
#include <charconv>

#include "core/qe_notice.h"
#include "features/martial_study/qe_martial_study.h"
#include "features/martial_study/qe_martial_widgets.h"
#include "martial/ZQW_KF_Unit.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_ctrl_pages.h"
#include "role/qe_hudstate.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "world/qe_factions.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

TVor_StudyWugon* qe_StudyWugon = nullptr;

namespace martial_study {

uint16_t ExchangeBasic1415(uint16_t id) { return id == 8014 ? 8015 : id == 8015 ? 8014 : id; }

int StudyPointCost(int comprehension) { return std::max(2, 20 - comprehension / 2); }

bool EssencePaysPoint(int essence, int comprehension) {
  return essence - (20 - comprehension / 2) >= 0 && essence >= 2;
}

int PointsPaid(int essence, int comprehension, int asked) {
  if (asked < 0) asked = 1;
  int paid = 0;
  int copy = essence;
  while (paid < asked && EssencePaysPoint(copy, comprehension)) {
    copy -= StudyPointCost(comprehension);
    ++paid;
  }
  return paid;
}

int64_t ExperienceForLevel(int64_t level) { return level * level * level * level / 300; }

}  // namespace martial_study

namespace {

using namespace martial_study;

constexpr uint16_t kReadingId = 55555;
constexpr int32_t kReadingTeacher = 39032;

void StudyWugonSay(const std::string& text) { GameNotice(text, 0); }

void StudyWugonDrawAt(int x, int y, const std::string& text, int wrap, uint16_t back, uint16_t fore) {
  UiText().DrawText(UiBackSurface(), 0, x, y, back == 0, text, 20, wrap, back, fore, 0);
}

void StudyWugonDrawRight(int x, int y, const std::string& text, int wrap, uint16_t back, uint16_t fore) {
  StudyWugonDrawAt(x - 8 * static_cast<int>(text.size()), y, text, wrap, back, fore);
}

std::string NameOf(uint16_t id) {
  if (id == kReadingId) return "读书识字";
  std::string name = KFManager ? KFManager->GetSkillName(id) : std::string();
  if (name.empty() && RoleHooks().skillName) name = RoleHooks().skillName(id);
  return name;
}

bool IsMartialArt(uint16_t id) { return !(id >= 8001 && id <= 8015) && id != kReadingId; }

bool ArtSlotsFull() {
  return qe_Role && std::all_of(qe_Role->skills.begin(), qe_Role->skills.end(),
                                [](const Tqe_SkillEntry& e) { return e.skillId != 0; });
}

std::string StudyWugonTrimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The learning check's refusal of an offered id (never for reading).
std::string LearnRefusal(uint16_t id) {
  if (id == kReadingId || !KFManager) return std::string();
  if (qe_CommandBarState && qe_CommandBarState->LearningFromPlayer) return std::string();
  return KFManager->CheckLearn(id);
}

int OwnX() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->GetX() : 0; }
int OwnY() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->GetY() : 0; }
int SceneMap() { return qe_SceneCtrl ? qe_SceneCtrl->MapId : 0; }

}  // namespace

TVor_StudyWugon::TVor_StudyWugon() {
  SetBounds(40, 100, 735, 407);
  Picture = UiPictures().IndexOfPicture(IsSimplifiedMode(false) ? "lrn004s" : "lrn004");
  TeachPicture = UiPictures().IndexOfPicture("teach07");
  Visible = 1;
  Enabled = 1;
  LeftUp = PlacePictured(new Tqe_Button(this), 312, 154, 20, 18, "lrn001");
  LeftUp->OnClick = [this] { ScrollList(true, -1); };
  LeftDown = PlacePictured(new Tqe_Button(this), 312, 330, 20, 18, "lrn002");
  LeftDown->OnClick = [this] { ScrollList(true, 1); };
  RightUp = PlacePictured(new Tqe_Button(this), 646, 154, 20, 18, "lrn001");
  RightUp->OnClick = [this] { ScrollList(false, -1); };
  RightDown = PlacePictured(new Tqe_Button(this), 646, 330, 20, 18, "lrn002");
  RightDown->OnClick = [this] { ScrollList(false, 1); };
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 668, 45, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  for (const bool left : {true, false}) {
    Tqe_ScrollButton* thumb = PlacePictured(new Tqe_ScrollButton(this), left ? 308 : 642, 177, 20, 24, "lrn003");
    thumb->Axis = 1;
    thumb->SetMinPos(177);
    thumb->SetMaxPos(Height - 100);
    thumb->OnMove = [this, left] { ThumbMoved(left); };
    thumb->OnRelease = [this, left] { PlaceThumb(left); };
    (left ? LeftThumb : RightThumb) = thumb;
  }
  OwnX = ::OwnX();
  OwnY = ::OwnY();
  Map = SceneMap();
  LastRequestTime = CurrentTimeMs;
}

TVor_StudyWugon::~TVor_StudyWugon() {
  if (qe_StudyWugon == this) qe_StudyWugon = nullptr;
}

bool TVor_StudyWugon::OpenFor(uint8_t mode, int32_t teacherId, const std::string& masterName,
                              const std::vector<TStudyOffer>& offers) {
  if (mode == 2 && offers.empty()) {
    StudyWugonSay("未记录武功无法开启抄本");
    return false;
  }
  if (!qe_StudyWugon) {
    qe_StudyWugon = new TVor_StudyWugon();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_StudyWugon);
  }
  TVor_StudyWugon& w = *qe_StudyWugon;
  w.LeftIds.clear();
  w.LeftLevels.clear();
  w.LeftNames.clear();
  for (const TStudyOffer& o : offers) {
    const uint16_t listId = ExchangeBasic1415(o.Id);
    w.LeftIds.push_back(listId);
    w.LeftLevels.push_back(o.HighestLevel);
    w.LeftNames.push_back(o.Name.empty() ? NameOf(listId) : o.Name);
  }
  w.TeacherId = teacherId;
  w.MasterName = masterName;
  if (mode == 2) w.Mode = 2;
  if (qe_MsgSender) qe_MsgSender->SendKind24Pair(5, 2);
  w.Open(mode);
  return true;
}

bool TVor_StudyWugon::OpenForTeacher(int32_t npcId, const std::vector<TStudyOffer>& offers) {
  const std::string master = martial_study::MasterNpcName();
  if (npcId == kReadingTeacher) return OpenFor(0, npcId, master, {{kReadingId, 100, "读书识字"}});
  return OpenFor(0, npcId, master, offers);
}

void TVor_StudyWugon::FillRight() {
  RightNames.clear();
  RightIds.clear();
  RightLevels.clear();
  RightExperiences.clear();
  if (!qe_Role) return;
  const Tqe_Role& r = *qe_Role;
  for (int k = 1; k <= 15; ++k) {
    const Tqe_ArtEntry& e = r.arts[static_cast<size_t>(k - 1)];
    if (e.level == 0 && e.value == 0) continue;
    const uint16_t listId = ExchangeBasic1415(static_cast<uint16_t>(8000 + k));
    RightIds.push_back(listId);
    RightNames.push_back(NameOf(listId));
    RightLevels.push_back(e.level);
    RightExperiences.push_back(static_cast<uint32_t>(e.value));
  }
  if (r.readingProgress != 0 || r.attribute171 != 0) {
    RightIds.push_back(kReadingId);
    RightNames.push_back("读书识字");
    RightLevels.push_back(r.readingProgress);
    RightExperiences.push_back(static_cast<uint32_t>(r.attribute171));
  }
  for (const Tqe_SkillEntry& e : r.skills) {
    if (e.skillId == 0 || (e.level == 0 && e.value == 0)) continue;
    RightIds.push_back(e.skillId);
    RightNames.push_back(NameOf(e.skillId));
    RightLevels.push_back(e.level);
    RightExperiences.push_back(static_cast<uint32_t>(e.value));
  }
}

void TVor_StudyWugon::Open(int mode) {
  if (mode == 1) Mode = 1;
  FillRight();
  LeftCount = static_cast<int32_t>(LeftIds.size());
  RightCount = static_cast<int32_t>(RightIds.size());
  LeftShown = static_cast<int16_t>(LeftCount < LeftTop + kRows ? LeftCount : kRows);
  RightShown = static_cast<int16_t>(RightCount < RightTop + kRows ? RightCount : kRows);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TVor_StudyWugon::Close(bool force) {
  if (Closed) return;
  if (!force && Idle == 0 && CurrentTimeMs - LastRequestTime < kCloseWaitMs) return;
  Closed = true;
  if (qe_Role)
    qe_Role->skillCount = static_cast<uint8_t>(std::count_if(
        qe_Role->skills.begin(), qe_Role->skills.end(), [](const Tqe_SkillEntry& e) { return e.skillId != 0; }));
  RightNames.clear();
  RightIds.clear();
  RightLevels.clear();
  RightExperiences.clear();
  LeftIds.clear();
  LeftLevels.clear();
  LeftNames.clear();
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  if (qe_StudyWugon == this) qe_StudyWugon = nullptr;
  FreeWindowLater(this);
  if (qe_MsgSender) qe_MsgSender->SendKind24Pair(5, 1);
  if (qe_CommandBarState) qe_CommandBarState->LearningFromPlayer = 0;
}

bool TVor_StudyWugon::StandsAtOpenPlace() const { return ::OwnX() == OwnX && ::OwnY() == OwnY; }

int TVor_StudyWugon::IndexInRight(uint16_t listId) const {
  for (size_t i = 0; i < RightIds.size(); ++i)
    if (RightIds[i] == listId) return static_cast<int>(i);
  return -1;
}

bool TVor_StudyWugon::FastSpending() { return qe_ShortcutEffects.fastClear.active != 0; }

int32_t TVor_StudyWugon::MasterId() const {
  const int32_t master = MasterIdHook ? MasterIdHook() : 0;
  return master != 0 ? master : TeacherId;
}

void TVor_StudyWugon::SendRequest(uint16_t id, int points) {
  if (!qe_MsgSender) return;
  if (Mode == 1) {
    qe_MsgSender->SendKind9912(static_cast<uint32_t>(MasterId()), id, points);
  } else if (Mode == 2) {
    qe_MsgSender->SendKindA3(2, std::string{static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)});
  } else {
    qe_MsgSender->SendStudyWugon(TeacherId, id, points);
  }
}

int TVor_StudyWugon::LeftRowAt(int x, int y, int right) const {
  for (int i = 0; i < kRows; ++i) {
    const int top = Top + 180 + 21 * i;
    if (x >= Left + 100 && x <= Left + right && y >= top && y <= top + 20) return i;
  }
  return -1;
}

int TVor_StudyWugon::RightRowAt(int x, int y) const {
  for (int i = 0; i < kRows; ++i) {
    const int top = Top + 180 + 21 * i;
    if (x >= Left + 414 && x <= Left + 610 && y >= top && y <= top + 20) return i;
  }
  return -1;
}

void TVor_StudyWugon::ScrollList(bool left, int delta) {
  int32_t& top = left ? LeftTop : RightTop;
  const int32_t count = left ? LeftCount : RightCount;
  if (delta < 0 && top >= 1) --top;
  if (delta > 0 && top < count - kRows) ++top;
  PlaceThumb(left);
}

void TVor_StudyWugon::ThumbMoved(bool left) {
  int32_t& top = left ? LeftTop : RightTop;
  top = ThumbTopRow(*(left ? LeftThumb : RightThumb), left ? LeftCount : RightCount, kRows, top);
}

void TVor_StudyWugon::PlaceThumb(bool left) {
  martial_study::PlaceThumb(*(left ? LeftThumb : RightThumb), left ? LeftTop : RightTop,
                            left ? LeftCount : RightCount, kRows);
}

void TVor_StudyWugon::MouseDown(uint8_t shift, int x, int y) {
  (void)shift;
  if (Closed) return;
  const int l = LeftRowAt(x, y);
  const int r = RightRowAt(x, y);
  if (l >= 0 && LeftTop + l < LeftCount) {
    LeftSelection = static_cast<int16_t>(LeftTop + l);
    LeftActive = 1;
    RightActive = 0;
  } else if (r >= 0 && RightTop + r < RightCount) {
    RightSelection = static_cast<int16_t>(RightTop + r);
    RightActive = 1;
    LeftActive = 0;
  }
  // A click on a list's track above its thumb scrolls up by one, below it down by one.
  for (const bool left : {true, false}) {
    const Tqe_ScrollButton& thumb = *(left ? LeftThumb : RightThumb);
    const int thumbX = Left + thumb.Left;
    if (x < thumbX || x >= thumbX + thumb.Width || y < Top + 177 || y > Top + 325) continue;
    if (y < Top + thumb.Top) ScrollList(left, -1);
    else if (y >= Top + thumb.Top + thumb.Height) ScrollList(left, 1);
  }
  LeftArea = x >= Left + 87 && x <= Left + 300 && y >= Top + 154 && y <= Top + 347 ? 1 : 0;
}

void TVor_StudyWugon::DblClick() {
  if (Closed || !qe_Role) return;
  if (FastSpending()) return StudyWugonSay("在快速消点状态下 至少要1000点才能消");
  if (TimedStudySwitch && Mode != 2) return;
  if (!LeftArea) return;
  if (!StandsAtOpenPlace()) return Close(true);
  if (!LeftActive || LeftCount == 0 || LeftSelection < 0 || LeftSelection >= LeftCount) return;
  const auto sel = static_cast<size_t>(LeftSelection);
  const uint16_t listId = LeftIds[sel];
  if (listId != kReadingId) {
    const std::string refusal = LearnRefusal(listId);
    if (!StudyWugonTrimmed(refusal).empty()) return StudyWugonSay(refusal);
  }
  Tqe_Role& role = *qe_Role;
  if (role.studyPoints == 0) return StudyWugonSay("没有学习点数不能学");
  const int found = IndexInRight(listId);
  if (found >= 0 && Mode == 2) return StudyWugonSay("已学到该武功");
  if (found < 0 && IsMartialArt(listId) && ArtSlotsFull()) return StudyWugonSay("学习项目已满");
  if (!EssencePaysPoint(role.energy, role.attribute32)) return StudyWugonSay("精不足无法学习");
  if (found >= 0) {
    const uint16_t learned = RightLevels[static_cast<size_t>(found)];
    if (learned >= LeftLevels[sel]) return StudyWugonSay("学习的技能等级已达极限");
    if (static_cast<int64_t>(role.combatExperience) < ExperienceForLevel(learned)) return StudyWugonSay("实战经验不足");
  }
  if (CurrentTimeMs - LastRequestTime <= kRequestPaceMs) return;
  SendRequest(ExchangeBasic1415(listId), 1);
  Idle = 0;
  LastRequestTime = CurrentTimeMs;
}

void TVor_StudyWugon::RightMouseDown(uint8_t shift, int x, int y) {
  (void)shift;
  if (Closed) return;
  if (!StandsAtOpenPlace()) return Close(true);
  if (Mode == 2) return;
  const int row = LeftRowAt(x, y, 312);
  if (row < 0 || LeftTop + row >= LeftCount) return;
  LeftSelection = static_cast<int16_t>(LeftTop + row);
  LeftActive = 1;
  RightActive = 0;
  PointsCounter = 0;
  const std::string prompt = "请输入要学习'" + LeftNames[static_cast<size_t>(LeftSelection)] + "'" + "的点数";
  if (qe_TextInputForm) qe_TextInputForm->AskNumber(prompt, 0, [](bool ok, int n) {
      if (qe_StudyWugon) qe_StudyWugon->LearnPoints(ok, n);
    });
}

void TVor_StudyWugon::LearnPoints(bool ok, int points) {
  if (Closed) return;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
  if (!ok || !qe_Role || LeftSelection < 0 || LeftSelection >= LeftCount) return;
  Tqe_Role& role = *qe_Role;
  const bool fast = FastSpending();
  if (fast && points < 1000) return StudyWugonSay("在快速消点状态下 至少要1000点才能消");
  // A number that is no number, or beyond what a request carries, asks for one point.
  if (points > 65535) return StudyWugonSay("学习点数不足");
  if (points >= 0 && role.studyPoints < points) return StudyWugonSay("学习点数不足");
  const auto sel = static_cast<size_t>(LeftSelection);
  const uint16_t listId = LeftIds[sel];
  if (listId != kReadingId) {
    const std::string refusal = LearnRefusal(listId);
    if (!StudyWugonTrimmed(refusal).empty()) return StudyWugonSay(refusal);
  }
  Points = points;
  const uint16_t rate = qe_ShortcutEffects.fastClear.amount != 0 ? qe_ShortcutEffects.fastClear.amount : 250;
  FastWait = points / rate * 1000;
  const int found = IndexInRight(listId);
  if (found < 0 && IsMartialArt(listId) && ArtSlotsFull()) return StudyWugonSay("学习项目已满");
  if (!fast && !EssencePaysPoint(role.energy, role.attribute32)) return StudyWugonSay("精不足无法学习");
  if (found >= 0) {
    const uint16_t learned = RightLevels[static_cast<size_t>(found)];
    if (learned >= LeftLevels[sel]) return StudyWugonSay("学习的技能等级已达极限");
    if (static_cast<int64_t>(role.combatExperience) < ExperienceForLevel(learned)) return StudyWugonSay("实战经验不足");
  }
  if (!fast) PointsCounter = static_cast<int16_t>(PointsPaid(role.energy, role.attribute32, points));
  SkillToSend = ExchangeBasic1415(listId);
  if (fast) {
    // The request waits for the server's acceptance (RunPending); the pools are spent now.
    FastPending = 1;
    if (qe_MsgSender) qe_MsgSender->SendQueued(std::string("\x98\xAA", 2));
    role.energy = 0;
    role.spirit = 0;
    role.innerPower = 0;
    return;
  }
  if (TimedStudySwitch && Mode != 1) {
    if (points < 0) return;  // the timed study takes the typed number: none is a cancel
    if (role.energy < 200) return StudyWugonSay("精不足无法学习");
    TimedStudyStart = CurrentTimeMs;
    if (qe_Cursor) {
      qe_Cursor->SetKind(11);
      qe_Cursor->SetTargetMode(true);
    }
  } else {
    SendRequest(SkillToSend, PointsCounter);
  }
  LastRequestTime = CurrentTimeMs;
  Idle = 0;
}

void TVor_StudyWugon::RunPending() {
  if (TimedStudyStart != 0 && CurrentTimeMs - TimedStudyStart > 60000) {
    if (qe_MsgSender) qe_MsgSender->SendStudyWugon(TeacherId, SkillToSend, Points);
    if (qe_Cursor) {
      qe_Cursor->SetTargetMode(false);
      qe_Cursor->Cancel();
    }
    TimedStudyStart = 0;
    Idle = 0;
  }
  auto& fast = qe_ShortcutEffects.fastClear;
  if (fast.active && fast.start != 0 && CurrentTimeMs - fast.start > kFastSpendingLifeMs) {
    StudyWugonSay("你的快速消点状态 已经结束了");
    fast.active = 0;
    fast.start = 0;
  }
  if (!qe_CommandBarState || qe_CommandBarState->PickTime == 0) return;
  uint32_t& accepted = qe_CommandBarState->PickTime;  // the server's acceptance of the spending
  if (fast.active && CurrentTimeMs - accepted <= static_cast<uint32_t>(FastWait)) return;
  // Nothing chosen yet (an acceptance with no request of this window): only the acceptance goes.
  if (SkillToSend != 0 && qe_MsgSender) {
    const int32_t master = fast.active ? MasterId() : TeacherId;
    if (Mode == 1) qe_MsgSender->SendKind9912(static_cast<uint32_t>(master), SkillToSend, Points);
    else qe_MsgSender->SendStudyWugon(TeacherId, SkillToSend, Points);
  }
  accepted = 0;
  FastPending = 0;
  if (qe_Cursor) {
    qe_Cursor->SetTargetMode(false);
    qe_Cursor->Cancel();
  }
  LastRequestTime = CurrentTimeMs;
  Idle = 0;
}

void TVor_StudyWugon::ApplyStudyResult(const std::string& text) {
  int64_t n[5] = {};
  size_t pos = 0;
  for (int64_t& v : n) {
    const size_t at = text.find('@', pos);
    if (at == std::string::npos) return;
    const auto [ptr, ec] = std::from_chars(text.data() + pos, text.data() + at, v);
    if (ec != std::errc() || ptr != text.data() + at || v < 0 || v > 0xFFFFFFFFLL) return;
    pos = at + 1;
  }
  if (n[0] > 65535 || n[1] > 65535 || n[3] > 65535 || n[4] > 65535) return;
  const auto rawId = static_cast<uint16_t>(n[0]);
  const auto level = static_cast<uint16_t>(n[1]);
  const auto experience = static_cast<uint32_t>(n[2]);
  const uint16_t listId = ExchangeBasic1415(rawId);
  if (qe_Role) {
    qe_Role->studyPoints = static_cast<uint16_t>(n[3]);
    qe_Role->energy = static_cast<uint16_t>(n[4]);
  }
  auto storeInRole = [&](bool addNew) {
    if (!qe_Role) return;
    Tqe_Role& r = *qe_Role;
    if (rawId >= 8001 && rawId <= 8015) {
      r.arts[static_cast<size_t>(rawId - 8001)] = {level, static_cast<int32_t>(experience)};
    } else if (rawId == kReadingId) {
      r.readingProgress = level;
      r.attribute171 = static_cast<int32_t>(experience);
    } else {
      bool any = false;
      for (Tqe_SkillEntry& e : r.skills)
        if (e.skillId == rawId) {
          e.level = level;
          e.value = static_cast<int32_t>(experience);
          any = true;
        }
      if (!any && addNew)
        for (Tqe_SkillEntry& e : r.skills)
          if (e.skillId == 0) {
            e.skillId = rawId;
            e.level = level;
            e.value = static_cast<int32_t>(experience);
            break;
          }
    }
  };
  const int e = IndexInRight(listId);
  if (e < 0) {
    std::string name;
    for (size_t i = 0; i < LeftIds.size(); ++i)
      if (LeftIds[i] == listId) name = LeftNames[i];
    if (name.empty()) name = NameOf(listId);
    RightNames.push_back(name);
    RightIds.push_back(listId);
    RightLevels.push_back(level);
    RightExperiences.push_back(experience);
    storeInRole(true);
    RightCount = static_cast<int32_t>(RightIds.size());
    RightTop = RightCount > kRows ? RightCount - kRows : 0;
  } else {
    RightSelection = static_cast<int16_t>(e);
    RightLevels[static_cast<size_t>(e)] = level;
    RightExperiences[static_cast<size_t>(e)] = experience;
    storeInRole(false);
    RightTop = e >= kRows ? e - 7 : 0;
  }
  RightShown = static_cast<int16_t>(RightCount < RightTop + 7 ? RightCount : kRows);
  PlaceThumb(false);
  Idle = 1;
}

void TVor_StudyWugon::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicture(TeachPicture, Left + 363, Top + 147, true);
  if (!qe_Role) return;
  const Tqe_Role& r = *qe_Role;
  StudyWugonDrawRight(Left + 245, Top + 114, std::to_string(r.studyPoints), 64, 0, 0x0841);
  const int64_t pools[3][2] = {{r.energy, r.energyMax}, {r.qi, r.qiMax}, {r.spirit, r.spiritMax}};
  const int ys[3] = {56, 89, 122};
  for (int i = 0; i < 3; ++i) {
    StudyWugonDrawAt(Left + 552, Top + ys[i], std::to_string(pools[i][0]), 40, 0, 0x0841);
    StudyWugonDrawAt(Left + 592, Top + ys[i], "/" + std::to_string(pools[i][1]), 64, 0, 0x0841);
  }
  if (qe_FactionManager) SectName = qe_FactionManager->NameOf(static_cast<int16_t>(r.GetSectId()));
  StudyWugonDrawAt(Left + 157, Top + 70, SectName, 160, 0, 0x0841);
  StudyWugonDrawAt(Left + 342, Top + 70, MasterName, 160, 0, 0x0841);
}

void TVor_StudyWugon::Update(Tqe_MenuHandler& manager) {
  if (!Visible || Closed) return;
  if (::OwnX() != OwnX || ::OwnY() != OwnY || SceneMap() != Map) {
    Idle = 1;
    Close(true);
    return;
  }
  Paint();
  StudyWugonDrawAt(Left + 250, Top + 155, "等级", 40, 0, 0xFFE0);
  StudyWugonDrawAt(Left + 493, Top + 155, "等级", 40, 0, 0xFFE0);
  StudyWugonDrawAt(Left + 581, Top + 155, "熟练度", 56, 0, 0xFFE0);
  const int mx = manager.MouseX, my = manager.MouseY;
  for (int i = 0; i < kRows; ++i) {
    const int y = Top + 180 + 21 * i;
    const int p = LeftTop + i;
    if (p >= LeftCount) break;
    const auto u = static_cast<size_t>(p);
    const bool hover = mx >= Left + 92 && mx <= Left + 278 && my >= y && my < y + 20;
    auto row = [&](uint16_t back, uint16_t fore) {
      StudyWugonDrawAt(Left + 92, y, LeftNames[u], 152, back, fore);
      StudyWugonDrawRight(Left + 280, y, std::to_string(LeftLevels[u]), 40, back, fore);
    };
    hover ? row(0xF800, 0x07E0) : row(0, 0xFFFF);
    if (p == LeftSelection) row(0, 0xFFE0);
  }
  for (int i = 0; i < kRows; ++i) {
    const int y = Top + 180 + 21 * i;
    const int p = RightTop + i;
    if (p >= RightCount) break;
    const auto u = static_cast<size_t>(p);
    const bool hover = mx >= Left + 406 && mx <= Left + 605 && my >= y && my < y + 20;
    auto row = [&](uint16_t back, uint16_t fore) {
      StudyWugonDrawAt(Left + 374, y, RightNames[u], 112, back, fore);
      StudyWugonDrawRight(Left + 524, y, std::to_string(RightLevels[u]), 40, back, fore);
      StudyWugonDrawRight(Left + 629, y, std::to_string(RightExperiences[u]), 88, back, fore);
    };
    hover ? row(0xF800, 0x07E0) : row(0, 0xFFFF);
    if (p == RightSelection) row(0, 0xFFE0);
  }
  RunPending();
  if (ScreenRect().Contains(mx, my)) manager.SetHover(this);
  UpdateChildren(manager);
}
