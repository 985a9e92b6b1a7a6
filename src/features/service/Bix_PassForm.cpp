#include "features/service/Bix_PassForm.h"

#include <cmath>
#include <string>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/martial_study/TVor_StudyWugon.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/surface.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "platform/surface_changes.h"

TBix_PassForm* qe_BixPassForm = nullptr;

namespace {

constexpr uint16_t kGlyphColours[10] = {0xF800, 0x07E0, 0x001F, 0xF81F, 0xFD55, 0xFFE0, 0xFE04, 0x07FF, 0x8410, 0xFC00};
using TScratch = std::array<std::array<bool, TBix_PassForm::kCell>, TBix_PassForm::kCell>;

int RandomBelow(int n) { return static_cast<int>(TBix_PassForm::Random()() % static_cast<uint32_t>(n)); }

// The index word of the last question (row in the high byte, column in the low byte).
uint16_t gStudyPassWord = 0;

}  // namespace

std::mt19937& TBix_PassForm::Random() {
  static std::mt19937 random(std::random_device{}());
  return random;
}

TBix_PassForm::TBix_PassForm() {
  SetBounds(300, 200, 194, 195);
  SetBorderWidth(8);
  LoadFrameSet3();
  Picture = UiPictures().IndexOfPicture("add001");
  Editor = new Tqe_Editor(this);
  Editor->SetBounds(20, 107, 140, 32);
  Editor->FontColor = 0xFFE0;
  Editor->CaretPicture = UiPictures().IndexOfPicture("crt007");
  Editor->Picture = UiPictures().IndexOfPicture("yes003");
  Editor->SetMaxLength(16);
  Editor->Visible = 1;
  Editor->Enabled = 1;
  Editor->OnEnter = [this](uint16_t&, uint8_t) { Submit(); };
  AnswerButton = PlacePictured(new Tqe_Button(this), 30, 149, 48, 20, "yes001");
  AnswerButton->FontColor = 0xFFE0;
  AnswerButton->OnClick = [this] { Submit(); };
  CancelButton = PlacePictured(new Tqe_ModalButton(this), 112, 149, 48, 20, "yes002");
  CancelButton->FontColor = 0xFFE0;
  CancelButton->OnClick = [this] { Cancel(); };
  Visible = 0;
  Enabled = 1;
}

TBix_PassForm::~TBix_PassForm() {
  if (qe_BixPassForm == this) qe_BixPassForm = nullptr;
}

TBix_PassForm& TBix_PassForm::Instance() {
  if (!qe_BixPassForm) {
    qe_BixPassForm = new TBix_PassForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_BixPassForm);
  }
  return *qe_BixPassForm;
}

void TBix_PassForm::Ask(const std::string& prompt, const std::string& code, AnswerHandler handler, uint8_t style,
                        uint8_t maxTries) {
  Style = style;
  MaxTries = maxTries;
  TriesUsed = 0;
  Editor->SetAlignment(0);
  Editor->SetNumbersOnly(false);
  Editor->Clear();
  Handler = std::move(handler);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(Editor);
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetModal(true, this);
  } else {
    Visible = 1;
  }
  for (auto& c : Cells) c.Pixels.fill(0);
  Prompt = prompt;
  Code = code;
  PromptX = Width / 2 - 4 * static_cast<int>(Prompt.size());
  AnswerButton->State = 0;
  if (!Code.empty()) BuildGlyphs();
}

void TBix_PassForm::Submit() {
  ++TriesUsed;
  bool done = true;
  if (Editor->Visible && Handler) done = Handler(true, TriesUsed == MaxTries, Editor->RawText);
  if (done || TriesUsed == MaxTries) Close();
}

void TBix_PassForm::Cancel() {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  if (Handler) Handler(false, true, std::string());
}

void TBix_PassForm::Close() {
  if (!qe_BixPassForm) return;
  TBix_PassForm* w = qe_BixPassForm;
  qe_BixPassForm = nullptr;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, w);
  DropWindowLater(w);
}

void TBix_PassForm::ReleaseGlyphSurfaces() {
  if (!qe_BixPassForm) return;
  for (auto& c : qe_BixPassForm->Cells) c.Surface.reset();
}

