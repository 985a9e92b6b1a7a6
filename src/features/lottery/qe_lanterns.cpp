#include "features/lottery/qe_lanterns.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/lottery/qe_quiz.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_itempic.h"
#include "foundation/qe_pixel.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "core/qe_dispatch.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "stage/qe_scene.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_players.h"

std::unique_ptr<TVor_GuessLightHandler> qe_GuessLights;

namespace {
constexpr int kLanternOverlayOrder = 68, kLanternResetOrder = 68, kLanternGlowOrder = 68;
constexpr int kPoints[20][2] = {{103, 760},  {213, 723},  {323, 677},  {447, 633},  {551, 597},  {655, 562},  {751, 528},
                                {843, 497},  {928, 469},  {1022, 441}, {1114, 418}, {1256, 405}, {1326, 435}, {1405, 457},
                                {1487, 485}, {1582, 516}, {1902, 636}, {2326, 785}, {2701, 913}, {2799, 945}};
constexpr size_t kMaxRiddleBankBytes = 4 + kQuizRecordBytes * 5000;

void Text(int x, int y, const std::string& t, int wrap, uint16_t back, uint16_t fore) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels && !t.empty()) UiText().DrawText(view, 0, x, y, false, t, 18, wrap, back, fore, 0);
}

uint16_t SceneMap() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->NowMap : 0; }
}  // namespace

void TVor_GuessLight::DrawGlow(int maskKind, int cx, int cy) const {
  if (maskKind < 1 || maskKind > 4 || !qe_SceneCtrl || qe_SceneCtrl->MapId != SceneMap()) return;
  const Tqe_PlainPic& mask = qe_LightMasks[static_cast<size_t>(maskKind - 1)][Glow & 1u];
  GlowIntoLightMap(mask, cx, cy);
}

void TVor_GuessLight::Update(int viewLeft, int viewTop, uint32_t now) {
  if (now - LastStep > 250) {
    LastStep = now;
    Frame = static_cast<uint8_t>((Frame + 1) % 5);
    Glow ^= 1;
  }
  UiDrawPicturePart(Picture, X - viewLeft, Y - viewTop, plat::Rect{0, 204 * Frame, 95, 204 * Frame + 204}, true);
  if (qe_MenuHandler && Under(viewLeft, viewTop, qe_MenuHandler->MouseX, qe_MenuHandler->MouseY)) qe_MenuHandler->SetHoverObject(this);
}

bool TVor_GuessLight::Under(int viewLeft, int viewTop, int mouseX, int mouseY) const {
  const int sx = X - viewLeft, sy = Y - viewTop;
  if (!plat::Rect{sx, sy, sx + 95, sy + 204}.Contains(mouseX, mouseY)) return false;
  return UiPictures().IsPictureOpaqueAt(Picture, mouseX - sx, mouseY - sy);
}

void TVor_GuessLight::DrawInfo(int viewLeft, int viewTop) const {
  const int x = X - viewLeft, y = Y - viewTop;
  Text(x, y + 40, Riddle, 128, 0x001F, 0xFFFF);
  const int n = static_cast<int>((Riddle.size() + 15) / 16);
  Text(x, y + 40 + 20 * n, Answer, 128, 0xF800, 0xFFFF);
  if (Answer.empty()) return;
  Text(x, y + 60 + 20 * n, "答对者：" + Answerer, 240, 0x001F, 0xFFFF);
  Text(x, y + 80 + 20 * n, "奖品：" + Prize, 240, 0x0540, 0xFFFF);
}

void TVor_GuessLight::Click() {
  if (QuizLantern.Busy || !Open) return;
  QuizLantern.Current = Number;
  if (qe_MsgSender) qe_MsgSender->SendKind94(15, 0, std::string(), Number);
}

TVor_GuessLightHandler::TVor_GuessLightHandler() {
  for (int n = 1; n <= 20; ++n) {
    TVor_GuessLight& l = Lanterns[static_cast<size_t>(n - 1)];
    l.Number = n;
    l.X = kPoints[n - 1][0];
    l.Y = kPoints[n - 1][1];
    l.Picture = UiPictures().IndexOfPicture(n <= 11 ? "glt002" : "glt001");
  }
  // The bank lies in the data folder (the start moves the program folder's "dat" files there).
  const auto path = plat::ResolveExisting(qe_ShareRoot, QuizBankFile(2));
  std::string bytes;
  if (path && std::filesystem::file_size(*path) <= kMaxRiddleBankBytes && plat::ReadWholeFile(*path, bytes))
    Bank = ReadQuizBank(bytes, QuizBankKey(2));
  else
    WriteWarningLog("the riddle bank is not read");
}

void TVor_GuessLightHandler::SetRiddle(TVor_GuessLight& l, int32_t number) {
  l.RiddleNumber = number;
  // A riddle past the bank shows empty.
  l.Riddle = number >= 1 && static_cast<size_t>(number) <= Bank.size() ? Bank[static_cast<size_t>(number - 1)].Question : std::string();
}

void TVor_GuessLightHandler::SetQuestions(const std::string& data) {
  // Whole riddle numbers only: a number cut at the end is left out.
  TMsgBody in(data);
  for (int n = 1; n <= 20 && in.Remaining() >= 2; ++n) {
    TVor_GuessLight& l = Lanterns[static_cast<size_t>(n - 1)];
    l.Open = true;
    const uint16_t number = in.U16();
    if (number != 0) {
      SetRiddle(l, number);
    } else {
      l.RiddleNumber = 0;
      l.Open = false;
      l.Riddle = "已被答过！";
    }
  }
}

