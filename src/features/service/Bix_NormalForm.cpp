#include "features/service/Bix_NormalForm.h"

#include <algorithm>
#include <string>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "ui/Vor_Menu.h"
#include "role/qe_role.h"
#include "ui/qe_bix.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_infoform.h"

TBix_NormalForm* qe_BixNormalForm = nullptr;

std::string QuizRewardLine(int number) {
  const char* points = nullptr;
  if (number >= 1 && number <= 10) points = "20";
  else if (number >= 11 && number <= 20) points = "40";
  else if (number >= 21 && number <= 25) points = "60";
  else if (number == 26) points = "100";
  else if (number == 27) points = "120";
  else if (number == 28) points = "140";
  else if (number == 29) points = "160";
  else if (number == 30) points = "200";
  if (!points) return {};
  return std::string("名声:") + points + " 江湖历练:" + points;
}

namespace {

// The eight items of the suit sets 1..3, in image order.
constexpr uint16_t kSuitSets[3][8] = {{34727, 34667, 34847, 34487, 34461, 34547, 34607, 34787},
                                      {34744, 34684, 34864, 34504, 34462, 34564, 34624, 34804},
                                      {34766, 34706, 34886, 34526, 34463, 34586, 34646, 34826}};
constexpr int kSuitImageAt[8][2] = {{322, 129}, {371, 132}, {379, 220}, {325, 249},
                                    {327, 188}, {399, 177}, {398, 260}, {392, 300}};
constexpr int kStrengthenButtonAt[6][2] = {{50, 210}, {186, 210}, {323, 210}, {323, 250}, {50, 250}, {186, 250}};
constexpr const char* kButtonHints[6] = {"修炼内丹等级", "存蓄内丹值", "聚集内劲效果", "卸除内劲效果",
                                         "使用定性珠强化", "使用菩提珠强化"};
constexpr const char* kElements[6] = {"无", "金", "木", "土", "水", "火"};
constexpr int kMaxElixirLevel = 1000;
constexpr int32_t kMaxElixirValue = 5000000;
constexpr uint16_t kSteadyBead = 37534, kBodhiBead = 37535;

void ElixirRequest(uint8_t step, const std::string& tail = {}) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(std::string("\x31\xAF", 2) + static_cast<char>(step) + tail);
}
std::string Le16(int v) { return plat::ByteWriter().U16(static_cast<uint16_t>(std::clamp(v, 0, 0xFFFF))).Take(); }
int32_t KnowledgePoints() {
  const auto& source = Tqe_InfoForm::Sources().knowledgePoints;
  return source ? source() : 0;
}
FormTextRecord PageLine(const std::string& text, int x, int y, uint16_t colour) {
  FormTextRecord r;
  r.Text = text;
  r.X = x;
  r.Y = y;
  r.Wrap = 8 * static_cast<int>(text.size());
  r.LineHeight = 18;
  r.Fore = colour;
  return r;
}

}  // namespace

std::pair<std::string, std::string> ElixirStrengtheningBonus(int level) {
  static constexpr const char* kValues[13] = {"0", "10", "20", "30", "40", "50", "70", "90", "110", "130", "170", "210", "250"};
  if (level < 0 || level > 12) return {};
  const char* extra = level >= 12 ? "(+18%)" : level >= 9 ? "(+12%)" : level >= 5 ? "(+6%)" : "";
  return {kValues[level], extra};
}

