#include "features/martial_study/Tmef_LearnRestriction.h"

#include <charconv>
#include <limits>

#include "core/qe_notice.h"
#include "features/martial_study/qe_martial_widgets.h"
#include "features/martial_study/qe_teaching.h"
#include "foundation/qe_log.h"
#include "martial/ZQW_KF_Unit.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

Tmef_LearnRestriction* qe_LearnRestriction = nullptr;

namespace {

using namespace martial_study;

constexpr int kColumnFirst[4] = {0, 7, 14, 21};
constexpr int kEditorLeft[4] = {140, 290, 438, 585};
constexpr int kLabelLeft[4] = {63, 215, 363, 510};
constexpr int kEditorBytes = 8;

int ColumnOf(int k) { return k >= 21 ? 3 : k >= 14 ? 2 : k >= 7 ? 1 : 0; }

void ConditionText(int x, int y, const std::string& text, int wrap, uint16_t fore) {
  UiText().DrawText(UiBackSurface(), 0, x, y, true, text, 16, wrap, 0, fore, 0);
}

void Refuse(const std::string& text) { GameNotice(text, 1); }

void PutU32(std::string& body, uint32_t v) {
  for (int i = 0; i < 4; ++i) body += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

Tmef_LearnRestriction::Tmef_LearnRestriction() {
  SetBounds(25, 52, 750, 408);
  Picture = UiPictures().IndexOfPicture("teach01");
  Visible = 1;
  Enabled = 1;
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 685, 43, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  ConfirmButton = PlacePictured(new Tqe_Button(this), 195, 330, 74, 30, "pad020");
  ConfirmButton->OnClick = [this] { Confirm(); };
  ResetButton = PlacePictured(new Tqe_Button(this), 495, 330, 74, 30, "pad021");
  ResetButton->OnClick = [this] { Reset(); };
  for (int k = 0; k < kConditions; ++k) {
    const int c = ColumnOf(k);
    auto* e = PlacePictured(new Tqe_Editor(this), kEditorLeft[c], 86 + 33 * (k - kColumnFirst[c]), 130, 26,
                    k >= 23 ? "seaf18" : "seaf19");
    e->SetMaxLength(kEditorBytes);
    e->FontColor = 0xFFE0;
    e->BackColor = 0;
    e->SetText("0");
    e->OnEnter = [this](uint16_t&, uint8_t) { Confirm(); };
    e->OnTab = [this](uint16_t&, uint8_t) { FocusNextEditor(); };
    e->OnMouseEnter = [this](int x, int y) { SelectEditorAtMouse(x, y); };
    Editors[static_cast<size_t>(k)] = e;
  }
}

Tmef_LearnRestriction::~Tmef_LearnRestriction() {
  if (qe_LearnRestriction == this) qe_LearnRestriction = nullptr;
}

void Tmef_LearnRestriction::OpenWindow(uint16_t artId) {
  if (ConditionRecordFor(Teaching(), artId) < 0) {
    WriteWarningLog("learning conditions: no record free for art " + std::to_string(artId));
    return;
  }
  std::string name;
  for (const auto& [id, entryName] : TeachingList(Teaching()))
    if (id == artId) name = entryName;
  if (name.empty() && KFManager) name = KFManager->GetSkillName(artId, 0);
  if (!qe_LearnRestriction) {
    qe_LearnRestriction = new Tmef_LearnRestriction();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_LearnRestriction);
  }
  qe_LearnRestriction->Open(artId, name);
}

bool Tmef_LearnRestriction::Open(uint16_t artId, const std::string& name) {
  TTeachingData& d = Teaching();
  const int record = ConditionRecordFor(d, artId);
  if (record < 0) {
    WriteWarningLog("learning conditions: no record free for art " + std::to_string(artId));
    return false;
  }
  ArtName = name;
  ArtId = artId;
  Strength = StrengthCoefficient(d, KFManager, artId);
  Matching = static_cast<uint8_t>(MatchingBasicSkill(KFManager, artId));
  auto put = [this](int k, const char* text) { Editors[static_cast<size_t>(k)]->SetText(text); };
  if (Strength >= 31) {
    put(25, "8000000");
    put(Matching, "80");
  } else if (Strength > 25) {
    put(25, "4000000");
  } else if (Strength >= 21) {
    put(25, "2000000");
  }
  Record = record;
  TConditionRecord& r = d.Conditions[static_cast<size_t>(record)];
  if (r.ArtId == 0) {
    r.ArtId = artId;
    if (IsKillMoveArt(artId)) {
      put(25, "8000000");
      put(Matching, "80");
    }
  } else {
    for (int k = 0; k < kConditions; ++k)
      Editors[static_cast<size_t>(k)]->SetText(std::to_string(r.Values[static_cast<size_t>(k)]));
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(Editors[CurrentEditor]);
    qe_MenuHandler->SetModal(true, this);
  }
  return true;
}

bool Tmef_LearnRestriction::EditorNumber(const Tqe_Editor& editor, int64_t& value) {
  const std::string& t = editor.RawText;
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size() || v > std::numeric_limits<int32_t>::max() ||
      v < std::numeric_limits<int32_t>::min())
    return false;
  value = v;
  return true;
}

