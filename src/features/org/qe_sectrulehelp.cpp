#include "features/org/qe_sectrulehelp.h"

#include <filesystem>

#include "features/org/qe_orgwindows.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "platform/files.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/qe_hud.h"

TVor_Simulate* qe_Simulate = nullptr;
TVor_MessageForm* qe_SimulateAnswer = nullptr;

namespace {

// No page index past a signed 16-bit one can be shown, so a larger file is not read.
constexpr uintmax_t kMaxFileBytes = 4 + 1799u * 32767u;

void SectrulehelpDraw(int x, int y, const std::string& text, uint16_t colour, int wrap, uint16_t back = 0) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 0, x, y, back == 0, text, 20, wrap, back, colour, 0);
}

bool Inside(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

const char* const kButtonCaptions[3] = {"回上页", "举例", "见习生"};
constexpr int kButtonLefts[3] = {200, 295, 390};
constexpr int kCaptionLefts[3] = {220, 323, 410};

void OpenAnswerWindow(const std::string& text) {
  if (!qe_SimulateAnswer) qe_SimulateAnswer = new TVor_MessageForm();
  qe_SimulateAnswer->Open(text);
}

}  // namespace

// ------------------------------------------------------------------------------------- the example pop-up

TVor_SimulatePop::TVor_SimulatePop() {
  SetBounds(330, 130, 254, 300);
  Picture = UiPictures().IndexOfPicture("add007");
  Visible = 0;
  Enabled = 1;
}

void TVor_SimulatePop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  for (size_t part = 0; part < 4; ++part) {
    const std::string& text = Example.Parts[part];
    const size_t label = part < 3 ? 6 : 10;
    const int y = Top + Example.Tops[part];
    SectrulehelpDraw(Left + 12, y, text.substr(0, label), 0x001F, 224);
    if (text.size() > label) SectrulehelpDraw(Left + (part < 3 ? 60 : 92), y, text.substr(label), 0x0841, part < 3 ? 176 : 144);
  }
  if (MouseInside(manager)) manager.SetHover(this);
}

// ------------------------------------------------------------------------------------- the help window

TVor_Simulate::TVor_Simulate(uint8_t kind) : Kind(kind) {
  SetBounds(200, 30, 500, 479);
  Picture = UiPictures().IndexOfPicture("sghost01");
  PictureTeach = UiPictures().IndexOfPicture("teach04");
  PictureButtons = UiPictures().IndexOfPicture("myteam06");
  Pop = new TVor_SimulatePop();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(Pop);
  Visible = 0;
  Enabled = 1;
}

void TVor_Simulate::Open() {
  LoadFile();
  if (Pages.empty()) {
    // Without pages the help has nothing to ask: its answer window tells so, and its OK carries on.
    CloseWindow();
    return OpenAnswerWindow(kNoPagesText);
  }
  Layout();
  ShowOrgWindowModal(this);
}

void TVor_Simulate::LoadFile() {
  Pages.clear();
  const auto path = plat::ResolveExisting(DataFolder, kFile);
  if (!path) return WriteWarningLog("dat\\Simulate.dat not found: the sect rules help has no pages");
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(*path, ec);
  std::string bytes;
  if (ec || size > kMaxFileBytes || !plat::ReadWholeFile(*path, bytes))
    return WriteWarningLog("dat\\Simulate.dat not read: the sect rules help has no pages");
  Pages = ReadSimulatePages(bytes);
}

const TSimulatePage* TVor_Simulate::Page() const {
  if (CurrentPage < 0 || static_cast<size_t>(CurrentPage) >= Pages.size()) return nullptr;
  return &Pages[static_cast<size_t>(CurrentPage)];
}

void TVor_Simulate::Layout() {
  AnswerShown = {};
  AnswerLines = {};
  AnswerTop = {};
  const TSimulatePage* page = Page();
  if (!page) return;
  AnswerTop = SimulateAnswerTops(*page);
  for (size_t i = 0; i < 5; ++i) {
    AnswerShown[i] = !page->Answers[i].empty();
    AnswerLines[i] = SimulateLines(page->Answers[i]);
  }
}

void TVor_Simulate::SplitExample(const std::string& text) { Pop->Example = SplitSimulateExample(text); }

int TVor_Simulate::AnswerAt(int x, int y) const {
  for (size_t i = 0; i < 5; ++i) {
    if (!AnswerShown[i]) continue;
    if (Inside(x, y, Left + 17, Top + AnswerTop[i], Left + 450, Top + AnswerTop[i] + 20 * AnswerLines[i]))
      return static_cast<int>(i);
  }
  return -1;
}

int TVor_Simulate::ButtonAt(int x, int y) const {
  for (int b = 0; b < 3; ++b)
    if (Inside(x, y, Left + kButtonLefts[b], Top + 430, Left + kButtonLefts[b] + 88, Top + 454)) return b;
  return -1;
}