TBix_NormalForm::TBix_NormalForm(uint8_t mode) : Mode(mode) {
  CloseButton = PlacePictured(new Tqe_Button(this), 0, 0, 16, 16, "cls002");
  CloseButton->OnClick = [] { Close(); };
  const auto itemImage = [this](int x, int y) {
    auto* image = new TBix_ItemImage(this);
    image->SetBounds(x, y, 36, 36);
    Items.push_back(image);
  };
  const auto button = [this](int tag, int x, int y) {
    const std::string picture = tag <= 4 ? "Btn20" + std::to_string(tag) : tag == 5 ? "Btn209" : "Btn210";
    auto* b = PlacePictured(new TVor_CartButton(this), x, y, 77, 29, picture);
    b->Id = tag;
    b->SetHint(kButtonHints[tag - 1]);
    b->SetShowHint(true);
    b->OnPress = [this](int id) { ButtonClick(id); };
    Buttons.push_back(b);
  };
  if (mode == 1) {
    SetBounds(160, 20, 480, 133);
    Picture = UiPictures().IndexOfPicture("add009");
    CloseButton->Visible = 0;
  } else if (mode == 2) {
    SetBounds(150, 30, 523, 458);
    Picture = UiPictures().IndexOfPicture("frm004");
    CloseButton->SetBounds(432, 70, 16, 16);
    for (size_t j = 0; j < 4; ++j) TabPictures[j] = UiPictures().IndexOfPicture("tab00" + std::to_string(j + 1));
    for (const auto& at : kSuitImageAt) itemImage(at[0], at[1]);
  } else if (mode == 3) {
    SetBounds(199, 190, 401, 260);
    Picture = UiPictures().IndexOfPicture("Back001");
    CloseButton->SetBounds(379, 6, 16, 16);
    for (int i = 0; i < 4; ++i) button(i + 1, 16 + 97 * i, 205);
    itemImage(59, 99);
  } else if (mode == 4) {
    SetBounds(149, 150, 450, 300);
    Picture = UiPictures().IndexOfPicture("Back002");
    CloseButton->SetBounds(427, 6, 16, 16);
    PipPicture = UiPictures().IndexOfPicture("Suit002");
    for (int i = 0; i < 6; ++i) button(i + 1, kStrengthenButtonAt[i][0], kStrengthenButtonAt[i][1]);
    itemImage(59, 99);
  }
  DoubleMark.Shown = false;
  Reward.Shown = false;
  Visible = 0;
  Enabled = 1;
}

TBix_NormalForm::~TBix_NormalForm() {
  if (qe_BixNormalForm == this) qe_BixNormalForm = nullptr;
}

TBix_NormalForm& TBix_NormalForm::OpenNew(uint8_t mode) {
  Close();
  qe_BixNormalForm = new TBix_NormalForm(mode);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_BixNormalForm);
  return *qe_BixNormalForm;
}

void TBix_NormalForm::Close() {
  if (qe_BixNormalForm) DropGlobalWindowLater(qe_BixNormalForm);
}

void TBix_NormalForm::SetTextRecord(FormTextRecord& r, const std::string& text, int x, int y, int wrap, int lineHeight,
                                    uint16_t fore, uint8_t font) {
  r.Text = text;
  r.X = x;
  r.Y = y;
  r.Wrap = wrap;
  r.LineHeight = lineHeight;
  r.Fore = fore;
  r.Font = font;
  const int len = static_cast<int>(text.size());
  const int cell = font == 0 ? 8 : 12;
  r.Lines = static_cast<uint8_t>(wrap > 0 ? len * cell / wrap + 1 : 1);
  r.Offset = (font == 0 ? 24 : 36) - cell * r.Lines;
}

void TBix_NormalForm::ShowQuestion(const std::string& text) {
  if (Mode == 1) {
    SetTextRecord(Body, "Q:" + text, 12, 32, 456, 30, 0x0841, 2);
    SetTextRecord(Countdown, "", 400, 66, 64, 16, 0xF800, 2);
    SetCountdown(5);
    if (qe_MenuHandler) {
      qe_MenuHandler->SetWindowVisible(this, true);
      qe_MenuHandler->SetFocus(this);
    } else {
      Visible = 1;
    }
    return;
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  } else {
    Visible = 1;
  }
}

void TBix_NormalForm::SetQuestionNumber(int number, bool doubled) {
  SetTextRecord(Header, "第" + std::to_string(number) + "题", 15, -2, 128, 20, 0x001F, 0);
  if (doubled) {
    SetTextRecord(DoubleMark, "(奖励加倍)", 8 * static_cast<int>(Header.Text.size()) + 17, -2, 128, 24, 0xFC00, 0);
    DoubleMark.Shown = true;
  }
  const std::string line = QuizRewardLine(number);
  SetTextRecord(Reward, line, 470 - 8 * static_cast<int>(line.size()), -2, 256, 20, 0x001F, 0);
  Reward.Shown = true;
}

void TBix_NormalForm::SetCountdown(int32_t seconds) {
  SecondsLeft = seconds < 1 ? 0 : seconds;
  LastStep = CurrentTimeMs;
  Countdown.Text = "倒数" + std::to_string(SecondsLeft);
  CountdownRunning = true;
}

void TBix_NormalForm::SetBodyText(const std::string& text, uint16_t colour, int x, int y, uint8_t font) {
  SetTextRecord(Body, text, x, y, CloseButton->Left - x, font == 0 ? 15 : 24, colour, font);
}