uint16_t TBix_PassForm::GlyphIndexOf(uint8_t lead, uint8_t trail) {
  if (lead < 0x80) return 65500;
  if (lead <= 0xA0) return 65534;
  if (trail < 0x40) return 65534;
  const int t = trail <= 0x7E ? trail - 0x40 : trail - 0x62;
  if (lead <= 0xA3) return static_cast<uint16_t>(13094 + (lead - 0xA1) * 157 + t);
  if (lead <= 0xC5 || (lead == 0xC6 && trail < 0xA1)) return static_cast<uint16_t>((lead - 0xA4) * 157 + t);
  if (lead <= 0xC8) return static_cast<uint16_t>(13502 + (lead - 0xC6) * 94 + trail - 0xA1);
  return static_cast<uint16_t>(5401 + (lead - 0xC9) * 157 + t);
}

void TBix_PassForm::BuildGlyphs() {
  int slot = 1;
  for (size_t i = 0; i < Code.size() && slot <= 4; ++slot) {
    const auto lead = static_cast<uint8_t>(Code[i]);
    const uint16_t glyph = i + 1 < Code.size() ? GlyphIndexOf(lead, static_cast<uint8_t>(Code[i + 1])) : 65534;
    if (glyph <= 13909) {
      PutFullGlyph(slot, glyph >= 13094 ? glyph - 13094 : glyph);
      i += 2;
    } else {
      PutHalfGlyph(slot, lead);
      i += 1;
    }
  }
}

void TBix_PassForm::PlaceGlyph(int slot, const TScratch& scratch, uint16_t colour) {
  MakeRowShifts();
  auto& pixels = Cells[static_cast<size_t>(slot - 1)].Pixels;
  for (int r = 0; r < kCell; ++r)
    for (int c = 0; c < kCell; ++c) {
      if (!scratch[static_cast<size_t>(r)][static_cast<size_t>(c)]) continue;
      const int x = c + RowShifts[static_cast<size_t>(r)];
      if (x >= 0 && x < kCell) pixels[static_cast<size_t>(r * kCell + x)] = colour;
    }
}

void TBix_PassForm::PutFullGlyph(int slot, int glyph) {
  if (slot < 1 || slot > 4) return;
  Cells[static_cast<size_t>(slot - 1)].Slot = static_cast<uint8_t>(slot);
  if (Style != 1) return;
  std::array<uint8_t, 72> bits{};
  if (!Tqe_Chinese::GetGlyphBits(bits, 12288 + 72 * glyph + 71, 3)) bits.fill(0);
  const uint16_t colour = kGlyphColours[RandomBelow(10)];
  TScratch scratch{};
  for (int r = 0; r < kCell; ++r)
    for (int c = 0; c < 24; ++c)
      if ((bits[static_cast<size_t>(3 * r + c / 8)] >> (7 - c % 8)) & 1)
        if (c - 2 >= 0) scratch[static_cast<size_t>(r)][static_cast<size_t>(c - 2)] = true;
  PlaceGlyph(slot, scratch, colour);
}

void TBix_PassForm::PutHalfGlyph(int slot, uint8_t byte) {
  if (slot < 1 || slot > 4) return;
  Cells[static_cast<size_t>(slot - 1)].Slot = static_cast<uint8_t>(slot);
  if (Style != 1) return;
  std::array<uint8_t, 48> bits{};
  if (!Tqe_Chinese::GetGlyphBits(bits, 48 * byte + 47, 4)) bits.fill(0);
  const uint16_t colour = kGlyphColours[RandomBelow(10)];
  TScratch scratch{};
  for (int r = 0; r < kCell; ++r)
    for (int c = 0; c < 16; ++c)
      if ((bits[static_cast<size_t>(2 * r + c / 8)] >> (7 - c % 8)) & 1) scratch[static_cast<size_t>(r)][static_cast<size_t>(c + 6)] = true;
  if (byte == '0')
    for (int row = 8; row <= 15; ++row) {
      const int k = static_cast<int>(std::nearbyint(14 - (row - 8) * 0.625));
      scratch[static_cast<size_t>(row)][static_cast<size_t>(k)] = true;
      scratch[static_cast<size_t>(row)][static_cast<size_t>(k - 1)] = true;
    }
  PlaceGlyph(slot, scratch, colour);
}

void TBix_PassForm::MakeRowShifts() {
  RowShifts.fill(0);
  int row = 0, value = 0, step = 1, peak = 2 + RandomBelow(4);
  while (row < kCell) {
    if (value >= peak) {
      peak = 2 + RandomBelow(4);
      step = -1;
    }
    if (value < 0) step = 1;
    for (int n = 0; n < value && row < kCell; ++n) RowShifts[static_cast<size_t>(row++)] = value;
    value += step;
  }
}