void TVor_Simulate::MouseDown(uint8_t, int x, int y) {
  const TSimulatePage* page = Page();
  std::string finalText;
  bool final = false;
  if (const int i = page ? AnswerAt(x, y) : -1; i >= 0) {
    const uint8_t next = page->Next[static_cast<size_t>(i)];
    if (next >= 2) {
      // A next page past the file's pages leads nowhere.
      if (static_cast<size_t>(next - 1) < Pages.size()) {
        CurrentPage = static_cast<int16_t>(next - 1);
        History.push_back(CurrentPage);
        Layout();
      }
    } else if (next == 0) {
      finalText = page->Answers[static_cast<size_t>(i)];
      final = true;
    }
  }
  const int button = ButtonAt(x, y);
  if (button == 0) {
    if (History.size() <= 1) {
      CurrentPage = 0;
    } else {
      History.pop_back();
      CurrentPage = History.back();
    }
    Layout();
  } else if (button == 1 && page) {
    SplitExample(page->Example);
    Pop->ShowAt(0, 0);
  }
  if (final) {
    CloseWindow();
    OpenAnswerWindow(finalText);
  }
}

void TVor_Simulate::CloseWindow() {
  History.clear();
  TVor_SimulatePop* pop = Pop;
  Pop = nullptr;
  DropWindowLater(pop);
  if (qe_Simulate == this) qe_Simulate = nullptr;
  DropWindowLater(this);
}

void TVor_Simulate::DrawApprenticeNote() {
  static const std::pair<int, const char*> kLines[5] = {
      {290, "※附注"},
      {310, "【门派见习生】"},
      {330, "权利：使用门频、看门派状况、捐款。"},
      {350, "可学武功：师父的基本功及部分自创武功，不能跟门派中其他的人互学。"},
      {390, "门派见习生可自行使用指令正式入派或维持门派见习生的身份或自由脱离，不受处罚。"}};
  for (const auto& [y, text] : kLines) SectrulehelpDraw(Left + 20, Top + y, text, 0xFFFF, 450, 0x001F);
}

void TVor_Simulate::Paint() {
  UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, 500, 360}, true);
  UiDrawPicturePart(Picture, Left, Top + 360, plat::Rect{0, 260, 500, 379}, true);
  for (int b = 0; b < 3; ++b) {
    UiDrawPicturePart(PictureButtons, Left + kButtonLefts[b], Top + 430, plat::Rect{0, 0, 88, 24}, true);
    SectrulehelpDraw(Left + kCaptionLefts[b], Top + 435, kButtonCaptions[b], 0xFFFF, 450);
  }
  const TSimulatePage* page = Page();
  if (!page) return;
  SectrulehelpDraw(Left + 30, Top + 23, page->Question, 0xFFE0, 450);
  for (size_t i = 0; i < 5; ++i) {
    if (!AnswerShown[i]) continue;
    SectrulehelpDraw(Left + 17, Top + AnswerTop[i], std::to_string(i + 1) + ".", 0xFFFF, 16);
    SectrulehelpDraw(Left + 33, Top + AnswerTop[i], page->Answers[i], 0xFFFF, 450);
  }
}

void TVor_Simulate::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int mx = manager.MouseX, my = manager.MouseY;
  if (MouseInside(manager)) manager.SetHover(this);
  if (const TSimulatePage* page = Page(); page) {
    if (const int i = AnswerAt(mx, my); i >= 0) {
      const size_t k = static_cast<size_t>(i);
      SectrulehelpDraw(Left + 17, Top + AnswerTop[k], std::to_string(i + 1) + ".", 0xF800, 16, 0x07E0);
      SectrulehelpDraw(Left + 33, Top + AnswerTop[k], page->Answers[k], 0xF800, 450, 0x07E0);
    }
  }
  if (const int b = ButtonAt(mx, my); b >= 0) {
    UiDrawPicturePart(PictureButtons, Left + kButtonLefts[b], Top + 430, plat::Rect{88, 0, 176, 24}, true);
    SectrulehelpDraw(Left + kCaptionLefts[b], Top + 435, kButtonCaptions[b], 0x0841, 450, 0xFFFF);
    if (b == 2) DrawApprenticeNote();
  }
  UpdateChildren(manager);
}

// ------------------------------------------------------------------------------------- the answer window

TVor_MessageForm::TVor_MessageForm() {
  SetBounds(300, 100, 254, 240);
  Picture = UiPictures().IndexOfPicture("add002");
  OkButton = PlacePictured(new Tqe_Button(this), 100, 198, 48, 20, "yes001");
  OkButton->OnClick = [this] { Confirm(); };
  Visible = 0;
  Enabled = 1;
}

void TVor_MessageForm::Open(const std::string& text) {
  Text = text;
  ShowOrgWindowModal(this);
}

void TVor_MessageForm::Confirm() {
  if (qe_SimulateAnswer == this) qe_SimulateAnswer = nullptr;
  DropWindowLater(this);
  if (qe_CommandForm) qe_CommandForm->ContinueAfterRulesHelp();
}

void TVor_MessageForm::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 0, Left + 17, Top + 20, true, Text, 20, 220, 0, 0x0841, 0);
}

void TVor_MessageForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

// -------------------------------------------------------------------------------------

void OpenSectRulesHelp(uint8_t kind) {
  if (qe_Simulate) return;
  qe_Simulate = new TVor_Simulate(kind);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_Simulate);
  qe_Simulate->Open();
}

void FreeSectRulesHelp() {
  if (qe_Simulate) {
    TVor_SimulatePop* pop = qe_Simulate->Pop;
    qe_Simulate->Pop = nullptr;
    DropWindowNow(pop);
  }
  DropGlobalWindow(qe_Simulate);
  DropGlobalWindow(qe_SimulateAnswer);
}
