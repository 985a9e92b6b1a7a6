#include "ui/Vor_Menu.h"

#include <algorithm>
#include <charconv>

#include "foundation/qe_consts.h"
#include "foundation/qe_bytes.h"
#include "net/qe_msgsend.h"
#include "net/qe_netcommon.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "text/qe_charset.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_gbkwalk.h"
#include "ui/qe_menu.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"

TVor_billboard* qe_VorBillboard = nullptr;
TVor_TenBoard* qe_VorTenBoard = nullptr;
TVor_TextInputForm* qe_VorTextInputForm = nullptr;

namespace {
bool VorMenuInRect(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }
int VorMenuLen(const std::string& s) { return static_cast<int>(s.size()); }
void VorMenuDrawLine(int x, int y, const std::string& text, int lineHeight, int wrap, uint16_t back, uint16_t fore,
              bool transparent = true, int font = 0) {
  UiText().DrawText(UiBackSurface(), font, x, y, transparent, text, lineHeight, wrap, back, fore, 0);
}
}  // namespace

// ---- byte-string integers ----

uint16_t DecodeWordLE(std::string_view text) { return ReadWordRaw(text); }

int32_t DecodeLongLE(std::string_view text) { return DecodeLongLEAt(text, 1); }

int32_t DecodeLongLEAt(std::string_view text, int pos) {
  if (pos < 1 || static_cast<size_t>(pos - 1) >= text.size()) return 0;
  // Missing bytes read as 0: the low half and the high half each as a word.
  const std::string_view rest = text.substr(static_cast<size_t>(pos - 1));
  const uint32_t low = ReadWordRaw(rest);
  const uint32_t high = rest.size() > 2 ? ReadWordRaw(rest.substr(2)) : 0;
  return static_cast<int32_t>(low | (high << 16));
}

std::string EncodeWordLE(uint16_t value) { return WordToBytes(value); }

std::string EncodeLongLE(int32_t value) { return LongToBytes(static_cast<uint32_t>(value)); }

// ---- calendar ----

std::string FormatGameDate(uint32_t ticks) {
  int year = static_cast<uint8_t>(ticks / 34560) + 1;
  int month = static_cast<int>((ticks % 34560) / 2880) + 1;
  int day = static_cast<int>((ticks % 2880) / 96) + 1;
  int period = static_cast<int>((ticks % 96) / 8);
  int quarter = static_cast<int>(ticks % 8);
  return "Qarvel" + std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日" +
         DoubleHourNames[static_cast<size_t>(period)] + "时" + std::to_string(quarter) + "刻";
}

// ---- facing ----

int Direction8(int x1, int y1, int x2, int y2) {
  const long double k = 0.41421L;
  long double X = static_cast<long double>(x1) - x2, Y = static_cast<long double>(y2) - y1;
  auto sign = [](long double v) {
    double d = static_cast<double>(v);
    return d > 0 ? 1 : d < 0 ? -1 : 0;
  };
  int A = sign(k * X - Y), B = sign(X - k * Y), C = sign(X + k * Y), D = sign(k * X + Y);
  int r = 0;
  if (D >= 0 && C < 0) r = 1;
  if (A <= 0 && D < 0) r = 2;
  if (B <= 0 && A > 0) r = 3;
  if (C <= 0 && B > 0) r = 4;
  if (D <= 0 && C > 0) r = 5;
  if (A >= 0 && D > 0) r = 6;
  if (B >= 0 && A < 0) r = 7;
  return r;
}

int FacingToward(int x1, int y1, int x2, int y2) { return (Direction8(x1, y1, x2, y2) + 4) % 8; }

// ---- gift classes ----

bool IsGiftList1Kind(int kind) { return kind >= 0 && kind <= 9; }
bool IsGiftList2Kind(int kind) { return kind >= 10 && kind <= 17; }
bool IsGiftList3Kind(int kind) { return (kind >= 18 && kind <= 33) || (kind >= 35 && kind <= 39); }
bool IsGiftList4Kind(int kind) { return kind == 34; }

