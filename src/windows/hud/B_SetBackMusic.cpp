#include "windows/hud/B_SetBackMusic.h"

#include "foundation/qe_sound.h"
#include "stage/qe_scene.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

TB_SetBackMusicForm* qe_SetBackMusicForm = nullptr;
bool CustomMusicChosen = false;
std::string CustomMusicName;
std::function<void(std::string_view)> TB_SetBackMusicForm::MusicHook;

namespace {
constexpr const char* kLineTexts[TB_SetBackMusicForm::kLines] = {
    "《江湖路》", "《勇闯海波浪》", "《英雄聚Qarvel》", "《天涯任我行》", "《风起云涌震九州》", "《石破天惊憾武林》",
    "《预设值》"};
constexpr const char* kTracks[6] = {"scene1", "sea", "bak001", "scene2", "fight3", "fight"};

void Play(const std::string& track) {
  if (track.empty()) return;  // no scene music: the current track goes on
  if (TB_SetBackMusicForm::MusicHook) TB_SetBackMusicForm::MusicHook(track);
  else PlayMusic(track);
}
Tqe_Button* SetBackMusicMakeButton(Tqe_GrBasic* parent, Tqe_Button* b, int x, int y, int w, int h, const char* picture) {
  b->SetBounds(x, y, w, h);
  b->Picture = UiPictures().IndexOfPicture(picture);
  (void)parent;
  return b;
}
}  // namespace

TB_SetBackMusicForm::TB_SetBackMusicForm() {
  SetBounds(300, 80, 295, 326);
  Picture = UiPictures().IndexOfPicture("Cwugon2");
  SetCaption("请选择音乐类别");
  for (int i = 0; i < kLines; ++i) {
    LineTexts[static_cast<size_t>(i)] = kLineTexts[i];
    LineRects[static_cast<size_t>(i)] = plat::Rect{Left + 70, Top + 75 + 25 * i, Left + 220, Top + 95 + 25 * i};
  }
  CloseButton = SetBackMusicMakeButton(this, new Tqe_CloseButton(this), 268, 12, 16, 16, "cls002");
  CloseButton->SetTag(9);
  CloseButton->OnClick = [this] { Cancel(); };
  OkButton = SetBackMusicMakeButton(this, new Tqe_Button(this), 50, 260, 48, 20, "yes001");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = SetBackMusicMakeButton(this, new Tqe_Button(this), 190, 260, 48, 20, "yes002");
  CancelButton->OnClick = [this] { Cancel(); };
}

TB_SetBackMusicForm::~TB_SetBackMusicForm() {
  if (qe_SetBackMusicForm == this) qe_SetBackMusicForm = nullptr;
}

void TB_SetBackMusicForm::Open() {
  if (qe_SetBackMusicForm) return;
  qe_SetBackMusicForm = new TB_SetBackMusicForm();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SetBackMusicForm);
}

void TB_SetBackMusicForm::ShowModal() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void TB_SetBackMusicForm::Close() {
  TB_SetBackMusicForm* w = qe_SetBackMusicForm;
  if (!w) return;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, w);
    qe_MenuHandler->RemoveWindow(w);
  }
  qe_SetBackMusicForm = nullptr;
  FreeWindowLater(w);
}

std::string TB_SetBackMusicForm::TrackOfLine(int line) {
  if (line >= 0 && line < 6) return kTracks[line];
  return SceneMusic();
}

std::string TB_SetBackMusicForm::SceneMusic() {
  static constexpr const char* kScene[4] = {"BAK001", "SCENE1", "sea", "SCENE2"};
  const int kind = qe_SceneCtrl ? qe_SceneCtrl->MusicKind : 0;
  return kind >= 1 && kind <= 4 ? kScene[kind - 1] : std::string();
}

void TB_SetBackMusicForm::Select(int line) {
  if (line < 0 || line >= kLines) return;
  Selected = line;
  Play(TrackOfLine(line));
}

void TB_SetBackMusicForm::Confirm() {
  if (Selected < 0 || Selected > 5) {
    CustomMusicChosen = false;
    Cancel();
    return;
  }
  if (!qe_OKCancelForm) return;
  const int line = Selected;
  qe_OKCancelForm->Ask(line, std::string("现在选择的是") + LineTexts[static_cast<size_t>(line)],
                       [this](bool ok, int value) {
                         if (qe_SetBackMusicForm == this) OnConfirmAnswer(ok, value);
                       });
}

void TB_SetBackMusicForm::OnConfirmAnswer(bool ok, int line) {
  CustomMusicChosen = ok && line >= 0 && line <= 5;
  if (CustomMusicChosen) {
    CustomMusicName = TrackOfLine(line).substr(0, 20);
    Close();
    return;
  }
  Cancel();
}

void TB_SetBackMusicForm::Cancel() {
  Play(CustomMusicChosen ? CustomMusicName : SceneMusic());
  Close();
}

void TB_SetBackMusicForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiText().DrawText(UiBackSurface(), 2, Left + 60, Top + 40, true, Caption, 20, 200, 0, 1344, 0);
}

void TB_SetBackMusicForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  for (int i = 0; i < kLines; ++i) {
    const plat::Rect& r = LineRects[static_cast<size_t>(i)];
    const bool on = r.Contains(manager.MouseX, manager.MouseY);
    UiText().DrawText(UiBackSurface(), 0, r.left, r.top, true, LineTexts[static_cast<size_t>(i)], 20, 200,
                      on ? 2016 : 0, on ? 2113 : 31, 0);
  }
  if (GetBounds().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TB_SetBackMusicForm::MouseDown(uint8_t, int x, int y) {
  for (int i = 0; i < kLines; ++i)
    if (LineRects[static_cast<size_t>(i)].Contains(x, y)) {
      Select(i);
      return;
    }
}
