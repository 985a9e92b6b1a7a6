// The NPC talk window: up to 64 pages spoken in turn by the player and the NPC (or by the speaker of each
// page), up to six answer lines, paging with the two arrows and closing, which releases the scene's effect
// queue once.
#include <cmath>

#include "foundation/qe_cachepic.h"
#include "foundation/qe_npcdb.h"
#include "foundation/qe_sprite.h"
#include "windows/hud/qe_hud.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_effects.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "ui/qe_light.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

namespace {

// The NPC table's record of an id; an id the table lacks gives its first slot.
bool NpcTableRecord(int32_t id, Tqe_TalkForm::TNpcRecordView& out) {
  if (NpcCount == 0) return false;
  const uint16_t slot = id >= 0 && id <= 0xFFFF ? FindNpcRecord(static_cast<uint16_t>(id)) : 0;
  const NpcRecord& r = NpcTable[slot < NpcTable.size() ? slot : 0];
  out.Name = r.Name;
  out.Portrait = r.Portrait;
  out.Figure = r.Figure;
  return true;
}

// The first n bytes of text, never ending inside a double-byte character.
std::string CutBytes(const std::string& text, size_t n) {
  size_t end = 0;
  while (end < text.size()) {
    const size_t step = static_cast<uint8_t>(text[end]) >= 0x81 && end + 1 < text.size() ? 2 : 1;
    if (end + step > n) break;
    end += step;
  }
  return text.substr(0, end);
}

void CtrlTalkDrawText(int x, int y, const std::string& text, int lineHeight, int wrap, uint16_t fore) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 0, x, y, true, text, lineHeight, wrap, 0, fore, 0);
}

void CtrlTalkDrawPicture(int index, int x, int y, bool transparent) {
  if (index >= 0) UiDrawPicture(index, x, y, transparent);
}

}  // namespace

namespace {

int NameOffset(const std::string& name) { return static_cast<int>(std::trunc(static_cast<double>(name.size()) * 3.4)); }

}  // namespace

Tqe_TalkForm::Tqe_TalkForm() {
  SetBounds(100, 100, 591, 339);
  Picture = UiPictures().IndexOfPicture("tlk002");
  npcArrow = new Tqe_Button(this);
  npcArrow->SetBounds(490, 190, 36, 20);
  npcArrow->Picture = UiPictures().IndexOfPicture("arr202");
  npcArrow->Enabled = 1;
  npcArrow->OnClick = [this] { NextPage(); };
  playerArrow = new Tqe_Button(this);
  playerArrow->SetBounds(490, 300, 36, 20);
  playerArrow->Picture = npcArrow->Picture;
  playerArrow->Enabled = 1;
  playerArrow->OnClick = [this] { NextPage(); };
  for (int i = 0; i < kMaxAnswers; ++i)
    answerRects[static_cast<size_t>(i)] = plat::Rect{Left + 205, Top + 228 + 17 * i, Left + 400, Top + 245 + 17 * i};
  answerColours.fill(0xFFFF);
}

void Tqe_TalkForm::Clear() {
  for (auto& a : answers) a.clear();
  speakerName.clear();
  for (int i = 0; i < pageCount && i < kMaxPages; ++i) pages[static_cast<size_t>(i)].clear();
  pages[0].clear();
  Question.clear();
  pageCount = 0;
  hasAnswers = 0;
}

void Tqe_TalkForm::SetSpeaker(const std::string& name) {
  speakerName = name;
  speakerY = Top + 211;
  speakerX = Left + 102 - NameOffset(name);
}

void Tqe_TalkForm::SetNpc(const void* object, bool isNpc, uint16_t portraitNumber, int32_t figureNumber) {
  npc = object;
  if (!object) {
    portrait = figure = -1;
  } else if (isNpc) {
    portrait = portraitNumber == 0 ? -1 : UiPictures().IndexOfPicture("s" + std::to_string(portraitNumber));
    figure = figureNumber;
  } else {
    portrait = figure = -2;
  }
}

void Tqe_TalkForm::SetNpcByNumber(int32_t npcId) {
  TNpcRecordView record;
  if (!NpcTableRecord(npcId, record)) {
    portrait = figure = -1;
    return;
  }
  portrait = record.Portrait == 0 ? -1 : UiPictures().IndexOfPicture("s" + std::to_string(record.Portrait));
  figure = record.Figure;
}

void Tqe_TalkForm::SetSpeakerNpc(int32_t npcId) {
  SetNpcByNumber(npcId);
  TNpcRecordView record;
  if (NpcTableRecord(npcId, record)) SetSpeaker(record.Name);
}

void Tqe_TalkForm::SetQuestion(const std::string& text) {
  size_t end = 0;
  for (int chars = 0; end < text.size() && chars < kQuestionChars; ++chars)
    end += static_cast<uint8_t>(text[end]) >= 0x81 && end + 1 < text.size() ? 2 : 1;
  Question = text.substr(0, end);
  pages[0] = Question;
}

