#include "features/social/Zu_TextInput.h"

#include <algorithm>

#include "core/qe_gameset.h"
#include "core/qe_listfiles.h"
#include "role/qe_org.h"
#include "features/social/qe_socialform.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "world/qe_players.h"

// ---- the list pop-up

Tzu_AirLightList::TLayout Tzu_AirLightList::LayoutOf(const std::string& pictureName) {
  TLayout l;
  if (pictureName == "tnd005") l = {86, 107, 70, 6, 70, 90, 72, 17, 81, 5, 5, 17, 224, 6};
  else if (pictureName == "tnd006") l = {474, 107, 458, 3, 458, 92, 460, 13, 83, 5, 5, 17, 448, 5};
  else if (pictureName == "add007") l = {254, 300, 230, 13, 230, 276, 232, 23, 266, 15, 15, 17, 230, 16};
  else if (pictureName == "lvr007") l = {452, 95, 433, 6, 433, 77, 435, 17, 67, 9, 10, 18, 9 + 12 * 52, 4};
  else if (pictureName == "alf001") l = {599, 422, 518, 87, 518, 314, 520, 98, 304, 75, 90, 17, 525, 12};
  struct TColours {
    const char* picture;
    uint16_t normal, hoverBack, hoverText, selected;
  };
  static constexpr TColours kColours[] = {{"tnd005", 0xFFFF, 0xF800, 0xFFE0, 0xFFE0},
                                          {"tnd006", 0xF800, 0xF800, 0xFFE0, 0xFFE0},
                                          {"add007", 0x0841, 0x07E0, 0x001F, 0x001F},
                                          {"alf001", 0xFFFF, 0xF800, 0xFFE0, 0xFFE0}};
  for (const TColours& c : kColours)
    if (pictureName == c.picture) {
      l.NormalText = c.normal;
      l.HoverBack = c.hoverBack;
      l.HoverText = c.hoverText;
      l.SelectedText = c.selected;
    }
  return l;
}

Tzu_AirLightList::Tzu_AirLightList(const std::string& pictureName) : Layout(LayoutOf(pictureName)) {
  SetBounds(0, 0, Layout.Width, Layout.Height);
  Picture = UiPictures().IndexOfPicture(pictureName);
  Rows = Layout.Rows;
  UpButton = PlacePictured(new Tqe_Button(this), Layout.UpX, Layout.UpY, 12, 12, "lvr008");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = PlacePictured(new Tqe_Button(this), Layout.DownX, Layout.DownY, 12, 12, "lvr009");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = PlaceVerticalThumb(this, Layout.ThumbX, Layout.ThumbMin, Layout.ThumbMax, [this] { ThumbMoved(); },
                             [this] { PlaceThumb(); });
  if (pictureName == "alf001") {
    CloseButton = PlacePictured(new Tqe_Button(this), 555, 28, 16, 16, "cls002");
    CloseButton->OnClick = [this] {
      TopEntry = 0;
      PlaceThumb();
      Hide();
    };
  }
  SetVisible(false);
}

int Tzu_AirLightList::EntryAt(int x, int y) const {
  if (x < Layout.RowLeft || x >= Layout.RowHitRight || y < Layout.RowTop) return -1;
  const int row = (y - Layout.RowTop) / Layout.RowStep;
  if ((y - Layout.RowTop) % Layout.RowStep >= 16) return -1;
  const int entry = TopEntry + row;
  return row < Rows && entry < static_cast<int>(Entries.size()) ? entry : -1;
}

void Tzu_AirLightList::Open(int mode) {
  Mode = mode;
  if (TopEntry > std::max(0, Over())) TopEntry = 0;
  PlaceThumb();
  if (qe_MenuHandler) qe_MenuHandler->QueueShow(this);
  else SetVisible(true);
}

void Tzu_AirLightList::Hide() {
  if (qe_MenuHandler) qe_MenuHandler->QueueHide(this);
  else SetVisible(false);
}

void Tzu_AirLightList::ScrollUp() {
  if (TopEntry > 0) --TopEntry;
  PlaceThumb();
}

void Tzu_AirLightList::ScrollDown() {
  if (TopEntry < Over()) ++TopEntry;
  PlaceThumb();
}

int Tzu_AirLightList::ThumbPlace() const {
  return Over() > 0 ? Layout.ThumbMin + (Layout.ThumbMax - Layout.ThumbMin) * TopEntry / Over() : Layout.ThumbMin;
}

void Tzu_AirLightList::ThumbMoved() {
  const int range = Layout.ThumbMax - Layout.ThumbMin;
  if (Over() <= 0 || range <= 0 || !Thumb) return;
  TopEntry = std::clamp(Over() * (Thumb->Top - Layout.ThumbMin) / range, 0, Over());
}

void Tzu_AirLightList::PlaceThumb() {
  if (Thumb) Thumb->Top = ThumbPlace();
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
    const uint16_t colour = on ? Layout.HoverText : TopEntry + r == Selected ? Layout.SelectedText : Layout.NormalText;
    UiText().DrawText(view, 0, Left + Layout.RowLeft, Top + Layout.RowTop + Layout.RowStep * r, !on, text, 15,
                      Layout.RowHitRight - Layout.RowLeft, on ? Layout.HoverBack : 0, colour, 0);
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
  ShowModalWindow(this, Editor);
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
  } else if (Mode == 2 && qe_OrgManager) {
    // The organisations the client knows, for the merge request.
    for (int32_t i = 0; i < qe_OrgManager->top; ++i)
      if (const Tqe_Organization* org = qe_OrgManager->Get(i); org && !org->name.empty()) {
        names.push_back(org->name);
        marks.emplace_back();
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
