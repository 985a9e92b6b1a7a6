#include "features/contest/Tsov_Pop_5.h"

#include <cstdio>
#include <random>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "core/qe_session.h"
#include "features/contest/qe_activity.h"
#include "features/contest/qe_contestdraw.h"
#include "fight/RV_EntryAnswers.h"
#include "map/qe_scenestate.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

Tsov_Pop_5* qe_Pop5 = nullptr;
std::function<void(int bracket)> ShowTournamentBracketHook;
uint8_t TournamentBracket = 0;

namespace {

uint32_t DefaultRandom(uint32_t below) {
  static std::mt19937 engine{std::random_device{}()};
  return below == 0 ? 0 : std::uniform_int_distribution<uint32_t>(0, below - 1)(engine);
}

constexpr int kSmallLeft = 300, kSmallTop = 200, kSmallWidth = 254, kSmallHeight = 240;
constexpr int kLargeLeft = 250, kLargeTop = 80, kLargeWidth = 300, kLargeHeight = 400;
constexpr uint32_t kTaskSeconds = 180;
constexpr const char* kEditionLink = "查询历届成绩";

void Draw(int x, int y, const std::string& s, int fore, int back, int wrap) {
  const plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 0, x, y, back < 0, s, 16, wrap, static_cast<uint16_t>(back < 0 ? 0 : back),
                    static_cast<uint16_t>(fore), 0);
}

void DrawLarge(int x, int y, const std::string& s, int fore) {
  const plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 2, x, y, true, s, 24, 400, 0, static_cast<uint16_t>(fore), 0);
}

void Send(uint8_t kind, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendRaw(kind, body);
}

std::string Bytes(std::initializer_list<uint8_t> b) { return std::string(b.begin(), b.end()); }

struct TTaskKind {
  uint8_t Kind;
  uint8_t Group;
  uint32_t Fight;
};
constexpr TTaskKind kTaskKinds[] = {
    {3, 1, 430200},    {4, 1, 460000},    {5, 2, 645500},    {6, 2, 645600},    {7, 3, 380300},
    {8, 3, 380900},    {9, 4, 127501},    {10, 4, 127502},   {14, 5, 491500},   {15, 5, 491600},
    {17, 6, 211400},   {18, 6, 211600},   {19, 7, 1713400},  {20, 7, 1713200},  {21, 7, 1713700},
    {22, 7, 1713300},  {23, 7, 1713300},  {24, 8, 251301},   {25, 8, 251601},   {26, 9, 1736603},
    {27, 9, 1736808},  {28, 10, 1739900}, {29, 10, 1740100}};

}  // namespace

uint32_t (*QueryPopRandom)(uint32_t below) = DefaultRandom;

int Tsov_Pop_5::TaskGroup(uint8_t kind) {
  for (const TTaskKind& t : kTaskKinds)
    if (t.Kind == kind) return t.Group;
  return 0;
}

uint32_t Tsov_Pop_5::TaskFightNumber(uint8_t kind) {
  for (const TTaskKind& t : kTaskKinds)
    if (t.Kind == kind) return t.Fight;
  return 0;
}

std::vector<std::string> Tsov_Pop_5::Options(uint8_t kind) {
  switch (kind) {
    case 0:
    case 1: return {"查询英雄榜《盟主》", "查询英雄榜《霸主》", "查询英雄榜《少主》"};
    case 2: return {"兑换《武林盟主》奖项", "兑换《武林霸主》奖项", "兑换《武林少主》奖项"};
    case 11: return {"A.直接进入总坛", "B.使用攻城车", "C.使用强弩车"};
    case 12: return {"A.直接进入总坛", "B.使用攻城车"};
    case 13: return {"A.直接进入总坛", "B.使用强弩车"};
    case 251: return {"1. 确定兑换？", "2. 取消"};
    case 255:
      return {"查询《武林风云榜》", "查询《个人战绩》", "查询《比武大会》下一场对手", "查询《比武大会》前八强",
              "查询《比武大会》历届排行"};
    default: break;
  }
  if (TaskGroup(kind)) return {"1. 继续任务", "2. 结束任务"};
  return {};
}