void Tmef_LearnRestriction::Confirm() {
  if (Record < 0 || !qe_Role) return;
  // Every editor is read and checked first: nothing is stored or sent while one of them is refused.
  std::array<int64_t, kConditions> values{};
  std::array<bool, kConditions> given{};
  for (int k = 0; k < kConditions; ++k) {
    const Tqe_Editor& e = *Editors[static_cast<size_t>(k)];
    if (e.RawText.empty()) continue;
    if (!EditorNumber(e, values[static_cast<size_t>(k)])) return Refuse("请输入正确数字");
    given[static_cast<size_t>(k)] = true;
  }
  const int64_t experience = values[25], basic = values[Matching];
  if (Strength >= 31) {
    if (!(experience > 7999999 && basic > 79))
      return Refuse("依据此武功的强度系数 实战经验条件设定需大于8000000,相对应的基本武功条件设定需大于80级");
  } else if (Strength > 25) {
    if (!(experience > 3999999)) return Refuse("依据此武功的强度系数 实战经验条件设定需大于4000000");
  } else if (Strength >= 21) {
    if (experience <= 1999999) return Refuse("依据此武功的强度系数 实战经验条件设定需大于2000000");
  }
  if (IsKillMoveArt(static_cast<uint16_t>(ArtId))) {
    if (basic < 80) return Refuse("必杀技 相对应基本武功条件设定需大于80级");
    if (experience < 5000000) return Refuse("必杀技 实战经验条件设定需大于8000000");
  }
  for (int k = 0; k < kConditions; ++k)
    if (given[static_cast<size_t>(k)])
      if (std::string refusal = CheckCondition(*qe_Role, k, values[static_cast<size_t>(k)]); !refusal.empty())
        return Refuse(refusal);
  std::string body;
  PutU32(body, static_cast<uint32_t>(ArtId));
  TConditionRecord& r = Teaching().Conditions[static_cast<size_t>(Record)];
  for (int k = 0; k < kConditions; ++k) {
    if (!given[static_cast<size_t>(k)]) continue;
    const auto v = static_cast<int32_t>(values[static_cast<size_t>(k)]);
    r.Values[static_cast<size_t>(k)] = v;
    Editors[static_cast<size_t>(k)]->SetText(std::to_string(v));
    body += static_cast<char>(k);
    PutU32(body, static_cast<uint32_t>(v));
  }
  if (qe_MsgSender) qe_MsgSender->SendKind990E(body);
  GameNotice("你要传授的武功学习条件已经设定成功", 1);
}

void Tmef_LearnRestriction::Reset() {
  if (Record < 0) return;
  TConditionRecord& r = Teaching().Conditions[static_cast<size_t>(Record)];
  r.ArtId = 0;
  for (int k = 0; k < kConditions; ++k)
    Editors[static_cast<size_t>(k)]->SetText(std::to_string(r.Values[static_cast<size_t>(k)]));
}

void Tmef_LearnRestriction::Close() {
  if (Closed) return;
  Closed = true;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  if (qe_LearnRestriction == this) qe_LearnRestriction = nullptr;
  FreeWindowLater(this);
}

void Tmef_LearnRestriction::FocusNextEditor() {
  CurrentEditor = static_cast<uint8_t>(CurrentEditor + 1 >= kConditions ? 0 : CurrentEditor + 1);
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(Editors[CurrentEditor]);
}

void Tmef_LearnRestriction::SelectEditorAtMouse(int x, int y) {
  for (int k = 0; k < kConditions; ++k)
    if (Editors[static_cast<size_t>(k)]->ScreenRect().Contains(x, y)) CurrentEditor = static_cast<uint8_t>(k);
}

void Tmef_LearnRestriction::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void Tmef_LearnRestriction::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  ConditionText(Left + 68, Top + 50, ArtName, 14 * static_cast<int>(ArtName.size()), 0x07E0);
  ConditionText(Left + 208, Top + 50, "传 授 武 功 学 习 条 件 设 定", 406, 0x07E0);
  for (int k = 0; k < kConditions; ++k) {
    const int c = ColumnOf(k);
    const std::string label = kConditionLabels[static_cast<size_t>(k)];
    ConditionText(Left + kLabelLeft[c], Top + 90 + 33 * (k - kColumnFirst[c]), label,
                  14 * static_cast<int>(label.size()), 0xFFFF);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