void TBix_NormalForm::ShowItemSet(int set) {
  if (Mode != 2 || set < 1 || set > 3 || Items.size() < 8) return;
  for (size_t i = 0; i < 8; ++i) Items[i]->SetItem(kSuitSets[set - 1][i], 1, 0, 0, 0);
}

void TBix_NormalForm::FillElixirPage(const TElixirFigures& f) {
  if (Mode != 3) return;
  Elixir = f;
  const std::string element = f.Element <= 5 ? kElements[f.Element] : "";
  const std::string lines[4] = {
      "内丹属性:" + element,
      "内丹等级:" + std::to_string(f.Level / 100) + "级" + std::to_string(f.Level % 100) + "%",
      "内丹效果:增加攻击威力" + std::to_string(f.Percent) + "%",
      "内丹值:" + std::to_string(f.Value),
  };
  PageLines.clear();
  for (int i = 0; i < 4; ++i) PageLines.push_back(PageLine(lines[i], Left + 164, Top + 55 + 30 * i, 0xFFFF));
  if (!Items.empty()) Items[0]->SetItem(f.Element >= 1 && f.Element <= 5 ? 37308 + f.Element : 0, 1, 0, 0, 0);
  PageFilled[0] = true;
}

void TBix_NormalForm::FillStrengthenPage(const TElixirFigures& f) {
  if (Mode != 4) return;
  Elixir = f;
  const std::string element = f.Element <= 5 ? kElements[f.Element] : "";
  const auto [bonus, extra] = ElixirStrengtheningBonus(f.Strengthening);
  const std::string third = "内丹效果:增加攻击威力" + std::to_string(f.Percent) + "%";
  PageLines.clear();
  const int x = Left + 164;
  PageLines.push_back(PageLine("内丹属性:" + element, x, Top + 43, 0xFFFF));
  PageLines.push_back(PageLine("内丹等级:" + std::to_string(f.Level / 100) + "级" + std::to_string(f.Level % 100) + "%", x,
                               Top + 70, 0xFFFF));
  PageLines.push_back(PageLine(third, x, Top + 97, 0xFFFF));
  PageLines.push_back(PageLine("增加攻" + bonus, Left + 236, Top + 124, 0xFFE0));
  PageLines.push_back(PageLine("内丹值:" + std::to_string(f.Value), x, Top + 151, 0xFFFF));
  PageLines.push_back(PageLine(extra, x + 8 * static_cast<int>(third.size()), Top + 97, 0xFFE0));
  if (!Items.empty()) Items[0]->SetItem(f.Element >= 1 && f.Element <= 5 ? 37308 + f.Element : 0, 1, 0, 0, 0);
  PageFilled[1] = true;
}

void TBix_NormalForm::RefreshElixirPage(const TElixirFigures& f) {
  if (Mode == 3) FillElixirPage(f);
  else if (Mode == 4) FillStrengthenPage(f);
}

void TBix_NormalForm::ButtonClick(int tag) {
  if (Mode != 3 && Mode != 4) return;
  const TElixirFigures f = Elixir;
  switch (tag) {
    case 1:
      if (f.Level >= kMaxElixirLevel) return GameNotice("等级已达上限", 0);
      if (KnowledgePoints() <= 0) return GameNotice("学识点数不足", 0);
      if (qe_TextInputForm)
        qe_TextInputForm->AskNumber("请输入要修炼的学识点数", 0, [](bool ok, int n) {
          if (qe_BixNormalForm) qe_BixNormalForm->OnTrainPoints(ok, n);
        });
      return;
    case 2:
      if (f.Value >= kMaxElixirValue) return GameNotice("内丹值已满", 0);
      if (!qe_Role || qe_Role->studyPoints == 0) return GameNotice("学点不足", 0);
      if (qe_TextInputForm)
        qe_TextInputForm->AskNumber("请输入要转换的学点数", 0, [](bool ok, int n) {
          if (qe_BixNormalForm) qe_BixNormalForm->OnStorePoints(ok, n);
        });
      return;
    case 3:
    case 4:
      if (f.Gathered == (tag == 3 ? 0 : 1)) ElixirRequest(tag == 3 ? 5 : 6);
      Close();
      return;
    case 5:
    case 6: {
      if (Mode != 4) return;
      const bool steady = tag == 5;
      if (f.Gathered != 0) return GameNotice("卸劲状态下才可强化", 0);
      if (f.Strengthening >= 12) return GameNotice("已达最大上限", 0);
      if (!qe_Role || qe_Role->CountBagEntries(steady ? kSteadyBead : kBodhiBead) <= 0)
        return GameNotice(steady ? "无足够定性珠" : "无足够菩提珠", 0);
      if (qe_OKCancelForm)
        qe_OKCancelForm->Ask(tag, steady ? "是否要用定性珠强化" : "是否要用菩提珠精化", [](bool ok, int value) {
          if (qe_BixNormalForm) qe_BixNormalForm->OnBeadConfirm(ok, value);
        });
      return;
    }
    default: return;
  }
}

