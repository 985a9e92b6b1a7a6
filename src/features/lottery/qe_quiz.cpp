#include "features/lottery/qe_quiz.h"

#include <algorithm>
#include <random>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_players.h"

TVor_StitchQA* qe_QuizForm = nullptr;

namespace {

constexpr int kCountdowns[8] = {0, 15, 10, 20, 30, 20, 20, 20};
constexpr uint8_t kAnswerCodes[8] = {0, 0, 0, 93, 171, 172, 178, 180};
constexpr size_t kMaxBankBytes = 4 + kQuizRecordBytes * 5000;
const char* const kAllNone = "以上皆非";
const char* const kAllOf = "以上皆是";

int QuizDraw(int n) {
  if (n <= 0) return 0;
  if (QuizRandom) return std::clamp(QuizRandom(n), 0, n - 1);
  static std::mt19937 random{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, n - 1)(random);
}

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}
bool IsSpecial(const std::string& s) {
  const std::string t = Trimmed(s);
  return t == kAllNone || t == kAllOf;
}

std::vector<TQuizRecord> LoadBankFile(uint8_t kind) {
  // The banks lie in the data folder (the start moves the program folder's "dat" files there).
  const auto path = plat::ResolveExisting(qe_ShareRoot, QuizBankFile(kind));
  std::string bytes;
  if (!path || std::filesystem::file_size(*path) > kMaxBankBytes || !plat::ReadWholeFile(*path, bytes)) {
    WriteWarningLog(std::string("quiz bank ") + QuizBankFile(kind) + " not read");
    return {};
  }
  return ReadQuizBank(bytes, QuizBankKey(kind));
}

uint32_t OwnSum() { return QuizMaskSum(qe_Role ? qe_Role->ownId : 0); }

void SendQuiz(std::string bytes) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(bytes);
}

}  // namespace

TVor_StitchQA::TVor_StitchQA() {
  SetBounds(kLeft, kTop, 500, 400);
  Picture = UiPictures().IndexOfPicture("ash006");
  AnswerBox = UiPictures().IndexOfPicture("ash009");
  ChosenBox = UiPictures().IndexOfPicture("ash010");
  PlacePictured(new Tqe_Button(this), 110, 315, 56, 30, "Buy002")->OnClick = [this] { Confirm(); };
  PlacePictured(new Tqe_Button(this), 300, 315, 56, 30, "Buy003")->OnClick = [this] { GiveUp(); };
  Visible = 1;
  Enabled = 1;
}

TVor_StitchQA::~TVor_StitchQA() {
  if (qe_QuizForm == this) qe_QuizForm = nullptr;
}

TVor_StitchQA& TVor_StitchQA::Ensure() {
  if (!qe_QuizForm) {
    qe_QuizForm = new TVor_StitchQA();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_QuizForm);
  }
  return *qe_QuizForm;
}

bool TVor_StitchQA::ChooseTen(const std::vector<TQuizRecord>& bank) {
  const int pool = static_cast<int>(std::min<size_t>(bank.size(), 60));
  std::vector<int> taken;
  for (int draws = 0; taken.size() < 10 && pool > 0 && draws < 10000; ++draws) {
    const int n = QuizDraw(pool);
    if (std::find(taken.begin(), taken.end(), n) != taken.end()) continue;
    const TQuizRecord& r = bank[static_cast<size_t>(n)];
    const int p = Positions[taken.size()];
    const bool first = IsSpecial(r.Answers[0]), last = IsSpecial(r.Answers[3]);
    if ((first && p == 4) || (last && p != 4) || (!first && !last)) taken.push_back(n);
  }
  if (taken.size() < 10) return false;
  for (int n : taken) Questions.push_back(bank[static_cast<size_t>(n)]);
  return true;
}

void TVor_StitchQA::LoadBank(uint8_t kind, const std::string& data) {
  Bank = kind;
  if (kind == 2) QuizLantern.Busy = true;
  Positions.clear();
  Questions.clear();
  Index = 0;
  Chosen = 10;
  uint16_t number = 0;
  if (kind <= 2) {
    for (char c : data) Positions.push_back(UnmaskQuizPosition(static_cast<uint8_t>(c), OwnSum()));
    number = QuizLantern.Riddle;
  } else if (data.size() >= 3) {
    TMsgBody in(data);
    number = in.U16();
    const uint8_t b = in.U8();
    Positions.push_back(kind == 5 ? b : UnmaskQuizPosition(b, OwnSum()));
  }
  const std::vector<TQuizRecord> bank = LoadBankFile(kind);
  if (kind == 1 && Positions.size() == 10) {
    ChooseTen(bank);
  } else if (kind != 1 && Positions.size() == 1 && number >= 1 && number <= bank.size()) {
    Questions.push_back(bank[number - 1u]);
  }
  for (size_t i = 0; i < Questions.size(); ++i) ShuffleAnswers(i, Positions[i]);
  Seconds = kind >= 1 && kind <= 7 ? kCountdowns[kind] : 0;
  LastStep = CurrentTimeMs;
  if (!qe_MenuHandler) return;
  if (!Children.Items().empty()) qe_MenuHandler->SetFocus(Children.Items().front());
  qe_MenuHandler->SetModal(true, this);
}