void TBix_PassForm::PaintGlyphCell(int slot) {
  GlyphCellRecord& cell = Cells[static_cast<size_t>(slot - 1)];
  if (cell.Slot == 0) return;
  if (!cell.Surface) cell.Surface = std::make_unique<plat::Surface>(kCell, kCell);
  const plat::SurfaceView view = cell.Surface->View();
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const uint16_t p = cell.Pixels[static_cast<size_t>(y * kCell + x)];
      *view.At(x, y) = qe_IsRgb555 ? static_cast<uint16_t>((((p >> 6) << 5) & 0x7FFF) | (p & 0x1F)) : p;
    }
  plat::SurfaceView back = UiBackSurface();
  if (!back.Valid()) return;
  const int left = Left + 25 + kCell * slot, top = Top + 70;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x)
      if (back.clip.Contains(left + x, top + y)) *back.At(left + x, top + y) = *view.At(x, y);
  plat::NoteDrawn(back, plat::Intersect(plat::MakeRect(left, top, kCell, kCell), back.clip));
}

void TBix_PassForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  for (int slot = 1; slot <= 4; ++slot) PaintGlyphCell(slot);
  plat::SurfaceView back = UiBackSurface();
  if (!back.Valid()) return;
  UiText().DrawText(back, 0, Left + PromptX, Top + 30, false, Prompt, 18, 160, 0, 0x0841, 0);
  if (ServerTestSwitch) UiText().DrawText(back, 0, Left + PromptX, Top + 50, false, "Beta:" + Code, 18, 160, 0, 0x0841, 0);
}

void TBix_PassForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

std::string StudyPassCode(int row, int column) {
  if (row < 1 || row > 100 || column < 1 || column > 100) return {};
  static const char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghjkmnpqrstuvwxyz23456789";
  constexpr uint32_t kLetters = sizeof(kAlphabet) - 1;
  uint32_t v = static_cast<uint32_t>((row - 1) * 100 + (column - 1)) * 2654435761u + 12345u;
  std::string code;
  for (int i = 0; i < 4; ++i) {
    code += kAlphabet[v % kLetters];
    v = v / kLetters * 2246822519u + 374761393u;
  }
  return code;
}

namespace {
// A refused pass code ends the study the prompt guarded.
void CloseStudyWindow() {
  TVor_StudyWugon* study = qe_StudyWugon;
  if (!study) return;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, study);
  qe_StudyWugon = nullptr;
  FreeWindowLater(study);
}
}  // namespace

bool HandleStudyPassCode(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 64) return false;
  TMsgBody in(body, 1);
  const uint8_t s = in.U8();
  if (s == 1) {
    const uint16_t word = in.U16();
    const int row = word >> 8, column = word & 0xFF;
    if (row < 1 || row > 100 || column < 1 || column > 100) {
      WriteWarningLog("kind 189 sub-code 64: a pass-code index out of range, message dropped");
      return true;
    }
    gStudyPassWord = word;
    TBix_PassForm::Instance().Ask("请输入通关密码", StudyPassCode(row, column), [](bool ok, bool lastTry, const std::string& typed) {
      if (!ok) return false;
      if (typed == StudyPassCode(gStudyPassWord >> 8, gStudyPassWord & 0xFF)) {
        if (qe_MsgSender) qe_MsgSender->SendQueued(std::string("\x31\xAB\x02", 3) + typed.substr(0, 4));
        return true;
      }
      GameNotice("密码输入错误,请注意大小写...", 0);
      if (lastTry) CloseStudyWindow();
      return false;
    }, 1, 3);
    // No target is picked while the prompt waits.
    if (qe_Cursor) qe_Cursor->SetTargetMode(false);
  } else if (s == 3) {
    if (qe_MsgSender) qe_MsgSender->SendQueued(std::string("\x31\xAB\x01", 3));
  } else if (s == 2) {
    if (in.U8() == 1) {
      // An accepted code lets a timed study that is under way pick its target again.
      if (qe_StudyWugon && qe_StudyWugon->TimedStudyStart != 0 && qe_Cursor) qe_Cursor->SetTargetMode(true);
    } else {
      GameNotice("密码错误", 0);
      CloseStudyWindow();
    }
  }
  return true;
}