void Tqe_TalkForm::SetAnswer(int index, const std::string& text) {
  if (index < 0 || index >= kMaxAnswers) return;  // more than six answers are ignored
  const int h = 15 * static_cast<int>((text.size() + 39) / 40);
  plat::Rect& r = answerRects[static_cast<size_t>(index)];
  if (index == 0) {
    r = plat::Rect{Left + 205, Top + 230, Left + 520, Top + 230 + h};
  } else {
    const int top = answerRects[static_cast<size_t>(index - 1)].bottom + 2;
    r = plat::Rect{Left + 205, top, Left + 520, top + h};
  }
  answers[static_cast<size_t>(index)] = text;
  SetAnswerCount(index + 1);
}

void Tqe_TalkForm::SetAnswerCount(int n) {
  if (n > kMaxAnswers) n = kMaxAnswers;
  if (n < 0) n = 0;
  hasAnswers = n > 0 ? 1 : 0;
  answerCount = n;
}

void Tqe_TalkForm::SetAnswers(int n, const std::vector<std::string>& texts) {
  for (int i = 0; i < n && i < kMaxAnswers && i < static_cast<int>(texts.size()); ++i) SetAnswer(i, texts[static_cast<size_t>(i)]);
}

void Tqe_TalkForm::ShowPages(int n, const std::vector<std::string>& texts) {
  if (n > kMaxPages) n = kMaxPages;  // more than 64 pages are ignored
  if (n > static_cast<int>(texts.size())) n = static_cast<int>(texts.size());
  if (n < 0) n = 0;
  refresh = 1;
  pageCount = n;
  currentPage = 0;
  for (int i = 0; i < n; ++i) pages[static_cast<size_t>(i)] = CutBytes(texts[static_cast<size_t>(i)], kPageBytes);
  if (qe_MenuHandler) {
    qe_MenuHandler->QueueShow(this);
    qe_MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
}

void Tqe_TalkForm::ShowSpeakerPages(int n, const std::vector<int32_t>& speakers, const std::vector<std::string>& texts) {
  currentPage = 0;
  pageSpeakers = speakers;
  pageTexts = texts;
  if (!speakers.empty()) {
    SetNpcByNumber(speakers[0]);
    TNpcRecordView record;
    if (NpcTableRecord(speakers[0], record)) SetSpeaker(record.Name);
  }
  ShowPages(n, texts);
}

void Tqe_TalkForm::ShowForAnswer(TalkAnswerEvent callback, const void* object) {
  refresh = 1;
  pageCount = 1;
  onAnswer = std::move(callback);
  answerObject = object;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(true, this);
    qe_MenuHandler->SetFocus(this);
  } else {
    SetVisible(true);
  }
}

bool Tqe_TalkForm::PlayerSpeaks() const {
  if (SpeakerMode) {
    const size_t p = static_cast<size_t>(currentPage);
    return p < pageSpeakers.size() && pageSpeakers[p] == 0;
  }
  if (hasAnswers) return false;
  return currentPage % 2 == 0;
}

void Tqe_TalkForm::ResetPage() {
  currentPage = 0;
  while (currentPage < pageCount - 1 && pages[static_cast<size_t>(currentPage)].empty()) ++currentPage;
  const bool last = pageCount == currentPage + 1;
  if (last && hasAnswers) {
    npcArrow->Visible = playerArrow->Visible = 0;
  } else {
    npcArrow->Visible = PlayerSpeaks() ? 0 : 1;
    playerArrow->Visible = PlayerSpeaks() ? 1 : 0;
  }
}

void Tqe_TalkForm::CloseTalk() {
  if (qe_MenuHandler) {
    qe_MenuHandler->QueueHide(this);
    qe_MenuHandler->SetModal(false, nullptr);
  } else {
    SetVisible(false);
  }
  CloseEventTalk();  // the map event's talk effect ends with the window
}

void Tqe_TalkForm::NextPage() {
  if (pageCount <= currentPage + 1) {
    CloseTalk();
    SpeakerMode = 0;
    return;
  }
  while (currentPage < pageCount) {
    ++currentPage;
    if (currentPage < pageCount && !pages[static_cast<size_t>(currentPage)].empty()) break;
  }
  if (currentPage >= pageCount) {
    CloseTalk();
    SpeakerMode = 0;
    return;
  }
  if (SpeakerMode) {
    const size_t p = static_cast<size_t>(currentPage);
    const int32_t speaker = p < pageSpeakers.size() ? pageSpeakers[p] : 0;
    if (speaker != 0) {
      SetNpcByNumber(speaker);
      TNpcRecordView record;
      if (NpcTableRecord(speaker, record)) SetSpeaker(record.Name);
    }
    npcArrow->Visible = speaker != 0 ? 1 : 0;
    playerArrow->Visible = speaker != 0 ? 0 : 1;
  } else {
    npcArrow->Visible = currentPage % 2 == 0 ? 0 : 1;
    playerArrow->Visible = currentPage % 2 == 0 ? 1 : 0;
  }
}

