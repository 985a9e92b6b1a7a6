#include "ui/SOV_Menu.h"

#include <random>

#include "platform/clock.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_cursor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"

TInputEditForm* qe_InputEditForm = nullptr;
TSov_ReadBeatifyCard* qe_SovReadBeatifyCard = nullptr;
Tsov_OkCancelForm* qe_SovOkCancelForm = nullptr;
Tsov_ShowMap* qe_SovShowMap = nullptr;
TSov_ShowBmp* qe_SovShowBmp = nullptr;

const std::array<std::array<const char*, 7>, 6> GreetingCards = {{
    {"很高兴能与您在Qarvel中结下缘分", "愿您在新的一年中", nullptr, "学业进步 身体健康", nullptr, nullptr, nullptr},
    {"新的一年又将到来", "是否许下了对自己未来的期许", "要好好期勉自己要努力过日子", "精彩过生活喔！", nullptr,
     "愿您永远平安快乐", nullptr},
    {"又是一年的最后", "这也意谓著新的一年又要到来了", "很高兴能在Qarvel中", "与您共同迎接崭新的一年", nullptr,
     "祝福您心想事成 事事顺利！", nullptr},
    {"虽然常常与您在Qarvel中相见", "但还是想要对您说", "玩游戏之外", "也要多关心一下身边的家人和朋友喔!", nullptr,
     "愿您在未来的每一天", "事事都如意 样样都顺心"},
    {"时光飞逝 岁月如梭", "新的一年又将到来了", "别忘了打个电话或发个mail", "给你关心的人，告诉他们你很好",
     "也要他们保重自己喔！", nullptr, "祝福您 平安幸福快乐顺心"},
    {"时光匆匆 又到了一年的开始", "快快为自己许下心愿 订下目标吧!", nullptr, "在此先祝福您", "新年行大运 发大财",
     nullptr, nullptr},
}};

namespace {
void DrawLine(int x, int y, const std::string& text, int lineHeight, int wrap, uint16_t back, uint16_t fore,
              bool transparent = true) {
  UiText().DrawText(UiBackSurface(), 0, x, y, transparent, text, lineHeight, wrap, back, fore, 0);
}
void SOVMenuNotice(const std::string& text, int colour) {
  if (UiHooks().addNotice) UiHooks().addNotice(text, colour);
}
void FocusModal(Tqe_GrBasic* window, Tqe_GrBasic* focus) {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(focus);
  qe_MenuHandler->SetModal(true, window);
}
void SOVMenuEndModal() {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
}
template <typename T>
void CloseWindow(T* window, T*& global) {
  SOVMenuEndModal();
  if (global == window) global = nullptr;
  FreeWindowLater(window);
}
Tqe_Button* SOVMenuMakeButton(Tqe_GrBasic* parent, int x, int y, int w, int h, const std::string& picture) {
  auto* b = new Tqe_Button(parent);
  b->SetBounds(x, y, w, h);
  b->Picture = UiPictures().IndexOfPicture(picture);
  return b;
}
}  // namespace

// ---- TInputEditForm ----

TInputEditForm::TInputEditForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add004");
  Editor = new Tqe_Editor(this);
  Editor->SetBounds(18, 45, 140, 32);
  Editor->SetMaxLength(5);
  Editor->Picture = UiPictures().IndexOfPicture("yes003");
  Editor->SetFontColor(0xFFE0);
  Editor->SetBackColor(0);
  Editor->OnEnter = [this](uint16_t&, uint8_t) { Confirm(); };
  bool simplified = IsSimplifiedMode(false);
  OkButton = SOVMenuMakeButton(this, 30, 102, 48, 20, simplified ? "flw002s" : "flw002");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = SOVMenuMakeButton(this, 112, 102, 48, 20, simplified ? "flw003s" : "flw003");
  CancelButton->OnClick = [this] { Close(); };
}

TInputEditForm::~TInputEditForm() {
  if (qe_InputEditForm == this) qe_InputEditForm = nullptr;
}

void TInputEditForm::Show() { FocusModal(this, Editor); }

void TInputEditForm::Confirm() {
  const std::string& text = Editor->RawText;
  if (text.empty()) {
    SOVMenuNotice("请输入正确数字", 2);
    Show();
    return;
  }
  for (char c : text) {
    if (c < '0' || c > '9') {
      Editor->Clear();
      Show();
      return;
    }
  }
  long value = std::stol(text);  // at most five digits
  if (value == 0) return;
  if (value >= 10001) {
    SOVMenuNotice("喂养单位值不可大于 1 万", 2);
    Editor->Clear();
    Show();
    return;
  }
  std::string message = "\x9B\x20";
  message += EncodeLongLE(static_cast<int32_t>(value));
  QueueWidgetMessage(message);
  Close();
}

void TInputEditForm::Close() { CloseWindow(this, qe_InputEditForm); }

void TInputEditForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  DrawLine(Left + 20, Top + 20, "请输入一单位喂养金额", 12, 240, 0, 0x001F);
}

void TInputEditForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  manager.SetHover(this);
  Paint();
  UpdateChildren(manager);
}

