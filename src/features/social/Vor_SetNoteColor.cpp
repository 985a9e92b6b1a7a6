#include "features/social/Vor_SetNoteColor.h"

#include <charconv>

#include "core/qe_gameset.h"
#include "features/social/qe_socialform.h"
#include "foundation/qe_cachepic.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

TVor_SetNoteColor* qe_VorSetNoteColor = nullptr;
TVor_SelectColor* qe_VorSelectColor = nullptr;

namespace {

constexpr int kRowLeft = 110, kRowTop = 72, kRowStep = 20, kRowWidth = 96;

uint16_t RowColour(int row) {
  return qe_GameSet && row >= 0 && row < Tqe_GameSet::kChatColours ? qe_GameSet->ChatColours[static_cast<size_t>(row)]
                                                                    : 0;
}

}  // namespace

// ---- the colour list

TVor_SetNoteColor::TVor_SetNoteColor() {
  SetBounds(290, 110, 260, 350);
  Picture = UiPictures().IndexOfPicture("add011");
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(264, 10, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->OnClick = [this] { Close(); };
  SetVisible(false);
}

TVor_SetNoteColor::~TVor_SetNoteColor() {
  if (qe_VorSetNoteColor == this) qe_VorSetNoteColor = nullptr;
}

const char* TVor_SetNoteColor::RowName(int row) {
  static constexpr std::array<const char*, kRows> kName{"千里传音", "传音入密", "轻声细语", "门派交谈",
                                                        "组织交谈", "队伍交谈", "好友交谈", "拍卖资讯"};
  return row >= 0 && row < kRows ? kName[static_cast<size_t>(row)] : "";
}

int TVor_SetNoteColor::RowAt(int x, int y) {
  if (x < kRowLeft || x >= kRowLeft + kRowWidth || y < kRowTop) return -1;
  const int row = (y - kRowTop) / kRowStep;
  return row < kRows ? row : -1;
}

bool TVor_SetNoteColor::OnReset(int x, int y) { return x >= 240 && x < 272 && y >= 55 && y < 70; }

void TVor_SetNoteColor::Open() { ShowSocialModal(*this, this); }

void TVor_SetNoteColor::Close() { CloseSocialWindow(*this); }

void TVor_SetNoteColor::ResetColours() {
  if (!qe_GameSet) return;
  for (int k = 0; k < kRows; ++k) qe_GameSet->ChatColours[static_cast<size_t>(k)] = kResetColours[static_cast<size_t>(k)];
}

void TVor_SetNoteColor::MouseDown(uint8_t, int x, int y) {
  const int rx = x - Left, ry = y - Top;
  if (OnReset(rx, ry)) {
    ResetColours();
    return;
  }
  const int row = RowAt(rx, ry);
  if (row < 0) return;
  if (!qe_VorSelectColor) {
    qe_VorSelectColor = new TVor_SelectColor();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorSelectColor);
  }
  qe_VorSelectColor->Open(row);
}

void TVor_SetNoteColor::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 2, Left + 45, Top + 25, true, "设定频道字型颜色", 18, 256, 0, 0xFFE0, 0);
  const int hoverRow = RowAt(mouseX_, mouseY_);
  for (int k = 0; k < kRows; ++k) {
    const uint16_t colour = RowColour(k);
    const bool hover = k == hoverRow;
    UiText().DrawText(view, 0, Left + kRowLeft, Top + kRowTop + kRowStep * k, !hover, RowName(k), 18, 256,
                      hover ? colour : 0, hover ? 0 : colour, 0);
  }
  const bool resetHover = OnReset(mouseX_, mouseY_);
  UiText().DrawText(view, 0, Left + 240, Top + 55, !resetHover, "重设", 18, 32, resetHover ? 0xFFFF : 0,
                    resetHover ? 0 : 0xFFFF, 0);
}

void TVor_SetNoteColor::Update(Tqe_MenuHandler& manager) {
  UpdateTrackingMouse(manager, mouseX_, mouseY_);
}

void OpenNoteColourWindow() {
  if (!qe_VorSetNoteColor) {
    qe_VorSetNoteColor = new TVor_SetNoteColor();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorSetNoteColor);
  }
  qe_VorSetNoteColor->Open();
}

// ---- the colour picker

namespace {
constexpr std::array<int, 3> kPartLimit{32, 64, 32};
constexpr std::array<int, 3> kEditorTop{251, 275, 300};
}  // namespace