Tsov_Pop_5::Tsov_Pop_5() {
  contestdraw::DressNoticeWindow(*this, kSmallLeft, kSmallTop, kSmallWidth, kSmallHeight);
}

Tsov_Pop_5::~Tsov_Pop_5() {
  if (qe_Pop5 == this) qe_Pop5 = nullptr;
}

void Tsov_Pop_5::Open(uint8_t lineCount, uint8_t kind) {
  LineCount = lineCount;
  Kind = kind;
  if (IsLarge(kind) && !large_) {
    // The large layout stays for the rest of this instance's life.
    large_ = true;
    SetBounds(kLargeLeft, kLargeTop, kLargeWidth, kLargeHeight);
    Picture = UiPictures().IndexOfPicture("ash004");
    CloseButton->SetBounds(264, 16, 16, 16);
  }
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void Tsov_Pop_5::Close() {
  if (qe_Pop5 == this) qe_Pop5 = nullptr;
  DropWindowLater(this);
}

void Tsov_Pop_5::EditionNumberEntered(bool ok, int number) {
  Active = true;
  if (ok && number > 0) Send('1', plat::ByteWriter().U8('Z').U8(3).U16(static_cast<uint16_t>(number)).Take());
}

int Tsov_Pop_5::LineAt(int x, int y, bool forClick) const {
  const std::vector<std::string> options = Options(Kind);
  int hit = 0;
  for (int i = 1; i <= LineCount && i <= static_cast<int>(options.size()); ++i) {
    const int len = static_cast<int>(options[static_cast<size_t>(i - 1)].size());
    const int top = Top + (forClick ? 42 : 45) + 25 * (i - 1);
    if (x >= Left + 18 && x < Left + 12 * len && y >= top && y < Top + 61 + 25 * (i - 1)) hit = i;
  }
  return hit;
}

void Tsov_Pop_5::Paint() {
  if (large_) return UiDrawPicture(Picture, Left, Top, true);
  // The small layout: the picture's rows 0..99, then its last 80 rows.
  UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, Width, 100}, true);
  UiDrawPicturePart(Picture, Left, Top + 100, plat::Rect{0, Height - 80, Width, Height}, true);
}

void Tsov_Pop_5::DrawOptions(const Tqe_MenuHandler& manager) {
  const std::vector<std::string> options = Options(Kind);
  const int over = LineAt(manager.MouseX, manager.MouseY, false);
  for (int i = 1; i <= LineCount && i <= static_cast<int>(options.size()); ++i) {
    const std::string& s = options[static_cast<size_t>(i - 1)];
    const int wrap = 12 * static_cast<int>(s.size());
    if (i == over) Draw(Left + 18, Top + 45 + 25 * (i - 1), s, 0x001F, 0x07E0, wrap);
    else Draw(Left + 18, Top + 45 + 25 * (i - 1), s, 0x0841, -1, wrap);
  }
  if (Kind >= 11 && Kind <= 13 && over > 0) {
    uint16_t item = 0;
    if (Kind == 11 && over >= 2) item = static_cast<uint16_t>(48036 + over);
    if (Kind == 12 && over == 2) item = 48038;
    if (Kind == 13 && over == 2) item = 48039;
    if (item && UiBackSurface().pixels) UiItems().DrawIcon(UiBackSurface(), 424, 250, item, 0, true);
  }
}

void Tsov_Pop_5::DrawLargePage(const Tqe_MenuHandler& manager) {
  if (Kind == 252) {
    DrawLarge(Left + 30, Top + 40, "下一场比赛对手与时间", 0xF800);
    Draw(Left + 40, Top + 120, "下次比赛对手: " + (Lines.empty() ? std::string() : Lines[0]), 0x001F, -1, 400);
    Draw(Left + 40, Top + 150, MatchTime, 0x001F, -1, 400);
  } else if (Kind == 253) {
    DrawLarge(Left + 50, Top + 40, "武林大会前 八 强", 0xF800);
    for (size_t k = 0; k < Lines.size(); ++k)
      Draw(Left + 40, Top + 120 + 20 * static_cast<int>(k), std::to_string(k + 1) + ". " + Lines[k], 0x001F, -1, 400);
  } else {
    DrawLarge(Left + 40, Top + 40, "请点选查询项目", 0xF800);
    const int len = static_cast<int>(std::string(kEditionLink).size());
    const int mx = manager.MouseX - Left, my = manager.MouseY - Top;
    const bool over = mx >= 60 && mx < 62 + 8 * len && my >= 80 && my < 96;
    Draw(Left + 60, Top + 80, kEditionLink, over ? 0x001F : 0x0841, over ? 0x07E0 : -1, 8 * len + 2);
    int y = 150;
    for (const std::string& line : Lines) {
      Draw(Left + 60, Top + y, line, 0x001F, -1, 256);
      y += 18 * ((static_cast<int>(line.size()) + 25) / 26);
    }
  }
}

