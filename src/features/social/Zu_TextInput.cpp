#include "features/social/Zu_TextInput.h"

#include "core/qe_gameset.h"
#include "core/qe_listfiles.h"
#include "features/social/qe_socialform.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_players.h"

// ---- the list pop-up

Tzu_AirLightList::Tzu_AirLightList(const std::string& pictureName) {
  SetBounds(0, 0, 200, kRowTop + kRowStep * 16 + 10);
  Picture = UiPictures().IndexOfPicture(pictureName);
  SetVisible(false);
}

int Tzu_AirLightList::EntryAt(int x, int y) const {
  if (x < kRowLeft || x >= Width - 4 || y < kRowTop) return -1;
  const int row = (y - kRowTop) / kRowStep;
  const int entry = TopEntry + row;
  return row < Rows && entry < static_cast<int>(Entries.size()) ? entry : -1;
}

void Tzu_AirLightList::Open(int mode) {
  Mode = mode;
  if (TopEntry > static_cast<int>(Entries.size())) TopEntry = 0;
  if (qe_MenuHandler) qe_MenuHandler->QueueShow(this);
  else SetVisible(true);
}

void Tzu_AirLightList::Hide() {
  if (qe_MenuHandler) qe_MenuHandler->QueueHide(this);
  else SetVisible(false);
}

void Tzu_AirLightList::MouseDown(uint8_t, int x, int y) {
  const int entry = EntryAt(x - Left, y - Top);
  if (entry < 0) return;
  Selected = entry;
  if (OnPick) OnPick(entry);
}

void Tzu_AirLightList::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  const int hover = EntryAt(mouseX_, mouseY_);
  for (int r = 0; r < Rows && TopEntry + r < static_cast<int>(Entries.size()); ++r) {
    const auto e = static_cast<size_t>(TopEntry + r);
    const bool on = TopEntry + r == hover;
    std::string text = Entries[e];
    if (ShowMarks && e < Marks.size()) text += Marks[e];
    UiText().DrawText(view, 0, Left + kRowLeft, Top + kRowTop + kRowStep * r, !on, text, 15, Width - 12,
                      on ? 0xF800 : 0, on ? 0x07E0 : 0x0841, 0);
  }
}

void Tzu_AirLightList::Update(Tqe_MenuHandler& manager) {
  UpdateTrackingMouse(manager, mouseX_, mouseY_);
}

// ---- the name input

Tzu_TextInputForm::Tzu_TextInputForm() {
  SetBounds(300, 200, 194, 195);
  SetBorderWidth(8);
  LoadFrameSet3();
  Picture = UiPictures().IndexOfPicture("add001");
  std::tie(OkButton, CancelButton) =
      AddOkCancel(*this, TOkCancelLook::Small, 30, 112, 149, [this] { Confirm(); }, [this] { Cancel(); });
  Editor = new Tqe_Editor(this);
  Editor->SetBounds(20, 107, 140, 32);
  Editor->SetMaxLength(16);
  Editor->SetFontColor(0xFFE0);
  Editor->CaretPicture = UiPictures().IndexOfPicture("crt007");
  Editor->Picture = UiPictures().IndexOfPicture("yes003");
  Editor->OnEnter = [this](uint16_t&, uint8_t) { Confirm(); };
  DropButton = new Tqe_Button(this);
  DropButton->SetBounds(161, 114, 16, 20);
  DropButton->Picture = UiPictures().IndexOfPicture("lvr006");
  DropButton->OnClick = [this] { ToggleDropDown(); };
  SetVisible(false);
}

Tzu_TextInputForm::~Tzu_TextInputForm() {
  if (DropDown) {
    if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(DropDown);
    delete DropDown;
  }
}

int Tzu_TextInputForm::PromptOffset(const std::string& prompt) {
  return prompt.size() < 20 ? 18 + 4 * (20 - static_cast<int>(prompt.size())) : 18;
}

void Tzu_TextInputForm::AskText(const std::string& prompt, int mode, THandler handler) {
  DropDownOpen = false;
  if (DropDown) DropDown->Selected = DropDown->TopEntry = 0;
  Prompt = prompt;
  Mode = mode;
  Handler = std::move(handler);
  Editor->Clear();
  DropButton->SetVisible(mode != 1);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetFocus(Editor);
    qe_MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
}

void Tzu_TextInputForm::End() {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->SetWindowVisible(this, false);
  } else {
    SetVisible(false);
  }
  if (DropDown) DropDown->Hide();
  DropDownOpen = false;
}

void Tzu_TextInputForm::Confirm() {
  const std::string text = Editor->RawText;
  End();
  THandler handler = std::move(Handler);
  Handler = nullptr;
  if (handler) handler(true, text);
}

void Tzu_TextInputForm::Cancel() {
  End();
  THandler handler = std::move(Handler);
  Handler = nullptr;
  if (handler) handler(false, "");
}

void Tzu_TextInputForm::FillFriends(const std::vector<std::string>& entries, const std::vector<std::string>& marks) {
  if (!DropDown) return;
  DropDown->Entries = entries;
  DropDown->Marks = marks;
  DropDown->ShowMarks = true;
}

void Tzu_TextInputForm::ToggleDropDown() {
  DropDownOpen = !DropDownOpen;
  if (!DropDownOpen) {
    if (DropDown) DropDown->Hide();
    return;
  }
  if (!DropDown) {
    DropDown = new Tzu_AirLightList("add007");
    DropDown->OnPick = [this](int entry) {
      Editor->Clear();
      Editor->SetText(DropDown->Entries[static_cast<size_t>(entry)]);
      DropDown->Hide();
      DropDownOpen = false;
    };
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(DropDown);
  }
  DropDown->SetLeft(Left + 200);
  DropDown->SetTop(Top - 100);
  DropDown->Rows = 16;
  // The friends of the friend list file, marked while they are online.
  std::vector<std::string> names, marks;
  if (Mode != 2 && qe_GameSet) {
    std::vector<TFriendListEntry> friends;
    ReadFriendListFiles(qe_GameSet->CharacterId, friends);
    for (auto& f : friends) {
      const bool online = qe_PlayerManager && qe_PlayerManager->IndexOfName(f.Name) >= 0;
      names.push_back(std::move(f.Name));
      marks.push_back(online ? "[上线中]" : "");
    }
  }
  FillFriends(names, marks);
  DropDown->Open(3);
}

void Tzu_TextInputForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels)
    UiText().DrawText(view, 0, Left + PromptOffset(Prompt), Top + 24, true, Prompt, 18, 160, 0, 0x0841, 0);
}

void Tzu_TextInputForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

Tzu_TextInputForm* NameInputForm() { return dynamic_cast<Tzu_TextInputForm*>(qe_NameInputForm); }

Tqe_Form* CreateNameInputForm() { return new Tzu_TextInputForm(); }