TVor_SelectColor::TVor_SelectColor() {
  SetBounds(150, 70, 577, 412);
  Picture = UiPictures().IndexOfPicture("clr001");
  const int caret = UiPictures().IndexOfPicture("crt005");
  for (size_t i = 0; i < Editors.size(); ++i) {
    Editors[i] = new Tqe_Editor(this);
    Editors[i]->SetBounds(225, kEditorTop[i], 65, 18);
    Editors[i]->SetMaxLength(2);
    Editors[i]->SetFontColor(0x001F);
    Editors[i]->CaretPicture = caret;
  }
  OkButton = new Tqe_Button(this);
  OkButton->SetBounds(132, 332, 97, 30);
  OkButton->Picture = UiPictures().IndexOfPicture("clr002");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = new Tqe_Button(this);
  CancelButton->SetBounds(347, 332, 97, 30);
  CancelButton->Picture = UiPictures().IndexOfPicture("clr003");
  CancelButton->OnClick = [this] { Close(); };
  SetVisible(false);
}

TVor_SelectColor::~TVor_SelectColor() {
  if (qe_VorSelectColor == this) qe_VorSelectColor = nullptr;
}

std::array<int, 3> TVor_SelectColor::Split(uint16_t colour) { return {colour >> 11, (colour >> 5) & 63, colour & 31}; }

uint16_t TVor_SelectColor::Join(const std::array<int, 3>& parts) {
  return static_cast<uint16_t>(parts[0] * 2048 + parts[1] * 32 + parts[2]);
}

uint16_t TVor_SelectColor::To555(uint16_t colour) {
  const int red = colour >> 11, green = ((colour & 0x7E0) >> 5) >> 1, blue = colour & 31;
  return static_cast<uint16_t>(red * 1024 + green * 32 + blue);
}

bool TVor_SelectColor::PicksColour(int x, int y) {
  if (x >= 75 && x < 277 && y >= 71 && y < 230) return true;
  if (x < 310 || y < 70) return false;
  const int c = (x - 310) / 40, r = (y - 70) / 40;
  return c < 5 && r < 6 && (x - 310) % 40 < 33 && (y - 70) % 40 < 33;
}

void TVor_SelectColor::Open(int row) {
  Row = row;
  Colour = RowColour(row);
  FillEditors();
  ShowSocialModal(*this, Editors[0]);
}

void TVor_SelectColor::FillEditors() {
  Parts = Split(Colour);
  for (size_t i = 0; i < Editors.size(); ++i) Editors[i]->SetText(std::to_string(Parts[i]));
}

void TVor_SelectColor::CheckEditors() {
  bool changed = false;
  for (size_t i = 0; i < Editors.size(); ++i) {
    const std::string& text = Editors[i]->RawText;
    int value = 0;
    if (!text.empty()) {
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (ec != std::errc() || end != text.data() + text.size()) continue;  // not a number: no change
    }
    if (value >= kPartLimit[i]) {
      Editors[i]->Clear();
      value = 0;
    }
    if (value != Parts[i]) {
      Parts[i] = value;
      changed = true;
    }
  }
  if (changed) Colour = Join(Parts);
}

void TVor_SelectColor::Confirm() {
  if (qe_GameSet && Row >= 0 && Row < Tqe_GameSet::kChatColours) qe_GameSet->ChatColours[static_cast<size_t>(Row)] = Colour;
  Close();
}

void TVor_SelectColor::Close() {
  CloseSocialWindow(*this);
  if (qe_VorSetNoteColor && qe_MenuHandler) qe_MenuHandler->SetModal(true, qe_VorSetNoteColor);
}

void TVor_SelectColor::MouseDown(uint8_t, int x, int y) {
  const int rx = x - Left, ry = y - Top;
  if (!PicksColour(rx, ry)) return;
  if (qe_CachePicDB && Picture >= 0) Colour = qe_CachePicDB->PixelAt(Picture, rx, ry);
  FillEditors();
}

void TVor_SelectColor::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 2, Left + 135, Top + 30, true, TVor_SetNoteColor::RowName(Row), 15, 150, 0, 0x0841, 0);
  UiText().DrawText(view, 0, Left + 165, Top + 251, true, "红0-31", 15, 72, 0, 0xF800, 0);
  UiText().DrawText(view, 0, Left + 165, Top + 275, true, "绿0-63", 15, 72, 0, 0x0540, 0);
  UiText().DrawText(view, 0, Left + 165, Top + 300, true, "蓝0-31", 15, 72, 0, 0x001F, 0);
  // The preview swatch; the display is RGB565, so the colour is filled as it is.
  plat::FillRect(view, {Left + 72, Top + 255, Left + 150, Top + 309}, Colour);
}

void TVor_SelectColor::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  CheckEditors();
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
