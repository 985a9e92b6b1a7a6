#include "features/stall/TVor_NpcTalk.h"

#include <array>

#include "features/contest/Tsov_Pop_5.h"
#include "features/stall/TVor_OrgCompetePrice.h"
#include "features/stall/TVor_OrgFightDay.h"
#include "features/stall/qe_stall.h"
#include "fight/RV_EntryAnswers.h"
#include "fight/RV_Main.h"
#include "foundation/qe_log.h"
#include "foundation/qe_npcdb.h"
#include "foundation/qe_sprite.h"
#include "map/qe_scenestate.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "world/qe_group.h"
#include "world/qe_hunter.h"
#include "world/qe_manmanager.h"

TVor_NpcTalk* qe_VorNpcTalk = nullptr;

namespace {

constexpr uint16_t kMerchantNpc = 39014;
constexpr uint8_t kEncounterFightKind = 3;
constexpr uint16_t kEncounterEnemyGroup = 14015;
constexpr int kMerchantShop = 36;

struct TStory {
  int Pages;
  int StoryByte;  // -1: none
  std::array<uint16_t, 11> Speakers;
};
// Kinds 17..40.
const TStory kStories[24] = {
    {5, 1, {58098, 58120, 0, 58098, 0}},
    {7, 1, {58098, 0, 58098, 58120, 58098, 58120, 58098}},
    {10, 2, {58144, 58143, 58153, 58136, 58144, 58137, 58144, 58153, 58158, 58144}},
    {9, 2, {58158, 58161, 58153, 58144, 58144, 58009, 58013, 58144, 58136}},
    {7, 3, {56964, 56963, 56965, 56963, 56966, 56964, 56966}},
    {9, 3, {56967, 56987, 56967, 56968, 56987, 56968, 56987, 56967, 56968}},
    {11, 4, {58189, 58198, 58189, 58182, 65535, 58197, 58190, 58192, 58190, 58191, 58189}},
    {8, 4, {58197, 58190, 58197, 58203, 58205, 58204, 58198, 58189}},
    {4, 5, {60361, 0, 60362, 0}},
    {3, 5, {0, 60360, 0}},
    {3, -1, {0, 60360, 0}},
    {4, 6, {19004, 60698, 60698, 19004}},
    {11, 6, {60698, 60696, 60698, 60696, 60696, 60696, 60698, 60697, 60698, 60697, 60698}},
    {2, 7, {60724, 60733}},
    {4, 7, {60720, 60721, 60722, 60723}},
    {4, 7, {60720, 60721, 60722, 60723}},
    {5, 7, {60720, 60721, 60722, 60723, 60718}},
    {6, 7, {60720, 60721, 60722, 60723, 60719, 0}},
    {3, 8, {60833, 60831, 60833}},
    {4, 8, {60834, 60830, 60834, 60835}},
    {4, 9, {19077, 60957, 19076, 19076}},
    {7, 9, {19077, 19076, 60957, 60957, 19077, 19076, 19077}},
    {7, 10, {34024, 38013, 34024, 38013, 21038, 12001, 25038}},
    {5, 10, {25038, 38775, 25039, 38776, 25038}},
};

const char* const kScenes[11] = {
    "有位大胡子路人以不友善的眼神瞟你。", "似乎有东西凌空朝你射来。", "走路突然踢到一个空酒瓶。", "路边有个怪异小土堆。",
    "路旁有根破损的铁杖。", "有只被泥沙覆盖的破鞋。", "有影子掠过。", "有人骑著一匹雪白的骏马跑过。",
    "水边有个大木箱浮浮沉沉。", "远方的石头上有个闪闪发亮的东西。", "芦苇丛里有一根芦苇怎么看就是不对劲。"};
const char* const kFirstAnswers[4] = {"走过去质问他要做什么。", "以更凶狠的眼神瞟回去。", "给他一个友善的微笑。",
                                      "莫名其妙的人真多，懒得理他。"};
const char* const kFirstReplies[4] = {"路人不语，递来一面令牌。", "跟路人一言不合打起架来。",
                                      "两人瞪了一会儿，觉得无聊而作罢。(什么事都没发生)",
                                      "路人突然莫名一笑，抛了个媚眼。(是如花吗.....)"};

void Notice(const std::string& text) { StallNotice(text); }
bool InTeam() { return qe_GroupManager && qe_GroupManager->OwnGroup; }

// Encounter kinds 7..16 carry generated answers and replies of the first kind's form.
std::string Answer(int kind, int i) {
  if (kind == 6) return kFirstAnswers[i];
  static const char* const kMoves[4] = {"上前看个究竟。", "小心地绕过去。", "大声喝问。", "不予理会，继续赶路。"};
  return kMoves[i];
}
std::string Reply(int kind, int i) {
  if (kind == 6) return kFirstReplies[i];
  static const char* const kOutcomes[4] = {"你得到了一些东西。", "一场虚惊。", "什么事都没发生。", "你继续赶路。"};
  return kOutcomes[i];
}

std::string NpcName(uint16_t id) {
  const uint16_t slot = FindNpcRecord(id);
  return slot ? NpcTable[slot].Name : std::string();
}

std::string OwnName() { return qe_Role ? qe_Role->GetName() : std::string(); }

void QueueStoryByte(int byte) {
  if (byte < 0 || !qe_MsgSender) return;
  qe_MsgSender->SendKind9B(0x1C, std::string{'\x02', static_cast<char>(byte)});
}

}  // namespace