void Tqe_TalkForm::Paint() {
  if (refresh) {
    refresh = 0;
    ResetPage();
  }
  CtrlTalkDrawPicture(Picture, Left, Top, true);
  DrawPortrait();
}

Tqe_TalkForm::TPortraitShown Tqe_TalkForm::PortraitShown() const {
  if (PlayerSpeaks()) return TPortraitShown::Player;
  if (portrait >= 0) return TPortraitShown::Picture;
  // A speaker that is no NPC shows the player, except in multi-speaker mode where the figure stands in.
  if (portrait == -2 && !SpeakerMode) return TPortraitShown::Player;
  return TPortraitShown::Figure;
}

bool Tqe_TalkForm::PlayerPortraitPart(uint8_t sex, uint8_t headKind, uint8_t headLook, int32_t& set,
                                      int32_t& style, int32_t& part) {
  set = static_cast<int32_t>(sex) - 1;
  if (headKind == 11 || headKind == 138) {
    style = 4, part = 1;
  } else if (headKind == 12 || headKind == 139) {
    style = 4, part = 3;
  } else if (headKind >= 13 && headKind <= 18) {
    style = 4, part = headKind - 8;
  } else if (headKind >= 140 && headKind <= 145) {
    style = 4, part = headKind - 135;
  } else {
    style = 0;
    part = static_cast<int32_t>(headLook) - (sex == 2 ? 127 : 0);
  }
  // The frame-part table holds sets 0..1, styles 0..4 and parts 1..16; anything else shows no portrait.
  return set >= 0 && set <= 1 && part >= 1 && part <= 16;
}

void Tqe_TalkForm::DrawPortrait() {
  switch (PortraitShown()) {
    case TPortraitShown::Picture: CtrlTalkDrawPicture(portrait, Left + 50, Top + 58, false); break;
    case TPortraitShown::Figure: {
      if (!mainrole || figure < 0) break;
      plat::SurfaceView view = UiBackSurface();
      if (!view.pixels) break;
      mainrole->DrawNpcFigureInRect(Left + 110, Top + 158, nullptr, figure, 5, 2, 0, view,
                                    plat::Rect{Left + 50, Top + 58, Left + 170, Top + 178}, 0);
      break;
    }
    case TPortraitShown::Player: {
      if (!qe_Role || !qe_CachePicDB) break;
      const Tqe_Man* own = qe_ManManager ? qe_ManManager->MyRole : nullptr;
      int32_t set = 0, style = 0, part = 0;
      if (!PlayerPortraitPart(qe_Role->sex, own ? own->GetHeadKind() : 0, qe_Role->headLook, set, style, part)) break;
      CtrlTalkDrawPicture(qe_CachePicDB->FramePartPicture(set, style, part), Left + 50, Top + 58, false);
      break;
    }
  }
}

void Tqe_TalkForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  const bool lastPage = pageCount == currentPage + 1;
  if (hasAnswers && lastPage)
    for (int i = 0; i < answerCount; ++i)
      answerColours[static_cast<size_t>(i)] =
          answerRects[static_cast<size_t>(i)].Contains(manager.MouseX, manager.MouseY) ? 0xF800 : 0xFFFF;
  Paint();
  const bool player = PlayerSpeaks() || (!SpeakerMode && portrait == -2);
  const std::string name = player && qe_Role ? qe_Role->GetName() : speakerName;
  CtrlTalkDrawText(player ? Left + 102 - NameOffset(name) : speakerX, speakerY ? speakerY : Top + 211, name, 20, 200, 0xFFFF);
  const std::string& page = pages[static_cast<size_t>(hasAnswers ? 0 : currentPage)];
  if (hasAnswers || !PlayerSpeaks())
    CtrlTalkDrawText(Left + 205, Top + 48, page, 20, 335, 0xFFFF);
  else
    CtrlTalkDrawText(answerRects[0].left, answerRects[0].top, page, 20, 335, 0xFFFF);
  if (hasAnswers && lastPage)
    for (int i = 0; i < answerCount; ++i) {
      const plat::Rect& r = answerRects[static_cast<size_t>(i)];
      const uint16_t c = answerColours[static_cast<size_t>(i)];
      CtrlTalkDrawText(r.left, r.top, std::to_string(i + 1) + ".", 17, 335, c);
      CtrlTalkDrawText(r.left + 18, r.top, answers[static_cast<size_t>(i)], 17, 335, c);
    }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tqe_TalkForm::MouseDown(uint8_t, int x, int y) {
  if (!hasAnswers) return;
  chosenAnswer = -1;
  for (int i = 0; i < answerCount; ++i)
    if (answerRects[static_cast<size_t>(i)].Contains(x, y)) chosenAnswer = i;
  if (chosenAnswer < 0) return;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
  if (onAnswer) onAnswer(answerObject, chosenAnswer);
  if (qe_MenuHandler)
    qe_MenuHandler->QueueHide(this);
  else
    SetVisible(false);
  if (qe_SceneCtrl) qe_SceneCtrl->PopEffect();
}