void TVor_GuessLightHandler::SetQuestion(int lantern, int32_t number) {
  TVor_GuessLight* l = Lantern(lantern);
  if (!l) return;
  SetRiddle(*l, number);
  l->Answer.clear();
  l->Answerer.clear();
  l->Prize.clear();
  l->Open = true;
}

void TVor_GuessLightHandler::CloseLantern(int lantern) {
  if (TVor_GuessLight* l = Lantern(lantern)) l->Open = false;
}

void TVor_GuessLightHandler::ShowWinner(const std::string& data) {
  TMsgBody in(data);
  TVor_GuessLight* l = Lantern(in.U8());
  const int32_t id = in.I32();
  const uint16_t prize = in.U16();
  if (!l) return;
  l->Open = false;
  if (l->RiddleNumber >= 1 && static_cast<size_t>(l->RiddleNumber) <= Bank.size()) {
    const TQuizRecord& r = Bank[static_cast<size_t>(l->RiddleNumber - 1)];
    l->Riddle = r.Question;
    l->Answer = r.Answers[0];
  }
  if (qe_PlayerManager) {
    const int32_t i = qe_PlayerManager->IndexOfId(id);
    if (const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr) l->Answerer = p->GetName();
  }
  l->Prize.clear();
  UiItems().ItemNameOfCode(prize, l->Prize);
  if (qe_Mans && qe_Mans->MyRole && id == qe_Mans->MyRole->Id) GameNotice(CutGbkText("获得奖品：" + l->Prize, 74), 0);
}

namespace {
bool NearView(const TVor_GuessLight& l, int viewLeft, int viewTop) {
  return plat::Rect{viewLeft - 95, viewTop - 204, viewLeft + 895, viewTop + 744}.Contains(l.X, l.Y);
}
}  // namespace

void TVor_GuessLightHandler::DrawGlows(int viewLeft, int viewTop) const {
  if (SceneMap() != kMap) return;
  for (const TVor_GuessLight& l : Lanterns)
    if (l.Open && NearView(l, viewLeft, viewTop)) l.DrawGlow(1, l.X - viewLeft + 45, l.Y - viewTop + 90);
}

void TVor_GuessLightHandler::Draw(int viewLeft, int viewTop, uint32_t now) {
  if (SceneMap() != kMap) return;
  for (TVor_GuessLight& l : Lanterns)
    if (NearView(l, viewLeft, viewTop)) l.Update(viewLeft, viewTop, now);
  if (!qe_MenuHandler) return;
  for (const TVor_GuessLight& l : Lanterns)
    if (qe_MenuHandler->Hover == &l) l.DrawInfo(viewLeft, viewTop);
}

bool IsGuessLightObject(const void* object) {
  if (!qe_GuessLights || !object) return false;
  for (const TVor_GuessLight& l : qe_GuessLights->Lanterns)
    if (&l == object) return true;
  return false;
}

void GuessLightClicked(const void* object) {
  if (!IsGuessLightObject(object)) return;
  static_cast<TVor_GuessLight*>(const_cast<void*>(object))->Click();
}

void HandleLanternMessage(uint8_t subCode, const std::string& rest) {
  if (subCode == 17) {
    if (!qe_GuessLights) qe_GuessLights = std::make_unique<TVor_GuessLightHandler>();
    return;
  }
  if (subCode == 18) return ClearGuessLights();
  if (!qe_GuessLights) return;
  switch (subCode) {
    case 19:
    case 25: return qe_GuessLights->SetQuestions(rest);
    case 20:
      for (char c : rest) qe_GuessLights->CloseLantern(static_cast<uint8_t>(c));
      return;
    case 21: {
      TMsgBody in(rest);
      const uint8_t lantern = in.U8();
      return qe_GuessLights->SetQuestion(lantern, in.U16());
    }
    case 23: return qe_GuessLights->ShowWinner(rest);
    default: return;
  }
}

void ClearGuessLights() {
  if (qe_GuessLights && qe_MenuHandler && IsGuessLightObject(qe_MenuHandler->Hover)) qe_MenuHandler->SetHoverObject(nullptr);
  qe_GuessLights.reset();
}

namespace {
// Kind 188 sub-code 77 with the byte 2 takes the lanterns down; the other actions are the wish lights'.
bool HandleLanternClear188(const std::string& body) {
  if (body.size() < 2 || static_cast<uint8_t>(body[0]) != 77 || body[1] != 2) return false;
  ClearGuessLights();
  return true;
}
}  // namespace

void RegisterLanterns() {
  ChainSubcodeHandler(188, "lantern-riddles", HandleLanternClear188);
  RegisterScenePass(TSceneSlot::Overlays, kLanternOverlayOrder, [](Tqe_SceneCtrl&) {
    if (qe_GuessLights) qe_GuessLights->Draw(qe_MapCtrl ? qe_MapCtrl->OriginX : 0, qe_MapCtrl ? qe_MapCtrl->OriginY : 0, CurrentTimeMs);
  });
  // The glow goes into the light map before the scene's lit present; the overlay step comes after it.
  RegisterScenePass(TSceneSlot::Effects, kLanternGlowOrder, [](Tqe_SceneCtrl&) {
    if (qe_GuessLights) qe_GuessLights->DrawGlows(qe_MapCtrl ? qe_MapCtrl->OriginX : 0, qe_MapCtrl ? qe_MapCtrl->OriginY : 0);
  });
  RegisterScenePass(TSceneSlot::MapChangeReset, kLanternResetOrder, [](Tqe_SceneCtrl&) { ClearGuessLights(); });
}