// ---- TSov_ReadBeatifyCard ----

TSov_ReadBeatifyCard::TSov_ReadBeatifyCard() {
  SetBounds(250, 140, 376, 251);
  static std::minstd_rand random(static_cast<uint32_t>(plat::MonotonicMs()));
  Card = static_cast<uint8_t>(1 + random() % 6);
  Picture = UiPictures().IndexOfPicture("Beatify");
}

TSov_ReadBeatifyCard::~TSov_ReadBeatifyCard() {
  if (qe_SovReadBeatifyCard == this) qe_SovReadBeatifyCard = nullptr;
}

void TSov_ReadBeatifyCard::Show() { FocusModal(this, this); }

void TSov_ReadBeatifyCard::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  if (Card >= 1 && Card <= 6) {
    const auto& lines = GreetingCards[static_cast<size_t>(Card - 1)];
    for (int i = 1; i <= 7; ++i) {
      const char* line = lines[static_cast<size_t>(i - 1)];
      if (line) DrawLine(Left + 55, Top + 18 + 22 * i, line, 20, 400, 0, 0xFFF2);
    }
  }
  DrawLine(Left + 230, Top + 200, "Kestral敬贺", 20, 200, 0, 0xFFF2);
}

void TSov_ReadBeatifyCard::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (GetBounds().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TSov_ReadBeatifyCard::MouseDown(uint8_t, int, int) { CloseWindow(this, qe_SovReadBeatifyCard); }

// ---- Tsov_OkCancelForm ----

Tsov_OkCancelForm::Tsov_OkCancelForm() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("ash002");
  OkButton = SOVMenuMakeButton(this, 50, 80, 48, 20, "flw002");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = SOVMenuMakeButton(this, 142, 80, 48, 20, "flw003");
  CancelButton->OnClick = [this] { Cancel(); };
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(214, 8, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->OnClick = [this] { Cancel(); };
}

Tsov_OkCancelForm::~Tsov_OkCancelForm() {
  if (qe_SovOkCancelForm == this) qe_SovOkCancelForm = nullptr;
}

void Tsov_OkCancelForm::Open(int mode, int compact, int32_t value) {
  Mode = static_cast<uint8_t>(mode);
  Compact = static_cast<uint8_t>(compact);
  Value = value;
  if (Compact == 0) {
    OkButton->SetTop(195);
    CancelButton->SetTop(195);
  }
  if (Mode == 2 && WidgetHooks().setSlotMachineFlag) WidgetHooks().setSlotMachineFlag(false);
  FocusModal(this, this);
}

void Tsov_OkCancelForm::OpenFightSettings() {
  Tqe_WidgetHooks& h = WidgetHooks();
  SavedReinforce = h.reinforceSetting ? h.reinforceSetting() : 0;
  SavedActive = h.actionSetting ? h.actionSetting() : 0;
  Open(1, 1, 0);
}

plat::Rect Tsov_OkCancelForm::OptionRow(int i) const {
  return {Left + 26, Top + 25 + 20 * i, Left + 194, Top + 41 + 20 * i};
}

void Tsov_OkCancelForm::Paint() {
  if (Compact == 0) {
    UiDrawPicture(Picture, Left, Top, true);
  } else {
    UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, Width, Height - 190}, true);
    UiDrawPicturePart(Picture, Left, Top + 50, plat::Rect{0, Height - 80, Width, Height}, true);
  }
  Tqe_WidgetHooks& h = WidgetHooks();
  if (Mode == 0) {
    std::string name = h.stuntName ? h.stuntName(Value) : std::string();
    DrawLine(Left + 26, Top + 25, "确定增加「" + name + "」" + "属性" + "的点数" + "？", 20, 200, 0, 0x0841);
  } else if (Mode == 1) {
    bool reinforce = h.reinforceSetting && h.reinforceSetting();
    bool active = h.actionSetting && h.actionSetting();
    std::string rows[2] = {reinforce ? "战斗中(增援)" : "战斗中(不增援)", active ? "行动状态(主动)" : "行动状态(被动)"};
    for (int i = 0; i < 2; ++i) {
      plat::Rect r = OptionRow(i);
      bool over = qe_MenuHandler && r.Contains(qe_MenuHandler->MouseX, qe_MenuHandler->MouseY);
      DrawLine(r.left, r.top, rows[i], 20, 200, over ? 0x07E0 : 0, over ? 0x001F : 0x0841, !over);
    }
  } else if (Mode == 2) {
    DrawLine(Left + 26, Top + 25, "赌大小输了将没收奖励！是否愿意「赌大小」？", 20, 200, 0, 0x0841);
  }
}