void TBix_NormalForm::OnTrainPoints(bool ok, int points) {
  if (!ok) return;
  if (points > KnowledgePoints()) return GameNotice("学识点数不足", 0);
  points = std::min(points, kMaxElixirLevel - Elixir.Level);
  if (points >= 0) ElixirRequest(3, Le16(points));
}

void TBix_NormalForm::OnStorePoints(bool ok, int points) {
  if (!ok) return;
  if (!qe_Role || points > qe_Role->studyPoints) return GameNotice("学点不足", 0);
  points = static_cast<int>(std::min<int64_t>(points, int64_t{kMaxElixirValue} - Elixir.Value));
  if (points >= 0) ElixirRequest(4, Le16(points));
}

void TBix_NormalForm::OnBeadConfirm(bool ok, int value) {
  if (!ok || (value != 5 && value != 6)) return;
  ElixirRequest(8, Le16(value == 5 ? kSteadyBead : kBodhiBead));
}

void TBix_NormalForm::DrawTextRecord(const FormTextRecord& r) {
  plat::SurfaceView back = UiBackSurface();
  if (!back.Valid() || r.Text.empty()) return;
  if (r.Font == 0)
    UiText().DrawText(back, 0, Left + r.X, Top + r.Y, true, r.Text, r.LineHeight + r.Offset, r.Wrap, 0, r.Fore, 0);
  else
    UiText().DrawText(back, 2, Left + r.X, Top + r.Y, true, r.Text, r.LineHeight, r.Wrap + r.Offset, 0, r.Fore, 0);
}

void TBix_NormalForm::Paint() {
  if (Mode == 1) {
    UiDrawPicturePart(Picture, Left, Top, {0, 0, 194, 139}, false);
    UiDrawPicturePart(Picture, Left + 174, Top, {20, 0, 194, 139}, false);
    UiDrawPicturePart(Picture, Left + Width - 180, Top, {14, 0, 194, 139}, false);
  } else {
    UiDrawPicture(Picture, Left, Top, false);
  }
  if (Mode == 2)
    for (int j = 0; j < 4; ++j) UiDrawPicturePart(TabPictures[static_cast<size_t>(j)], Left + 78 + 50 * j, Top + 139, {0, 0, 56, 20}, false);
  if (Mode == 4 && PageFilled[1])
    for (int i = 1; i <= 12; ++i) {
      const int from = Elixir.Strengthening < i ? 0 : 19;
      UiDrawPicturePart(PipPicture, Left + 39 + 32 * (i - 1), Top + 185, {from, 0, from + 19, 20}, true);
    }
  DrawTextRecord(Header);
  DrawTextRecord(Body);
  DrawTextRecord(Countdown);
  if (DoubleMark.Shown) DrawTextRecord(DoubleMark);
  if (Reward.Shown) DrawTextRecord(Reward);
  if ((Mode == 3 && PageFilled[0]) || (Mode == 4 && PageFilled[1])) {
    plat::SurfaceView back = UiBackSurface();
    if (back.Valid())
      for (const FormTextRecord& r : PageLines)
        if (!r.Text.empty()) UiText().DrawText(back, 0, r.X, r.Y, true, r.Text, r.LineHeight, r.Wrap, 0, r.Fore, 0);
  }
}

void TBix_NormalForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (CountdownRunning) {
    const uint32_t elapsed = CurrentTimeMs - LastStep;
    if (SecondsLeft != 0 && elapsed > 1000) SetCountdown(SecondsLeft - static_cast<int32_t>(elapsed / 1000));
    if (SecondsLeft == 0) {
      Close();
      return;
    }
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

bool HandleQuizQuestion(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 66) return false;
  TMsgBody in(body, 1);
  const uint16_t number = in.U16();
  const uint8_t doubled = in.U8();
  TBix_NormalForm& form = TBix_NormalForm::OpenNew(1);
  form.ShowQuestion(body.substr(4));
  form.SetQuestionNumber(number, doubled == 1);
  return true;
}