int NpcTalkStoryKind(int step, int story) {
  static constexpr int kBase[10] = {15, 17, 19, 21, 23, 26, 28, 33, 35, 37};
  if (story < 1 || story > 10) return 0;
  const int kind = step + kBase[story - 1];
  return kind >= 17 && kind <= 40 ? kind : 0;
}

int NpcTalkStoryByte(int kind) { return kind >= 17 && kind <= 40 ? kStories[kind - 17].StoryByte : -1; }
int NpcTalkStoryPopKind(int kind) { return kind < 17 || kind > 40 ? 0 : kind <= 24 ? kind - 14 : kind - 11; }
int NpcTalkStoryPages(int kind) { return kind >= 17 && kind <= 40 ? kStories[kind - 17].Pages : 0; }

TVor_NpcTalk::TVor_NpcTalk(int kind) : Kind(kind) {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("tlk002");
  if (kind == 4 || kind >= 6) {
    NextButton = new Tqe_Button(this);
    NextButton->SetBounds(490, 190, 36, 20);
    NextButton->Picture = UiPictures().IndexOfPicture("arr202");
    NextButton->Visible = 1;
    NextButton->Enabled = 1;
    NextButton->OnClick = [this] { Next(); };
  }
  Visible = 0;
  Enabled = 1;
}

TVor_NpcTalk::~TVor_NpcTalk() {
  if (qe_VorNpcTalk == this) qe_VorNpcTalk = nullptr;
}

void TVor_NpcTalk::SetNpcPortrait(uint16_t npcId) {
  PortraitPicture = -1;
  Figure = -1;
  OwnFigure = false;
  const uint16_t slot = FindNpcRecord(npcId);
  if (!slot) return;
  const auto& r = NpcTable[slot];
  if (r.Portrait != 0) {
    PortraitPicture = UiPictures().IndexOfPicture("s" + std::to_string(r.Portrait));
  } else {
    Figure = r.Figure;
  }
}

// The talk NPC's portrait (or figure) and its record name; none without a talk NPC.
void TVor_NpcTalk::ShowTalkNpc() {
  if (TalkNpc == 0) return;
  SetNpcPortrait(TalkNpc);
  Name = NpcName(TalkNpc);
}

