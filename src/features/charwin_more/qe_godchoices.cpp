#include "features/charwin_more/qe_godchoices.h"

#include <array>
#include <cstdint>

#include "features/charwin_more/qe_sceneservices.h"
#include "net/qe_msgsend.h"
#include "role/qe_rolerecords.h"
#include "ui/qe_dialogs.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/chat/qe_noteform.h"

namespace {

constexpr std::array<const char*, 6> kGodNames = {"二郎神", "水  神", "哪  咤", "雷震子", "花  神", "土地公"};

std::string B(int v) { return std::string(1, static_cast<char>(v)); }
std::string W16(uint32_t v) { return B(static_cast<int>(v & 0xFF)) + B(static_cast<int>((v >> 8) & 0xFF)); }
void Activity(const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(B(0x31) + body);
}
std::string Pad20(std::string s) {
  if (s.size() < 20) s.append(20 - s.size(), ' ');
  return s;
}

// Slot 1 or 2 when it holds a god (god number 1..6), else nullptr.
const Tqe_RoleRecords::GuardianGodEntry* God(int slot) {
  if (!qe_RoleRecords || slot < 1 || slot > 2) return nullptr;
  const auto& g = qe_RoleRecords->GuardianGods[static_cast<size_t>(slot)];
  return g.Kind >= 1 && g.Kind <= 6 ? &g : nullptr;
}
int CurrentSlot() { return qe_RoleRecords ? qe_RoleRecords->SelectedGuardianGod : 0; }
int SlotOfRow(const TVor_Form& w, int row) {
  return row >= 1 && row <= static_cast<int>(w.RowValues.size()) ? w.RowValues[static_cast<size_t>(row - 1)] : 0;
}

void OfferToGodClick(void* data, int row) {
  const TVor_Form& w = *static_cast<TVor_Form*>(data);
  const int code = SlotOfRow(w, row);
  if (code == 0) return;
  Activity(B(0x8D) + W16(static_cast<uint32_t>(code)) + B(CurrentSlot()));
}
void OfferFlowersClick(void*, int row) {
  if (row < 1) return;
  Activity(B(0x8E) + W16(37185) + B(CurrentSlot()));
}

// The answers of lodging (34), recalling (35) and sending away (36) a god: the slot taken when asked.
void LodgeGodAnswer(bool ok, int slot) {
  if (ok) Activity(B(0x94) + B(1) + B(slot));
}
void RecallGodAnswer(bool ok, int slot) {
  if (ok) Activity(B(0x94) + B(2) + B(slot));
}
void DismissGodAnswer(bool ok, int slot) {
  if (ok) Activity(B(0x95) + B(slot));
}

template <void (*Answer)(bool, int)>
void GodCareClick(void* data, int row) {
  const TVor_Form& w = *static_cast<TVor_Form*>(data);
  const int slot = SlotOfRow(w, row);
  if (slot == 0 || !qe_OKCancelForm || row > static_cast<int>(w.RowTexts.size())) return;
  const std::string name = w.RowTexts[static_cast<size_t>(row - 1)];
  qe_OKCancelForm->Ask(row, "确定选择「" + name + "」？", [slot, row](bool ok, int value) { Answer(ok && value == row, slot); });
}
constexpr auto LodgeGodClick = &GodCareClick<&LodgeGodAnswer>;
constexpr auto RecallGodClick = &GodCareClick<&RecallGodAnswer>;
constexpr auto DismissGodClick = &GodCareClick<&DismissGodAnswer>;

// The piety (37284) and level (37338) items' god lists.
template <bool Level>
void GodItemClick(void* data, int row) {
  const TVor_Form& w = *static_cast<TVor_Form*>(data);
  const int slot = SlotOfRow(w, row);
  const auto* god = God(slot);
  if (!god) return;
  constexpr bool level = Level;
  if (level && god->Level >= 10) {
    if (qe_NoteForm) qe_NoteForm->AddNotice("守护神等级已达上限", 0);
    return;
  }
  Activity(B(0xAC) + W16(level ? 37338 : 37284) + B(slot));
}
constexpr auto GodPietyClick = &GodItemClick<false>;
constexpr auto GodLevelClick = &GodItemClick<true>;

void OpenGodItemList(TVor_Form& w, bool level) {
  if (w.IsOpen) w.Close();
  w.SetBounds(290, 115, 274, 184);
  w.PictureName = "cwugon1";
  w.TitleY = 35;
  w.SubtitleY = 64;
  w.TitleColour = 0x001F;
  w.SubtitleColour = 0xF800;
  w.LineColour = 0x0841;
  w.SubtitleX = 64;
  w.TextLeft = 72;
  w.Title = "请选择守护神";
  w.Subtitle = level ? " 守护神    等级" : " 守护神    虔诚度";
  for (int slot = 1; slot <= 2; ++slot) {
    const auto* god = God(slot);
    if (!god) continue;
    const std::string amount = level ? std::to_string(god->Level) + "/10" : std::to_string(god->Piety) + "/100";
    w.AddLine(std::string(kGodNames[static_cast<size_t>(god->Kind - 1)]) + "    " + amount);
    w.RowValues.push_back(slot);
  }
  w.OnChoose = {level ? GodLevelClick : GodPietyClick, &w};
  w.Open(1);
  w.TextTop = 93;
  w.RowHeight = 25;
}

}  // namespace

bool FillGodChoiceList(TVor_Form& w, int kind) {
  switch (kind) {
    case 32:
      ServiceFrame(w, "供奉何物？");
      for (uint16_t code : {uint16_t{44093}, uint16_t{44091}}) {
        w.AddLine(Pad20(itemuse::ItemName(code)));
        w.RowValues.push_back(code);
      }
      w.OnChoose = {&OfferToGodClick, &w};
      break;
    case 33: {
      const int slot = CurrentSlot();
      if (slot < 1 || slot > 2 || !qe_RoleRecords) return true;  // the shrine asks only in a valid slot
      ServiceFrame(w, "确定供花？");
      w.AddLine(Pad20("供花值:" + std::to_string(qe_RoleRecords->GuardianGods[static_cast<size_t>(slot)].Offerings) + "/9"));
      w.OnChoose = {&OfferFlowersClick, &w};
      break;
    }
    case 34:
    case 35:
    case 36: {
      ServiceFrame(w, kind == 34 ? "确定要寄祀守护神？" : kind == 35 ? "确定要请回守护神？" : "确定要送走守护神？");
      for (int slot = 1; slot <= 2; ++slot) {
        const auto* god = God(slot);
        if (!god || (kind == 35) != (god->LodgingDate > 0)) continue;
        const std::string name = kGodNames[static_cast<size_t>(god->Kind - 1)];
        w.AddLine(Pad20(name));
        w.RowTexts.push_back(name);
        w.RowValues.push_back(slot);
      }
      w.OnChoose = {kind == 34 ? LodgeGodClick : kind == 35 ? RecallGodClick : DismissGodClick, &w};
      break;
    }
    default: return false;
  }
  w.Open(1);
  return true;
}

void OpenGodPietyList(TVor_Form& w) { OpenGodItemList(w, false); }
void OpenGodLevelList(TVor_Form& w) { OpenGodItemList(w, true); }
