#include "windows/hud/qe_hudlinks.h"

#include "windows/hud/Mef_ImportantMes.h"
#include "windows/hud/qe_hud.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"

bool Tqe_HudRoleLink::ArmMarriagePick() {
  if (!qe_CommandForm) return false;
  qe_CommandForm->ArmPick(6, &Tqe_CommandForm::ProposeMarriageCallback);
  return true;
}

void Tqe_HudFightLink::PressSystemButton(int n, int x, int y) {
  if (n >= 0 && n < static_cast<int>(qe_SysButtons.size()) && qe_SysButtons[static_cast<size_t>(n)])
    qe_SysButtons[static_cast<size_t>(n)]->MouseDown(0, x, y);
}

bool Tqe_HudSceneLink::ShowTalk(const std::string& text, int32_t speakerNpc) {
  if (!qe_TalkForm) return false;
  qe_TalkForm->Clear();
  if (speakerNpc > 0) {
    // One page that the NPC speaks, with his portrait and name.
    qe_TalkForm->SetQuestion(text);
    qe_TalkForm->SpeakerMode = 1;
    qe_TalkForm->ShowSpeakerPages(1, {speakerNpc}, {text});
    return true;
  }
  // A one-page talk no NPC speaks: shown as every page is, so that the page's own arrow alone shows.
  qe_TalkForm->SetQuestion(text);
  qe_TalkForm->SetNpc(nullptr);
  qe_TalkForm->ShowPages(1, {text});
  return true;
}

bool Tqe_HudSceneLink::ShowQuestion(const std::string& text, const std::vector<std::string>& answers,
                                    int32_t speakerNpc, std::function<void(int index)> onAnswer) {
  if (!qe_TalkForm) return false;
  qe_TalkForm->Clear();
  // The NPC who asks shows his portrait and name beside the question.
  if (speakerNpc > 0) qe_TalkForm->SetSpeakerNpc(speakerNpc);
  qe_TalkForm->SetQuestion(text);
  qe_TalkForm->SetAnswers(static_cast<int>(answers.size()), answers);
  qe_TalkForm->ShowForAnswer([onAnswer = std::move(onAnswer)](const void*, int index) { onAnswer(index); }, nullptr);
  return true;
}

void Tqe_HudSceneLink::HideTalk() {
  if (!qe_TalkForm) return;
  qe_TalkForm->SpeakerMode = 0;
  if (!qe_MenuHandler) return;
  qe_MenuHandler->QueueHide(qe_TalkForm);
  if (qe_MenuHandler->ModalWindow == qe_TalkForm) qe_MenuHandler->SetModal(false, nullptr);
}

void Tqe_HudSceneLink::ShowGameHud(bool on) {
  // The system buttons and the important notices give way to a game; so do the two money buttons, which
  // would otherwise stand over the game's own counters and end texts at the top right.
  std::vector<Tqe_GrBasic*> windows(qe_SysButtons.begin(), qe_SysButtons.end());
  windows.push_back(qe_ImportantMes);
  windows.insert(windows.end(), qe_MoneyButtons.begin(), qe_MoneyButtons.end());
  for (Tqe_GrBasic* w : windows) {
    if (!w) continue;
    if (!qe_MenuHandler) w->SetVisible(on);
    else if (on) qe_MenuHandler->QueueShow(w);
    else qe_MenuHandler->QueueHide(w);
  }
}

void Tqe_HudSceneLink::FocusChatLine() {
  if (qe_MenuHandler && qe_ControlForm && qe_ControlForm->ChatEditor) qe_MenuHandler->SetFocus(qe_ControlForm->ChatEditor);
}