void Tsov_Pop_5::Update(Tqe_MenuHandler& manager) {
  if (!Visible || (IsLarge(Kind) && !Active)) return;
  Paint();
  Open(LineCount, Kind);
  if (const int group = TaskGroup(Kind)) {
    const uint32_t elapsed = (CurrentTimeMs - StartTime) / 1000;
    SecondsLeft = elapsed >= kTaskSeconds + 1 ? 0 : static_cast<int32_t>(kTaskSeconds - elapsed);
    const bool urgent = SecondsLeft < 60;
    Draw(Left + 60, Top + 20, "剩余思考时间:" + std::to_string(SecondsLeft) + "秒", urgent ? 0xFFFF : 0x001F,
         urgent ? 0xF800 : 0x07E0, 200);
    DrawOptions(manager);
    static const char* const kExplain[4] = {"请于时间内决定是否 继续", "接受『任务』,若选择『结", "束任务』或时间终止,视同",
                                            "任务失败！"};
    for (int k = 1; k <= 4; ++k) Draw(Left + 40, Top + 73 + 20 * k, kExplain[k - 1], 0xA800, -1, 200);
    if (elapsed >= kTaskSeconds) {
      Send(0x9B, Bytes({0x1C, 0x02, static_cast<uint8_t>(group)}));
      return Close();
    }
  } else if (IsLarge(Kind)) {
    DrawLargePage(manager);
  } else {
    if (Kind <= 2 || Kind == 255) {
      static const char* const kTitles[3] = {"查询历届英雄", "查询本届赛程", "兑换武林盟主奖项"};
      Draw(Left + 60, Top + 20, Kind == 255 ? "查询名次战绩" : kTitles[Kind], 0x001F, -1, 200);
    } else if (Kind == 251) {
      Draw(Left + 20, Top + 20, "兑换Qarvel币还会送对对碰代币", 0x001F, -1, 240);
    }
    DrawOptions(manager);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tsov_Pop_5::ClickBaseWar(int line) {
  if (qe_SceneState && qe_SceneState->FightRequested) return;
  const bool vehicle = (Kind == 11 && line >= 2) || ((Kind == 12 || Kind == 13) && line == 2);
  if (vehicle && qe_Role) {
    for (size_t i = 1; i <= 27; ++i)
      if (qe_Role->StatusTable[i] != 0) return GameNotice("状态中无法使用", 0);
  }
  const int way = Kind == 13 && line == 2 ? 2 : line - 1;
  uint16_t x = 0, y = 0;
  RandomBattlePoint(BaseWarMap, 2, x, y);
  if (qe_Session) qe_Session->RequestSceneChange(BaseWarMap, x, y, 7);
  if (qe_MsgSender) qe_MsgSender->SendFightRequest(0, {1, 2, 1, 5, 0, 5}, BaseWarMap, QueryPopRandom(65535), 0, way);
  if (qe_SceneState) qe_SceneState->FightRequested = true;
}

void Tsov_Pop_5::MouseDown(uint8_t, int x, int y) {
  if (Kind == 254) {
    const int len = static_cast<int>(std::string(kEditionLink).size());
    const int mx = x - Left, my = y - Top;
    if (!(mx >= 60 && mx < 62 + 8 * len && my >= 80 && my < 96) || !qe_TextInputForm) return;
    Active = false;
    qe_TextInputForm->AskNumber("请输入查询届数", 0, [](bool ok, int number) {
      if (qe_Pop5) qe_Pop5->EditionNumberEntered(ok, number);
    });
    return;
  }
  const int n = LineAt(x, y, true);
  if (n < 1 || n > LineCount) return;
  const uint8_t b = static_cast<uint8_t>(n);
  if (Kind == 0 && n <= 3) {
    TournamentBracket = b;
    Send(0x9B, Bytes({0x04, 0, 0, b}));
    return Close();
  }
  if (Kind == 1 && n <= 3) {
    if (ShowTournamentBracketHook) ShowTournamentBracketHook(n);
    return Close();
  }
  if (Kind == 2 && n <= 3) {
    if (qe_MsgSender) qe_MsgSender->SendKind9B(5, std::string(1, static_cast<char>(b)));
    return Close();
  }
  if (const int group = TaskGroup(Kind)) {
    const uint8_t t = static_cast<uint8_t>(group);
    if (n == 1) {
      Send(0x9B, Bytes({0x1C, 0x01, t}));
      if (qe_MsgSender) qe_MsgSender->SendFightRequest(0, {1, 1, 0, 14, 0, 0}, TaskFightNumber(Kind), QueryPopRandom(113465536), 0, 0);
    } else if (n == 2) {
      Send(0x9B, Bytes({0x1C, 0x02, t}));
    }
    return Close();
  }
  if (Kind >= 11 && Kind <= 13) return ClickBaseWar(n);
  if (Kind == 251) {
    if (n == 1) Send('1', "C");
    else if (n == 2) Close();
    return;
  }
  if (Kind == 255) {
    static const std::string kRequests[5] = {"+d", std::string("+\0", 2), "Z\x01", "Z\x02", std::string("Z\x03\0\0", 4)};
    Send('1', kRequests[n - 1]);
    return Close();
  }
}

Tsov_Pop_5& OpenQueryPop(uint8_t lineCount, uint8_t kind) {
  if (!qe_Pop5) {
    qe_Pop5 = new Tsov_Pop_5();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_Pop5);
  }
  qe_Pop5->Open(lineCount, kind);
  return *qe_Pop5;
}

void OpenTaskQueryPop(uint8_t kind, uint32_t talkStart) {
  if (qe_Pop5 || !Tsov_Pop_5::TaskGroup(kind)) return;
  const uint32_t elapsed = (CurrentTimeMs - talkStart) / 1000;
  Tsov_Pop_5& p = OpenQueryPop(2, kind);
  p.StartTime = talkStart;
  p.SecondsLeft = elapsed >= kTaskSeconds ? 0 : static_cast<int32_t>(kTaskSeconds - elapsed);
}

void CloseQueryPop() {
  if (qe_Pop5) qe_Pop5->Close();
}

namespace {

std::string MatchTimeText(double ole) {
  const plat::LocalDateTime t = plat::FromOleDate(ole);
  char text[64];
  std::snprintf(text, sizeof text, "%d/%d/%d , %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

void TournamentPages(TMsgBody& in) {
  const uint8_t k = in.U8();
  if (k < 1 || k > 3) return;
  if (k == 1) in.Need(8);
  if (k == 3) in.Need(4);
  Tsov_Pop_5& p = OpenQueryPop(0, static_cast<uint8_t>(k + 251));
  p.Lines.clear();
  if (k == 1) {
    p.MatchTime = MatchTimeText(in.F64());
    p.Lines.push_back(in.Rest());
    return;
  }
  if (k == 3) {
    p.EditionsHeld = in.U16();
    p.ShownEdition = in.U16();
    p.Lines.push_back("比赛已举办 " + std::to_string(p.EditionsHeld) + " 届");
    p.Lines.push_back(" 第 " + std::to_string(p.ShownEdition) + " 届 比赛成绩");
  }
  // Whole texts only: a text the body ends inside is left out.
  for (int n = 1; !in.AtEnd() && in.Remaining() > in.PeekU8(); ++n) {
    const std::string text = in.Text8();
    p.Lines.push_back(k == 3 ? "   " + std::to_string(n) + " " + text : text);
  }
}

}  // namespace

void RegisterQueryPopRows() { SetActivityRow(86, TournamentPages); }