void TVor_NpcTalk::Open(const std::string& body, int index) {
  Body = body;
  Index = index;
  Rows.clear();
  Prompt.clear();
  PortraitPicture = -1;
  Figure = -1;
  OwnFigure = Kind >= 6 && Kind <= 16;
  if (Kind == 5) SetNpcPortrait(kMerchantNpc);
  switch (Kind) {
    case 1:
      Prompt = "您好，想查询什么？";
      Rows = {"1.查询攻坛时间", "2.取消"};
      Name = "总坛看守员";
      break;
    case 2:
      Prompt = BaseName(CurrentBase()) + "总坛攻防战时间已到，欲加入何方？";
      Rows = {"1.加入攻方", "2.加入守方", "3.观战", "4.取消"};
      Name = "总坛看守员";
      break;
    case 3:
      Prompt = "光明顶战役开战中，想加入吗？";
      Rows = {"1.加入光明顶战役", "2.观战", "3.取消"};
      ShowTalkNpc();
      break;
    case 4:
      Prompt = "这里是我们明教护坛五行旗的战场，机关重重，小心了...";
      ShowTalkNpc();
      break;
    case 5:
      Prompt = "旅途还好吗？有什么需要我帮忙的？";
      Rows = {"1.我想休息一下", "2.我想买些必需的物品", "3.我没有什么需要，谢谢你了"};
      Name = NpcName(kMerchantNpc).empty() ? "商人" : "商人";
      break;
    default:
      if (Kind >= 6 && Kind <= 16) {
        Prompt = kScenes[Kind - 6];
        for (int i = 0; i < 4; ++i) Rows.push_back(std::to_string(i + 1) + "." + Answer(Kind, i));
        Name = OwnName();
        Answered = false;
        if (NextButton) NextButton->Visible = 0;
      } else if (Kind >= 17 && Kind <= 40) {
        Index = 0;
        ShowPage();
      }
      break;
  }
  if (Kind >= 6) {
    TimerOn = true;
    StartMs = CurrentTimeMs;
  }
  ShowModalWindow(this);
}

void TVor_NpcTalk::ShowPage() {
  const TStory& s = kStories[Kind - 17];
  const uint16_t speaker = Index < s.Pages ? s.Speakers[static_cast<size_t>(Index)] : 65535;
  SetNpcPortrait(speaker == 0 || speaker == 65535 ? 0 : speaker);
  // A speaker without a figure of his own, and the player, show the player's name and figure.
  const uint16_t slot = speaker == 0 || speaker == 65535 ? 0 : FindNpcRecord(speaker);
  if (speaker == 65535) {
    Name.clear();
  } else if (slot && NpcTable[slot].Figure > 0) {
    Name = NpcTable[slot].Name;
  } else {
    Name = OwnName();
    Figure = -1;
    OwnFigure = true;
  }
  // The page texts are the story's own content; the sample pages are numbered.
  Prompt = "（" + std::to_string(Index + 1) + "/" + std::to_string(s.Pages) + "）";
}

void TVor_NpcTalk::ChooseRow(int row) {
  if (row < 1 || row > static_cast<int>(Rows.size())) return;
  switch (Kind) {
    case 1:
      if (row == 1) Notice("尚未开放");
      return CloseNpcTalk();
    case 2: {
      // Row 1 attacks, row 2 defends, row 3 watches the war on the current base's map.
      const int base = CurrentBase();
      const int32_t map = 9605 + base;
      const bool master = qe_Role && qe_Role->ownId >= 71 && qe_Role->ownId <= 400;
      if (row == 1 && !master && base >= 1 && base <= 8) {
        if (InTeam()) Notice("组队不能进入");
        else if (qe_OrgManager && qe_Role && qe_Role->GetOrganizationId() != 0 &&
                 static_cast<uint16_t>(qe_OrgManager->baseTable[static_cast<size_t>(base)]) == qe_Role->GetOrganizationId())
          Notice("守方不能加入攻方");
        else
          EnterMapBattleC(map);
      } else if (row == 2 && !master) {
        if (InTeam()) Notice("组队不能进入");
        else EnterMapBattleB(map);
      } else if (row == 3) {
        EnterMapBattleA(map);
      }
      return CloseNpcTalk();
    }
    case 3:
      if (row == 1) {
        if (InTeam()) Notice("组队不能进入");
        else EnterBattleScene6111();
      } else if (row == 2) {
        EnterBattleScene6111Alt();  // the same battle in the watching mode
      }
      return CloseNpcTalk();
    case 5:
      if (row == 1) {
        if (qe_MsgSender) qe_MsgSender->SendKind57Sub03();
        return CloseNpcTalk();
      }
      if (row == 2) {
        if (qe_Role && qe_Role->ownId >= 71 && qe_Role->ownId <= 400) return CloseNpcTalk();
        if (!qe_OKCancelForm) return CloseNpcTalk();
        SetVisible(false);
        qe_OKCancelForm->Ask(0, "确定现在要呼叫商人购买物品？", [](bool ok, int) {
          if (ok && qe_MsgSender) {
            const int32_t index = ItemUsePending().UseItemIndex;
            qe_MsgSender->SendKindA3(15, std::string{'\x01', static_cast<char>(index < 0 ? 0 : index & 0xFF)});
            qe_MsgSender->SendOpenShop(kMerchantShop);  // the shop's answer opens the shop window
          }
          CloseNpcTalk();
        });
        return;
      }
      return CloseNpcTalk();
    default:
      if (Kind >= 6 && Kind <= 16 && !Answered) {
        Answered = true;
        if (qe_MsgSender) qe_MsgSender->SendKind9E(0x36, std::string(1, static_cast<char>(row)));
        Rows = {Index >= 1 && Index <= 4 ? Reply(Kind, Index - 1) : std::string()};
        if (NextButton) NextButton->Visible = 1;
        TimerOn = false;
      }
      return;
  }
}