void TVor_StitchQA::ShuffleAnswers(size_t slot, int position) {
  Seconds = Bank >= 1 && Bank <= 7 ? kCountdowns[Bank] : 0;
  TQuizRecord& r = Questions[slot];
  std::array<std::string, 4> out;
  const bool inRange = position >= 1 && position <= 4;
  const size_t p = inRange ? static_cast<size_t>(position - 1) : 0;
  out[p] = r.Answers[0];
  std::vector<int> order;
  const std::string last = r.Answers[3];
  if (last == kAllNone || last == kAllOf) {
    order = {3, 2, 4};
  } else if (Bank == 5) {
    static const int kRotations[4][3] = {{2, 3, 4}, {4, 2, 3}, {3, 4, 2}, {2, 3, 4}};
    order.assign(kRotations[p], kRotations[p] + 3);
  } else {
    for (int draws = 0; order.size() < 3 && draws < 1000; ++draws) {
      const int v = 2 + QuizDraw(3);
      if (std::find(order.begin(), order.end(), v) == order.end()) order.push_back(v);
    }
    for (int v = 2; order.size() < 3; ++v)
      if (std::find(order.begin(), order.end(), v) == order.end()) order.push_back(v);
  }
  size_t next = 0;
  for (size_t s = 0; s < 4; ++s) {
    if (s == p) continue;
    out[s] = r.Answers[static_cast<size_t>(order[next++] - 1)];
  }
  r.Answers = out;
  LastStep = CurrentTimeMs;
}

void TVor_StitchQA::Confirm() {
  if (Bank == 1) {
    const bool right = Index < static_cast<int>(Positions.size()) && Index < static_cast<int>(Questions.size()) &&
                       Chosen + 1 == Positions[static_cast<size_t>(Index)];
    if (right && Index + 1 < 10) {
      ++Index;
      Chosen = 10;
      Seconds = 15;
      return;
    }
    std::string m = "\x94\x0E";
    for (int i = 0; i < 10; ++i) {
      const bool answered = right ? true : i < Index;
      m += static_cast<char>(answered && i < static_cast<int>(Positions.size()) ? Positions[static_cast<size_t>(i)] : 0);
    }
    SendQuiz(m);
    return Close();
  }
  const char answer = static_cast<char>(Chosen == 10 ? 11 : Chosen + 1);
  if (Bank == 2) SendQuiz(std::string{static_cast<char>(0x94), 0x10, static_cast<char>(QuizLantern.Current), answer});
  else SendQuiz(std::string{static_cast<char>(0x98), static_cast<char>(kAnswerCodes[Bank]), answer});
  Close();
}

void TVor_StitchQA::GiveUp() {
  if (Bank == 1) SendQuiz(std::string("\x94\x0E", 2) + std::string(10, '\0'));
  else if (Bank == 2) SendQuiz(std::string{static_cast<char>(0x94), 0x10, static_cast<char>(QuizLantern.Current), 0});
  else SendQuiz(std::string{static_cast<char>(0x98), static_cast<char>(kAnswerCodes[Bank]), 5});
  Close();
}

void TVor_StitchQA::Close() {
  if (!qe_QuizForm) return;
  if (qe_QuizForm->Bank == 2) QuizLantern.Busy = false;
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == qe_QuizForm) qe_MenuHandler->SetModal(false, qe_QuizForm);
  DropGlobalWindowLater(qe_QuizForm);
}

void TVor_StitchQA::Tick(uint32_t now) {
  if (now - LastStep > 1000 && Seconds > 0) {
    --Seconds;
    LastStep = now;
  }
  if (Seconds == 0) {
    GiveUp();
    GameNotice("时间到！请多加练习...", 0);
  }
}

void TVor_StitchQA::MouseDown(uint8_t, int x, int y) {
  for (int i = 0; i < 4; ++i)
    if (plat::Rect{Left + 38, Top + 150 + 35 * i, Left + 550, Top + 182 + 35 * i}.Contains(x, y)) {
      Chosen = i;
      return;
    }
}

void TVor_StitchQA::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  for (int i = 0; i < 4; ++i) UiDrawPicture(i == Chosen ? ChosenBox : AnswerBox, Left + 38, Top + 155 + 35 * i, true);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels && Index < static_cast<int>(Questions.size())) {
    const TQuizRecord& q = Questions[static_cast<size_t>(Index)];
    UiText().DrawText(view, 1, Left + 25, Top + 40, true, std::to_string(Index + 1) + "." + q.Question, 32, 476, 0, 0x0841, 0);
    const int ys[4] = {150, 185, 220, 258};
    for (size_t a = 0; a < 4; ++a) UiText().DrawText(view, 1, Left + 76, Top + ys[a], true, q.Answers[a], 18, 476, 0, 0x0841, 0);
  }
  Tick(CurrentTimeMs);
  if (view.pixels && qe_QuizForm == this) UiText().DrawText(view, 0, Left + 430, Top + 20, true, std::to_string(Seconds), 18, 348, 0, 0xF800, 0);
}

void TVor_StitchQA::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

bool HandleQuiz184(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  uint8_t bank = 0;
  switch (sub) {
    case 96: bank = 3; break;
    case 174: bank = 5; break;
    case 182: bank = 6; break;
    case 184: bank = 7; break;
    default: return false;
  }
  if (qe_QuizForm) return true;  // one quiz at a time
  TVor_StitchQA::Ensure().LoadBank(bank, body.substr(1));
  return true;
}

void DropQuizWindow() {
  if (qe_QuizForm && qe_MenuHandler && qe_MenuHandler->ModalWindow == qe_QuizForm) qe_MenuHandler->SetModal(false, qe_QuizForm);
  DropGlobalWindow(qe_QuizForm);
  QuizLantern = {};
}