void Tsov_OkCancelForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  Open(Mode, Compact, Value);
  OkButton->SetVisible(ButtonsShown != 0);
  CancelButton->SetVisible(ButtonsShown != 0);
  if (GetBounds().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tsov_OkCancelForm::MouseDown(uint8_t, int x, int y) {
  if (Mode != 1) return;
  Tqe_WidgetHooks& h = WidgetHooks();
  if (OptionRow(0).Contains(x, y)) {
    if (h.setReinforceSetting) h.setReinforceSetting(h.reinforceSetting && h.reinforceSetting() ? 0 : 1);
  } else if (OptionRow(1).Contains(x, y)) {
    if (h.setActionSetting) h.setActionSetting(h.actionSetting && h.actionSetting() ? 0 : 1);
  }
}

void Tsov_OkCancelForm::Confirm() {
  Tqe_WidgetHooks& h = WidgetHooks();
  if (Mode == 0) {
    QueueWidgetMessage(std::string("1") + '\x1E' + static_cast<char>(Value & 0xFF));
    qe_ScreenCursors.LoadFile(102, "cursor\\cur29_02.ani");
    if (qe_Cursor) {
      qe_Cursor->SetKind(102);
      qe_Cursor->SetTargetMode(true);
    }
    if (h.startScenePick) h.startScenePick();
  } else if (Mode == 1) {
    std::string m = "\x9B\x3F";
    m += static_cast<char>(h.reinforceSetting ? h.reinforceSetting() : 0);
    m += static_cast<char>(h.actionSetting ? h.actionSetting() : 0);
    QueueWidgetMessage(m);
  } else if (Mode == 2) {
    QueueWidgetMessage(std::string("1") + '\x41' + static_cast<char>(Value & 0xFF));
  }
  Cancel();
}

void Tsov_OkCancelForm::Cancel() {
  Tqe_WidgetHooks& h = WidgetHooks();
  if (Mode == 1) {
    if (h.setReinforceSetting) h.setReinforceSetting(SavedReinforce);
    if (h.setActionSetting) h.setActionSetting(SavedActive);
  } else if (Mode == 2) {
    if (h.setSlotMachineFlag) h.setSlotMachineFlag(true);
  }
  CloseWindow(this, qe_SovOkCancelForm);
}

// ---- Tsov_ShowMap ----

Tsov_ShowMap::Tsov_ShowMap() {
  Left = 200;
  Top = 100;
  Picture = UiPictures().IndexOfPicture("maze");
  for (int i = 1; i <= 18; ++i)
    Pieces[static_cast<size_t>(i - 1)] = UiPictures().IndexOfPicture("maze_" + std::to_string(i));
}

Tsov_ShowMap::~Tsov_ShowMap() {
  if (qe_SovShowMap == this) qe_SovShowMap = nullptr;
}

void Tsov_ShowMap::Update(Tqe_MenuHandler& manager) {
  if (!Visible || InputHooks().SceneKind() == 2) return;
  UiDrawPicture(Picture, Left, Top, true);
  Tqe_WidgetHooks& h = WidgetHooks();
  for (int i = 1; i <= 18; ++i) {
    if (!h.mazePieceFound || !h.mazePieceFound(i)) continue;
    int column = (i - 1) % 6 + 1, row = (i - 1) / 6;
    UiDrawPicture(Pieces[static_cast<size_t>(i - 1)], Left + 60 * column - 8, Top + 30 + 90 * row, true);
  }
  manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- TSov_ShowBmp ----

TSov_ShowBmp::TSov_ShowBmp() {
  SetBounds(120, 10, 680, 520);
  SetBorderWidth(8);
  StartTime = qe_CurrentTime;
  FirstPicture = UiPictures().IndexOfPicture("trbox01");
  SecondPicture = UiPictures().IndexOfPicture("trbox02");
  Sheet = UiPictures().IndexOfPicture("m10_016");
}

TSov_ShowBmp::~TSov_ShowBmp() {
  if (qe_SovShowBmp == this) qe_SovShowBmp = nullptr;
}

void TSov_ShowBmp::Show(int mode) {
  Mode = static_cast<uint8_t>(mode);
  FocusModal(this, this);
}

void TSov_ShowBmp::Finish() {
  if (Finished) return;  // queued for freeing: no second request before it goes
  Finished = true;
  static const uint8_t kCodes[4] = {127, 153, 131, 177};
  if (Mode < 4) QueueWidgetMessage(std::string("1") + static_cast<char>(kCodes[Mode]));
  SOVMenuEndModal();
  if (qe_MenuHandler) qe_MenuHandler->QueueFree(this);
  if (qe_SovShowBmp == this) qe_SovShowBmp = nullptr;
}

void TSov_ShowBmp::Paint() {
  bool late = qe_CurrentTime - StartTime > 1000;
  int x = Left + 220, y = Top + 200;
  if (Mode == 1 || Mode == 3) {
    UiDrawPicturePart(Sheet, x, y, late ? plat::Rect{166, 0, 332, 139} : plat::Rect{0, 0, 166, 139}, true);
  } else if (Mode == 0 || Mode == 2) {
    UiDrawPicture(late ? SecondPicture : FirstPicture, x, y, true);
  }
}

void TSov_ShowBmp::Update(Tqe_MenuHandler& manager) {
  if (!Visible || Finished) return;
  if (qe_CurrentTime - StartTime > 2400) {
    Finish();
    return;
  }
  Paint();
  if (GetBounds().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