void TVor_NpcTalk::Next() {
  if (Kind == 6 && Index == 2) StartEncounterFight();
  if (Kind == 4 || (Kind >= 6 && Kind <= 16)) return CloseNpcTalk();
  if (Kind < 17 || Kind > 40) return;
  if (Index + 1 < NpcTalkStoryPages(Kind)) {
    ++Index;
    return ShowPage();
  }
  // The story's end: its timed question follows with what is left of the talk's three minutes; while the
  // question of another talk is up the window stays on its last page.
  if (qe_Pop5) return;
  if (Kind == 27) {
    QueueStoryByte(5);
  } else {
    OpenTaskQueryPop(static_cast<uint8_t>(NpcTalkStoryPopKind(Kind)), StartMs);
  }
  CloseNpcTalk();
}

void TVor_NpcTalk::Step(uint32_t now) {
  if (!TimerOn) return;
  const uint32_t elapsed = now - StartMs;
  if (Kind >= 6 && Kind <= 16 && elapsed > kEncounterMs) {
    TimerOn = false;
    CloseNpcTalk();
  } else if (Kind >= 17 && elapsed > kStoryMs) {
    TimerOn = false;
    QueueStoryByte(NpcTalkStoryByte(Kind));
    CloseNpcTalk();
  }
}

int TVor_NpcTalk::RowAt(int x, int y) const {
  if (Kind >= 17) return 0;
  for (int i = 0; i < static_cast<int>(Rows.size()); ++i)
    if (x >= Left + 203 && x <= Left + 551 && y >= Top + 230 + 18 * i && y <= Top + 246 + 18 * i) return i + 1;
  return 0;
}

void TVor_NpcTalk::MouseDown(uint8_t, int x, int y) {
  if (const int row = RowAt(x, y); row > 0) ChooseRow(row);
}

void TVor_NpcTalk::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  const auto text = [&](int x, int y, const std::string& s, uint16_t colour, int h, int wrap) {
    if (!s.empty()) UiText().DrawText(view, 0, Left + x, Top + y, true, s, h, wrap, 0, colour, 0);
  };
  const plat::Rect clip{Left + 50, Top + 58, Left + 170, Top + 178};
  if (PortraitPicture >= 0) {
    UiDrawPicture(PortraitPicture, Left + 50, Top + 58, true);
  } else if (OwnFigure && mainrole && qe_Mans && qe_Mans->MyRole) {
    int16_t worn[3] = {0, 0, 0};
    mainrole->DrawManInRect(Left + 110, Top + 158, this, qe_Mans->MyRole->GetBodyKind(), 0, 4, 0, worn, view, clip, 0,
                            false);
  } else if (Figure > 0 && mainrole && (Kind < 17 || Figure >= 1000)) {
    mainrole->DrawNpcFigureInRect(Left + 110, Top + 158, this, Figure, 5, 2, 0, view, clip, 0);
  }
  text(102 - static_cast<int>(3.4 * static_cast<double>(Name.size())), 211, Name, 0xFFFF, 20, 200);
  text(203, Kind >= 17 ? 248 : 46, Prompt, 0xFFFF, 18, 348);
  if (Kind < 17)
    for (size_t i = 0; i < Rows.size(); ++i) text(203, 230 + 18 * static_cast<int>(i), Rows[i], 0xFFFF, 18, 348);
  if (TimerOn) {
    const uint32_t limit = Kind <= 16 ? kEncounterMs : kStoryMs;
    const uint32_t elapsed = CurrentTimeMs - StartMs;
    text(503, 46, std::to_string(elapsed > limit ? 0 : (limit - elapsed) / 1000) + "秒", 0xFFFF, 18, 80);
  }
}

