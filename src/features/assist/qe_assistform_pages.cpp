// The assist panel's pages 4 to 6 and its fight hot keys: recording a key combination in the boxes
// Edit17..Edit31, offering every key of a fight to them, the fast-walk switch and "清除设定" of page 4 and the
// self-study list of page 6.
#include <cctype>

#include "features/assist/qe_assistform.h"
#include "fight/RV_Commands.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Input.h"
#include "fight/RV_RoleLink.h"
#include "foundation/qe_textnum.h"
#include "martial/ZQW_KF_Unit.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/qe_widget.h"

int AssistFirstModifier = 0;

namespace {

constexpr uint16_t kShiftCode = 16, kCtrlCode = 17, kAltCode = 18;
constexpr int32_t kNoRestMap = 2807;

// The action of each box in dispatch order (Edit17 first) and whether map 2807 refuses it. Negative
// actions are the martial-art slots 1..3.
struct THotKeyBoxRule {
  int action;
  bool refusedOn2807;
};
constexpr THotKeyBoxRule kHotKeyRules[15] = {
    {1, false}, {3, false},  {27, false}, {10, true}, {7, false}, {18, false}, {5, true}, {19, false},
    {17, false}, {6, true}, {9, true},    {-1, false}, {-2, false}, {-3, false}, {4, true}};

const THotKeyBoxRule& RuleOf(int box) { return kHotKeyRules[box - TForm3::kFirstHotKeyBox]; }

bool IsFunctionKey(uint16_t key) { return key >= 112 && key <= 123 && key != 115; }  // F1..F12 without F4

// The modifier word (before the first blank) and the key name (three characters after it).
std::string ModifierWord(const std::string& text) { return text.substr(0, text.find(' ')); }
std::string KeyName(const std::string& text) {
  const size_t blank = text.find(' ');
  if (blank == std::string::npos || blank + 3 > text.size()) return {};
  return text.substr(blank + 3);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Recording

void TForm3::HotKeyBoxKeyDown(int box, uint16_t key, uint8_t shift) {
  if (box < kFirstHotKeyBox || box > kLastHotKeyBox) return;
  RecordHotKey(box, key, shift);
  if (!HotKeyBox(box).empty()) DropDuplicateHotKey(HotKeyBox(box), box);
}

void TForm3::HotKeyBoxKeyUp() { AssistFirstModifier = 0; }

void TForm3::RecordHotKey(int box, uint16_t key, uint8_t shift) {
  std::string& text = HotKeyBox(box);
  const std::string before = text;
  if (AssistFirstModifier == 0 && key >= kShiftCode && key <= kAltCode) AssistFirstModifier = key;
  switch (AssistFirstModifier) {
    case kAltCode:
      if (key == kCtrlCode) text = "Alt + Ctrl";
      else if (key == kShiftCode) text = "Alt + Shift";
      break;
    case kCtrlCode:
      if (key == kShiftCode) text = "Ctrl + Shift";
      else if (key == kAltCode) text = "Ctrl + Alt";
      break;
    case kShiftCode:
      if (key == kCtrlCode) text = "Shift + Ctrl";
      else if (key == kAltCode) text = "Shift + Alt";
      break;
    default:
      break;
  }
  const bool alt = shift & kAltKey, ctrl = shift & kCtrlKey;
  if (alt || ctrl) {
    const std::string word = alt ? "Alt + " : "Ctrl + ";
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) text = word + static_cast<char>(key);
    else if (IsFunctionKey(key)) text = word + "F" + std::to_string(key - 111);
  } else {
    text.clear();
  }
  if (text != before) ++HotKeyVersion;
}

void TForm3::DropDuplicateHotKey(const std::string& text, int box) {
  if (text.empty()) return;
  for (int b = kFirstHotKeyBox; b <= kLastHotKeyBox; ++b) {
    if (b == box) continue;
    std::string& other = HotKeyBox(b);
    if (!other.empty() && other.back() == text.back() && other == text) {
      other.clear();
      ++HotKeyVersion;
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// Dispatch

int TForm3::HotKeyAction(int box) { return RuleOf(box).action; }

bool TForm3::MatchFunctionKeyName(const std::string& text, uint16_t key) {
  return IsFunctionKey(key) && KeyName(text) == "F" + std::to_string(key - 111);
}

bool TForm3::MatchSpecialHotKey(int box, uint16_t key, uint8_t shift, bool matched) {
  if (!matched) return false;
  const std::string& text = HotKeyBox(box);
  const std::string name = KeyName(text);
  const bool alt = shift & kAltKey, ctrl = shift & kCtrlKey, shiftHeld = shift & kShiftKey;
  bool fire = false;
  if (ctrl && ((name == "Alt" && key == kAltCode) || (name == "Shift" && key == kShiftCode) ||
               MatchFunctionKeyName(text, key)))
    fire = true;
  else if (alt && ((name == "Ctrl" && key == kCtrlCode) || (name == "Shift" && key == kShiftCode) ||
                   MatchFunctionKeyName(text, key)))
    fire = true;
  else if (shiftHeld && ((name == "Alt" && key == kAltCode) || (name == "Ctrl" && key == kCtrlCode)))
    fire = true;
  if (fire) FireHotKey(box);
  return fire;
}

bool TForm3::DispatchHotKey(uint16_t key, uint8_t shift) {
  if (!ActiveFight) return false;
  bool fired = false;
  for (int box = kFirstHotKeyBox; box <= kLastHotKeyBox; ++box) {
    const std::string& text = HotKeyBox(box);
    if (text.empty()) continue;
    if (RuleOf(box).refusedOn2807 && OwnMapNumber() == kNoRestMap) return fired;
    const std::string word = ModifierWord(text);
    const bool matched = (word == "Ctrl" && (shift & kCtrlKey)) || (word == "Alt" && (shift & kAltKey)) ||
                         (word == "Shift" && (shift & kShiftKey));
    if (MatchSpecialHotKey(box, key, shift, matched)) return true;
    const int last = std::toupper(static_cast<unsigned char>(text.back()));
    if (matched && last != 0 && last == key) {
      FireHotKey(box);
      fired = true;
      if (box <= 19) return true;
    }
  }
  return fired;
}

void TForm3::FireHotKey(int box) {
  const int action = HotKeyAction(box);
  if (action < 0) {
    SelectFightSkillHotKey(0, -action);
    return;
  }
  if (!ActiveFight) return;
  TRV_Fight& f = *ActiveFight;
  f.PressedCommand = static_cast<uint8_t>(action);
  f.PendingCommand = static_cast<uint8_t>(action);
  ExecuteFightCommand(f, 1);
}

// ---------------------------------------------------------------------------------------------------------
// Page 4: fast walk and "清除设定"

void TForm3::SetPage4Check(int box, bool on) {
  if (box < kFirstPage4Check || box > kLastPage4Check) return;
  bool& b = Page4Check[static_cast<size_t>(box)];
  if (b == on) return;
  b = on;
  // A change of the box's state raises its click event; only fast walk acts on it.
  if (box == 14) SendFastWalk();
}

void TForm3::ClickPage4Check(int box) {
  if (box < kFirstPage4Check || box > kLastPage4Check) return;
  SetPage4Check(box, !Page4Check[static_cast<size_t>(box)]);
}

void TForm3::SendFastWalk() {
  if (qe_MsgSender) qe_MsgSender->SendKind62(Page4Check[14] ? 12 : 13, 0);
}

void TForm3::Button6Click() {
  for (int box = 12; box <= 24; ++box) SetPage4Check(box, false);
}

// ---------------------------------------------------------------------------------------------------------
// Page 6: the learned martial arts for the self-study

void TForm3::FillSkillList() {
  SkillList.clear();
  SkillIndex = -1;
  if (!qe_Role) return;
  for (const auto& entry : qe_Role->skills) {
    if (entry.skillId == 0) continue;
    const std::string name = KFManager ? KFManager->GetSkillName(entry.skillId) : std::string();
    SkillList.push_back(name);
  }
  if (!SkillList.empty()) SkillIndex = 0;
}

void TForm3::ComboBox16Change(int) {
  FillSkillList();
  SelfStudyChecked = false;
}