void FreeWindowLater(Tqe_GrBasic* window) {
  if (!window) return;
  if (qe_MenuHandler) {
    qe_MenuHandler->RemoveWindow(window);
    qe_MenuHandler->QueueFree(window);
  } else {
    delete window;
  }
}

void EndModalAndFreeLater(Tqe_GrBasic* window) {
  if (!window) return;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, window);
  FreeWindowLater(window);
}

void DropWindowNow(Tqe_GrBasic* window) {
  if (!window) return;
  if (qe_TextInputForm) qe_TextInputForm->CancelQuestionOf(window);
  if (qe_MenuHandler) {
    if (qe_MenuHandler->ModalWindow == window) qe_MenuHandler->SetModal(false, nullptr);
    qe_MenuHandler->RemoveWindow(window);
  }
  delete window;
}

void DropWindowLater(Tqe_GrBasic* window) {
  if (!window) return;
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == window) qe_MenuHandler->SetModal(false, nullptr);
  FreeWindowLater(window);
}

namespace {
void VorMenuEndModal() {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
}
void FocusAndModal(Tqe_GrBasic* window, Tqe_GrBasic* focus) {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(focus);
  qe_MenuHandler->SetModal(true, window);
}
}  // namespace

// ---- TVor_ScrollForm ----

TVor_ScrollForm::TVor_ScrollForm() {
  SetBorderWidth(8);
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->OnClick = [this] { CloseRequested(); };
  UpButton = new Tqe_Button(this);
  UpButton->OnClick = [this] { LineUp(); };
  DownButton = new Tqe_Button(this);
  DownButton->OnClick = [this] { LineDown(); };
  Thumb = new Tqe_ScrollButton(this);
  Thumb->Axis = 1;
  Thumb->OnMove = [this] { TopFromThumb(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  LoadFrameSet2();
}

void TVor_ScrollForm::LineUp() {
  if (TopLine >= 1) {
    --TopLine;
    PlaceThumb();
  }
}

void TVor_ScrollForm::LineDown() {
  if (TopLine < LineCount - VisibleLines) {
    ++TopLine;
    PlaceThumb();
  }
}

void TVor_ScrollForm::TopFromThumb() {
  int range = Thumb->MaxPos - Thumb->MinPos;
  if (VisibleLines < LineCount && range != 0) {
    TopLine = (LineCount - VisibleLines) * (Thumb->Top - Thumb->MinPos) / range;
  }
}

void TVor_ScrollForm::PlaceThumb() {
  if (LineCount <= VisibleLines) {
    Thumb->Top = Thumb->MinPos;
  } else {
    Thumb->Top = Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * TopLine / (LineCount - VisibleLines);
  }
}

// ---- boards ----

const std::array<const char*, 20> BoardNames = {"十大恶人", "十大善人", "十大首富", "十大名人", "十大高手",
                                                "十大逃犯", "十大组织", "十大历练", "十大导师", "十大伐木",
                                                "十大工匠", "十大织布", "十大裁缝", "十大猎人", "十大采矿",
                                                "十大打铁", "十大铸剑", "十大农夫", "十大捕鱼", "十大厨师"};

const std::array<const char*, 16> SectBoardNames = {
    "少 林 派", "武 当 派", "峨 嵋 派", "华 山 派", "恒 山 派", "全 真 教", "古 墓 派", "血 刀 门",
    "星 宿 派", "灵 鹫 宫", "丐    帮", "桃 花 岛", "明    教", "大理段氏", "昆仑",     "逍遥派"};

TVor_billboard::TVor_billboard() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add010");
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(223, 5, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->OnClick = [this] { Close(); };
  LoadFrameSet2();
}

void TVor_billboard::Open(int mode) {
  Lines.clear();
  if (mode == 1) {
    for (int i = 0; i < 8; ++i) Lines.emplace_back(BoardNames[static_cast<size_t>(i)]);
    Lines.emplace_back("十大金头脑");
    Lines.emplace_back("十大名官");
  } else if (mode == 2) {
    for (int i = 9; i < 20; ++i) Lines.emplace_back(BoardNames[static_cast<size_t>(i)]);
  } else if (mode == 3) {
    for (const char* s : SectBoardNames) Lines.emplace_back(s);
    Lines.emplace_back("无 门 派");
  }
  Mode = mode;
  LineCount = static_cast<int32_t>(Lines.size());
  ShownCount = std::min(LineCount, 17);
  FocusAndModal(this, this);
}

void TVor_billboard::Close() {
  VorMenuEndModal();
  if (qe_VorBillboard == this) qe_VorBillboard = nullptr;
  FreeWindowLater(this);
}

plat::Rect TVor_billboard::SlotRect(int i) const {
  int line = TopLine + i;
  int w = line >= 0 && line < static_cast<int>(Lines.size()) ? VorMenuLen(Lines[static_cast<size_t>(line)]) * 9 : 0;
  int x = Left + ((i / 9) * 260 + 130 - w) / 2;
  int y = Top + 55 + 22 * (i % 9);
  return {x, y, x + w, y + 16};
}

void TVor_billboard::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  plat::SurfaceView back = UiBackSurface();
  if (Mode == 1 || Mode == 2) {
    UiText().DrawText(back, 2, Left + 48, Top + 15, true, Mode == 1 ? "观看十大金榜" : "观看十大技能", 20, 160, 0,
                      0xFFE0, 0);
  } else if (Mode == 3) {
    UiText().DrawText(back, 2, Left + 32, Top + 15, true, "各大门派十大高手", 20, 224, 0, 0xFFE0, 0);
  }
}

void TVor_billboard::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  for (int i = FirstSlot; i < ShownCount; ++i) {
    int line = TopLine + i;
    if (line < 0 || line >= static_cast<int>(Lines.size())) continue;
    plat::Rect r = SlotRect(i);
    bool over = r.Contains(manager.MouseX, manager.MouseY);
    VorMenuDrawLine(r.left, r.top, Lines[static_cast<size_t>(line)], 20, 128, over ? 0xF800 : 0, over ? 0xFFE0 : 0x07FF,
             !over);
  }
  if (GetBounds().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TVor_billboard::MouseDown(uint8_t, int x, int y) {
  Clicked = -1;
  for (int i = FirstSlot; i < ShownCount; ++i) {
    if (SlotRect(i).Contains(x, y)) {
      Clicked = TopLine + i;
      break;
    }
  }
  if (Clicked < 0) return;
  if (Mode == 1 && Clicked >= 8) Clicked += 2;
  int t = Mode == 1 ? Clicked : Mode == 2 ? Clicked + 9 : 0;
  int code = t >= 7 ? t + 3 : t + 2;
  if (Mode == 3) code = Clicked + 23;
  if (Mode == 1 && Clicked == 10) code = 40;
  if (Mode == 1 && Clicked == 11) code = 41;
  VorMenuEndModal();
  if (qe_MsgSender) qe_MsgSender->SendKind56(code);
  if (qe_VorBillboard == this) qe_VorBillboard = nullptr;
  FreeWindowLater(this);
}

TVor_TenBoard::TVor_TenBoard(int boardNumber) {
  SetBounds(220, 85, 735, 407);
  Picture = UiPictures().IndexOfPicture("ten001");
  for (int i = 0; i < 10; ++i) {
    auto* label = new TVor_Label(this);
    if (i < 5) {
      label->SetBounds(77, 132 + 28 * i, 144, 20);
    } else {
      label->SetBounds(297, 28 * i - 8, 144, 20);
    }
    label->Transparent = 1;
    label->SetFontColor(0xFFFF);
    label->SetBackColor(0);
    label->SetFontType(0);
    label->SetShowHint(true);
    Labels[static_cast<size_t>(i)] = label;
  }
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(446, 29, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->OnClick = [this] { Close(); };
  if (boardNumber >= 1 && boardNumber <= 20) {
    Title = BoardNames[static_cast<size_t>(boardNumber - 1)];
  } else if (boardNumber >= 21 && boardNumber <= 36) {
    Title = SectBoardNames[static_cast<size_t>(boardNumber - 21)];
  } else if (boardNumber == 37) {
    Title = "无 门 派";
  } else if (boardNumber == 39) {
    Title = "十大金头脑";
  } else if (boardNumber == 40) {
    Title = "十大名官";
  }
}

void TVor_TenBoard::Show() { FocusAndModal(this, this); }

void TVor_TenBoard::Close() {
  VorMenuEndModal();
  if (qe_VorTenBoard == this) qe_VorTenBoard = nullptr;
  FreeWindowLater(this);
}

void TVor_TenBoard::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  VorMenuDrawLine(Left + 170 + (167 - VorMenuLen(Title) * 8) / 2, Top + 90, Title, 20, 145, 0, 0xFFFF);
  for (size_t i = 0; i < 10; ++i) {
    Labels[i]->SetCaption(Names[i]);
    if (Values[i] != 0) {
      Labels[i]->SetHint(std::to_string(Values[i]));
      Labels[i]->SetShowHint(true);
    } else {
      Labels[i]->SetHint("");
      Labels[i]->SetShowHint(false);
    }
  }
}

void TVor_TenBoard::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (GetBounds().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- the name input dialog ----

const std::array<TPlaceCategory, 6> PlaceCategories = {{
    {"城镇", 327, 226, {"西夏",   "大理",   "京城",   "扬州",     "西夏镇",   "大理镇",  "京城小镇", "扬州小镇",
                        "百花村", "雁阳村", "绿柳村", "剑芫村",   "怀湘村",   "天禄村",  "梅村",     "欣合村",
                        "沁扬村", "青郎村", "莞香镇", "外国市集", "苗族市集", "回族市集"}},
    {"门派", 370, 226, {"少林", "武当", "峨嵋", "华山",   "恒山",     "终南山", "丐帮",
                        "血刀", "星宿", "灵鹫", "青城派", "雪山派",   "崆峒派", "衡山",
                        "嵩山", "泰山", "明教", "桃花岛", "大理段氏", "昆仑",   "逍遥"}},
    {"总坛", 413, 226, {"破军", "贪狼", "天魁", "艮山", "巽风", "光明顶", "大燕城", "五毒城"}},
    {"练功山洞", 456, 226, {"血刀洞", "马洞", "大理洞", "逍遥洞", "丐帮洞", "天禄洞", "梅庄洞", "扬州洞", "大兴安岭"}},
    {"著名地点",
     350,
     256,
     {"比武场", "扬州码头", "蝴蝶谷", "百花谷", "绝情谷", "黑龙潭", "黑木崖", "剑冢", "五毒教", "高昌迷宫", "光明顶",
      "天鹰教", "摩天崖", "梅庄", "药王庄"}},
    {"(不分类)", 456, 256, {"比武场",   "扬州码头", "西夏",     "大理",     "京城",   "扬州",     "破军",     "贪狼",
                            "天魁",     "艮山",     "巽风",     "血刀洞",   "马洞",   "大理洞",   "逍遥洞",   "丐帮洞",
                            "天禄洞",   "梅庄洞",   "扬州洞",   "西夏镇",   "大理镇", "京城小镇", "扬州小镇", "百花村",
                            "雁阳村",   "绿柳村",   "剑芫村",   "怀湘村",   "天禄村", "梅村",     "欣合村",   "沁扬村",
                            "青郎村",   "少林",     "武当",     "峨嵋",     "华山",   "恒山",     "终南山",   "丐帮",
                            "血刀",     "星宿",     "灵鹫",     "大兴安岭", "莞香镇", "蝴蝶谷",   "百花谷",   "绝情谷",
                            "黑龙潭",   "青城派",   "雪山派",   "崆峒派",   "黑木崖", "剑冢",     "衡山",     "五毒教",
                            "嵩山",     "高昌迷宫", "光明顶",   "天鹰教",   "摩天崖", "梅庄",     "泰山",     "药王庄",
                            "外国市集", "苗族市集", "回族市集", "明教",     "桃花岛", "大理段氏", "昆仑",     "逍遥",
                            "光明顶",   "大燕城",   "五毒城"}},
}};

TVor_TextInputPop::TVor_TextInputPop(TVor_TextInputForm* dialog) : Dialog(dialog) {
  SetBounds(90, 50, 140, 199);
  Picture = UiPictures().IndexOfPicture("mef001");
  TrackPicture = UiPictures().IndexOfPicture("ash011");
  UpButton = new Tqe_Button(this);
  UpButton->SetBounds(122, 4, 15, 15);
  UpButton->Picture = UiPictures().IndexOfPicture("npg001");
  UpButton->OnClick = [this] {
    if (TopLine >= 1) --TopLine;
    PlaceThumb();
  };
  DownButton = new Tqe_Button(this);
  DownButton->SetBounds(122, 180, 15, 15);
  DownButton->Picture = UiPictures().IndexOfPicture("npg002");
  DownButton->OnClick = [this] {
    if (TopLine < Count - 8) ++TopLine;
    PlaceThumb();
  };
  Thumb = new Tqe_ScrollButton(this);
  Thumb->SetBounds(125, 20, 10, 10);
  Thumb->Picture = UiPictures().IndexOfPicture("scr005");
  Thumb->Axis = 1;
  Thumb->MinPos = 20;
  Thumb->MaxPos = 168;
  Thumb->OnMove = [this] { TopFromThumb(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

void TVor_TextInputPop::SetItemCount(int n) {
  Count = n;
  ShownSlots = n < TopLine + 8 ? n : 8;
}

void TVor_TextInputPop::TopFromThumb() {
  if (Count > 8) TopLine = (Count - 8) * (Thumb->Top - 20) / (168 - 20);
}

void TVor_TextInputPop::PlaceThumb() { Thumb->Top = Count <= 8 ? 20 : 20 + 148 * TopLine / (Count - 8); }

void TVor_TextInputPop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, 140, 199}, true);
  UiDrawPicturePart(TrackPicture, Left + 125, Top + 20, plat::Rect{0, 0, 10, 150}, true);
  UiDrawPicturePart(TrackPicture, Left + 125, Top + 170, plat::Rect{0, 286, 10, 296}, true);
  const std::vector<std::string>* s = Dialog ? &Dialog->Suggestions : nullptr;
  for (int i = FirstSlot; i < ShownSlots && s; ++i) {
    int line = TopLine + i;
    if (line < 0 || line >= static_cast<int>(s->size())) continue;
    bool over = VorMenuInRect(manager.MouseX, manager.MouseY, Left + 5, Top + 22 + 20 * i, Left + 132, Top + 38 + 20 * i);
    VorMenuDrawLine(Left + 5, Top + 22 + 20 * i, (*s)[static_cast<size_t>(line)], 15, 128, over ? 0xF800 : 0,
             over ? 0x07E0 : 0x001F, !over);
  }
  if (GetBounds().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TVor_TextInputPop::MouseDown(uint8_t, int x, int y) {
  if (!Dialog) return;
  for (int i = FirstSlot; i < ShownSlots; ++i) {
    if (VorMenuInRect(x, y, Left + 4, Top + 22 + 20 * i, Left + 132, Top + 38 + 20 * i)) {
      Dialog->PickSuggestion(TopLine + i);
      return;
    }
  }
}

TVor_TextInputForm::TVor_TextInputForm(int kind) {
  SetBounds(300, 170, 254, 240);
  SetBorderWidth(8);
  LoadFrameSet3();
  Kind = static_cast<uint8_t>(kind);
  Picture = UiPictures().IndexOfPicture("ash002");
  DropButton = new Tqe_Button(this);
  DropButton->SetBounds(182, 126, 17, 20);
  DropButton->Picture = UiPictures().IndexOfPicture("ivt005");
  DropButton->OnClick = [this] { OpenSuggestions(); };
  OkButton = new Tqe_ModalButton(this);
  OkButton->SetBounds(55, 180, 48, 20);
  OkButton->Picture = UiPictures().IndexOfPicture("yes001");
  OkButton->SetFontColor(0xFFE0);
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = new Tqe_ModalButton(this);
  CancelButton->SetBounds(137, 180, 48, 20);
  CancelButton->Picture = UiPictures().IndexOfPicture("yes002");
  CancelButton->SetFontColor(0xFFE0);
  CancelButton->OnClick = [this] { Cancel(); };
  Editor = new Tqe_Editor(this);
  Editor->SetBounds(43, 120, 150, 32);
  Editor->SetFontColor(0xFFE0);
  Editor->CaretPicture = UiPictures().IndexOfPicture("crt007");
  Editor->SetMaxLength(kind == 4 ? 30 : 16);
  Editor->OnEnter = [this](uint16_t&, uint8_t) { OkButton->MouseDown(0, 0, 0); };
  EditFrame = UiPictures().IndexOfPicture("yes003");
  Pop = new TVor_TextInputPop(this);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(Pop);
  Category = 0;
  FillSuggestions();
  Pop->SetItemCount(static_cast<int>(Suggestions.size()));
}

TVor_TextInputForm::~TVor_TextInputForm() {
  if (qe_VorTextInputForm == this) qe_VorTextInputForm = nullptr;
  if (Pop) {
    Pop->Dialog = nullptr;
    if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(Pop);
    delete Pop;
    Pop = nullptr;
  }
}

void TVor_TextInputForm::FillSuggestions() {
  Tqe_WidgetHooks& h = WidgetHooks();
  auto call = [](const std::function<std::vector<std::string>()>& f) { return f ? f() : std::vector<std::string>{}; };
  Suggestions.clear();
  switch (Kind) {
    case 1:
      Suggestions = call(h.organisationNames);
      break;
    case 2:
      Suggestions = call(h.friendNames);
      break;
    case 3:
      Suggestions = call(h.nearbyPlayerNames);
      break;
    case 4: {
      auto path = plat::ResolveExisting(UiProgramFolder(), "prlfile\\LookUpItem.txt");
      std::string data;
      if (!path || !plat::ReadWholeFile(*path, data)) break;
      size_t pos = 0;
      while (pos < data.size()) {
        size_t end = data.find('\n', pos);
        std::string line = data.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line.resize(static_cast<size_t>(gbkwalk::AlignDown(line, 30)));
        Suggestions.push_back(line);
        if (end == std::string::npos) break;
        pos = end + 1;
      }
      break;
    }
    case 5:
      for (const char* n : PlaceCategories[std::min<size_t>(Category, 5)].Names) Suggestions.emplace_back(n);
      break;
    case 6:
      if (h.workerAction && h.workerAction() == 1) {
        Suggestions = call(h.friendNames);
      } else {
        for (std::string& n : call(h.workerNames)) {
          if (!n.empty()) Suggestions.push_back(std::move(n));
        }
      }
      break;
    default:
      break;
  }
}

void TVor_TextInputForm::AskText(const std::string& prompt, TVorTextEvent onText, void*) {
  Editor->SetAlignment(0);
  Editor->SetNumbersOnly(false);
  Editor->Clear();
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(Editor);
  OnText = std::move(onText);
  Prompt = prompt;
  CaptionX = VorMenuLen(prompt) < 20 ? (20 - VorMenuLen(prompt)) * 4 + 18 : 18;
  CaptionY = 24;
  OkButton->State = 0;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(true, this);
}

void TVor_TextInputForm::Confirm() {
  if (SuggestionsGone) return;  // closing: the question was answered
  // The answer goes on as typed, in GB: the askers look it up among the players and organisations, compare it
  // with names of their own and send it on as the server reads names. The pass is the disabled one, so the
  // simplified edition hands over the same text as the traditional one.
  std::string text = Editor->RawText;
  if (IsSimplifiedMode(false)) text = GbToBig5(text, false);
  if (Editor->NumbersOnly) {
    int32_t number = -1;
    const char* end = Editor->RawText.data() + Editor->RawText.size();
    auto [p, ec] = std::from_chars(Editor->RawText.data(), end, number);
    if (Editor->RawText.empty() || ec != std::errc() || p != end) number = -1;
    if (OnNumber) {
      TVorNumberEvent h = OnNumber;
      Close();
      h(true, number);
    }
  } else if (OnText) {
    TVorTextEvent h = OnText;
    Close();
    h(true, &text);
  }
}

void TVor_TextInputForm::Cancel() {
  if (SuggestionsGone) return;  // closing: the question was answered
  if (Editor->NumbersOnly) {
    if (OnNumber) OnNumber(false, -1);
  } else if (OnText) {
    OnText(false, nullptr);
  }
  Close();
}

void TVor_TextInputForm::Close() {
  if (SuggestionsGone) return;
  SuggestionsGone = true;
  Suggestions.clear();
  VorMenuEndModal();
  if (Pop) {
    Pop->Dialog = nullptr;
    FreeWindowLater(Pop);
    Pop = nullptr;
  }
  if (qe_VorTextInputForm == this) qe_VorTextInputForm = nullptr;
  FreeWindowLater(this);
}

void TVor_TextInputForm::OpenSuggestions() {
  if (!Pop) return;
  Pop->ShowAt(Left + 51, Top + 153);
  if (Kind == 5) {
    Pop->TopLine = 0;
    FillSuggestions();
    if (!Suggestions.empty()) Editor->SetText(Suggestions[0]);
    Pop->SetItemCount(static_cast<int>(Suggestions.size()));
  }
}

void TVor_TextInputForm::PickSuggestion(int index) {
  if (index >= 0 && index < static_cast<int>(Suggestions.size()))
    Editor->SetText(Suggestions[static_cast<size_t>(index)]);
}

plat::Rect TVor_TextInputForm::CategoryRect(int c) const {
  const TPlaceCategory& pc = PlaceCategories[static_cast<size_t>(c)];
  return plat::MakeRect(pc.X, pc.Y, static_cast<int>(std::string_view(pc.Label).size()) * 8, 14);
}

void TVor_TextInputForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicturePart(EditFrame, Left + 43, Top + 128, plat::Rect{0, 0, 130, 32}, true);
  UiDrawPicturePart(EditFrame, Left + 173, Top + 128, plat::Rect{118, 0, 158, 32}, true);
  VorMenuDrawLine(Left + CaptionX, Top + CaptionY, Prompt, 18, 208, PromptBackColor, PromptColor);
  if (Kind != 5 || !qe_MenuHandler) return;
  for (int c = 0; c < 6; ++c) {
    plat::Rect r = CategoryRect(c);
    std::string label = PlaceCategories[static_cast<size_t>(c)].Label;
    if (c == Category) {
      VorMenuDrawLine(r.left, r.top, label, 14, r.Width(), 0x07E0, 0x001F, false);
    } else if (r.Contains(qe_MenuHandler->MouseX, qe_MenuHandler->MouseY)) {
      VorMenuDrawLine(r.left, r.top, label, 14, r.Width(), 0xFFE0, 0x001F, false);
    } else {
      VorMenuDrawLine(r.left, r.top, label, 14, r.Width(), 0, 0x0841);
    }
  }
}

void TVor_TextInputForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (GetBounds().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TVor_TextInputForm::MouseDown(uint8_t, int x, int y) {
  if (Kind != 5) return;
  for (int c = 0; c < 6; ++c) {
    if (CategoryRect(c).Contains(x, y)) {
      Category = static_cast<uint8_t>(c);
      OpenSuggestions();
      return;
    }
  }
}