void TVor_NpcTalk::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  if (const int row = RowAt(manager.MouseX, manager.MouseY); row > 0) {
    plat::SurfaceView view = UiBackSurface();
    if (view.pixels)
      UiText().DrawText(view, 0, Left + 203, Top + 230 + 18 * (row - 1), true, Rows[static_cast<size_t>(row - 1)], 16,
                        348, 0, 0xF800, 0);
  }
  UpdateChildren(manager);
  Step(CurrentTimeMs);
}

void OpenNpcTalk(int kind, const std::string& body, int index, uint16_t talkNpc) {
  if (kind < 1 || kind > 40) return;
  if (qe_VorNpcTalk) {
    if (kind >= 6 && kind <= 16) qe_VorNpcTalk->Open(body, index);
    return;
  }
  qe_VorNpcTalk = new TVor_NpcTalk(kind);
  qe_VorNpcTalk->TalkNpc = talkNpc;
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorNpcTalk);
  qe_VorNpcTalk->Open(body, index);
}

void StartEncounterFight() {
  // The passer-by's gang: a scripted fight (kind 3) against the enemy group of the roadside encounter; an
  // archive entry too short for the group's two records starts nothing.
  if (!RV || !qe_SceneState || !RV->LoadEnemyGroup(kEncounterFightKind, kEncounterEnemyGroup)) return;
  const int32_t opponent = qe_HunterManager ? qe_HunterManager->CurrentHunterId : 0;
  qe_SceneState->PrepareFightScene(opponent, kEncounterFightKind, 0, 1, 1);
  qe_SceneState->SendPreparedFight(0);
}

void CloseNpcTalk() {
  TVor_NpcTalk* w = qe_VorNpcTalk;
  if (!w) return;
  qe_VorNpcTalk = nullptr;
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == w) qe_MenuHandler->SetModal(false, nullptr);
  FreeWindowLater(w);
}

bool HandleEncounterMessage(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 61) return false;
  if (body.size() < 3) {
    WriteWarningLog("kind 188 sub-code 61: body shorter than its fixed fields, message dropped");
    return true;
  }
  const int kind = static_cast<uint8_t>(body[1]) + 5, reply = static_cast<uint8_t>(body[2]);
  if (kind < 6 || kind > 16 || reply < 1 || reply > 4) {
    WriteWarningLog("kind 188 sub-code 61: encounter out of range, message dropped");
    return true;
  }
  OpenNpcTalk(kind, {}, reply);
  return true;
}

bool HandleStoryMessage(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 46) return false;
  if (body.size() < 3) {
    WriteWarningLog("kind 169 sub-code 46: body shorter than its fixed fields, message dropped");
    return true;
  }
  const int kind = NpcTalkStoryKind(static_cast<uint8_t>(body[1]), static_cast<uint8_t>(body[2]));
  if (kind == 0) {
    WriteWarningLog("kind 169 sub-code 46: story out of range, message dropped");
    return true;
  }
  OpenNpcTalk(kind);
  return true;
}

bool HandleBaseGuardMessage(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub == 9) {
    // The base guard's query is the organisation leader's.
    if (qe_OrgManager && qe_OrgManager->GetOwnRank() == 1) {
      OpenNpcTalk(1, body.substr(1));
    } else if (!qe_ViewOrgFightDay) {
      OpenBaseWarTimes(body.substr(1));
    }
    return true;
  }
  if (sub == 10) {
    OpenNpcTalk(2, body.substr(1));
    return true;
  }
  return false;
}
