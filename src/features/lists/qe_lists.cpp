#include "features/lists/qe_lists.h"

#include <cstdint>
#include <string>
#include <utility>

#include "core/qe_dispatch.h"
#include "core/qe_fieldfmt.h"
#include "core/qe_session.h"
#include "features/charwin_more/qe_charwin_more.h"
#include "features/lists/qe_family190.h"
#include "features/lists/qe_fightactivity.h"
#include "features/lists/qe_listframe.h"
#include "foundation/qe_log.h"
#include "platform/bytes.h"
#include "role/qe_itemusehooks.h"
#include "windows/account/qe_accountforms.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_vorform.h"

namespace {

// What the window shows: the filler (1 choice, 2 list), its family and kind, and the title it set.
struct TShownList {
  int source = 0, family = 0, kind = 0;
  std::string title;
};
TShownList gShown;

int KeyOf(int source, int family, int kind) { return source * 1000000 + family * 1000 + kind; }

// The choice kinds some filler fills (this feature's and the character windows').
bool KnownChoiceKind(int kind) {
  switch (kind) {
    case 1: case 2: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 13: case 14: case 15: case 16:
    case 17: case 18: case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 26: case 27: case 28:
    case 29: case 44: case 45: case 46:
      return true;
    default: return kind >= 32 && kind <= 43;
  }
}

bool KnownList(int family, int kind) {
  switch (family) {
    case 115: case 121: case 144: return true;
    case 185: return kind == 46 || kind == 47;
    case 191: return kind == 8 || kind == 17 || kind == 24 || kind == 43 || kind == 49 || kind == 63 || kind == 64;
    case 255:
      return (kind >= 100 && kind <= 103) || kind == 105 || kind == 106 || kind == 108 || kind == 110 ||
             (kind >= 111 && kind <= 114) || kind == 116 || kind == 117 || kind == 120 || kind == 121 ||
             kind == 134 || kind == 135 || kind == 138;
    default: return false;
  }
}

// A list of another filler, family or kind while the window is open closes the shown one, so that the
// new list starts from a reset window; the same list appends its lines to the shown ones.
void Prepare(TVor_Form& w, int source, int family, int kind) {
  const bool same = gShown.source == source && gShown.family == family && gShown.kind == kind && w.Title == gShown.title;
  if (w.IsOpen && !same) w.Close();
  // A card the top-up list held leaves with that list.
  if (!same && gShown.family == 255 && (gShown.kind == 134 || gShown.kind == 135)) CardHolder().Wipe();
  gShown = {source, family, kind, std::string()};
}

void Remember(const TVor_Form& w) { gShown.title = w.Title; }

// The prize board of key 37509: the ten prizes once each and eight more drawn among them, shuffled by ten
// swaps, shown by the treasure box's board as if the server had sent its activity message.
std::string PrizeBoardMessage() {
  static constexpr uint16_t kPrizes[10] = {37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37510, 37511};
  int numbers[18];
  for (int i = 0; i < 18; ++i) numbers[i] = i < 10 ? i + 1 : FeatureRandom().Between(1, 10);
  for (int i = 0; i < 10; ++i) std::swap(numbers[FeatureRandom().Below(18)], numbers[FeatureRandom().Below(18)]);
  plat::ByteWriter w;
  w.U8(0x73);
  for (int n : numbers) w.U8(1).U16(kPrizes[n - 1]).U8(1);
  return w.Take();
}

// Kind 191's list sub-codes go to the list filler with the body after the sub-code.
bool HandleSectListMessage(const std::string& body) {
  if (body.empty()) return false;
  const int sub = static_cast<uint8_t>(body[0]);
  if (sub != 8 && sub != 17 && sub != 24 && sub != 43 && sub != 49 && sub != 63 && sub != 64) return false;
  FillListForm(191, sub, body.substr(1));
  return true;
}

}  // namespace

void RegisterListsFeature() {
  gShown = {};
  ChainSubcodeHandler(191, "list filler", HandleSectListMessage);
  // Kind 190's small messages in front of the role's and the social feature's sub-codes.
  ChainSubcodeHandler(190, "feature family 190", HandleFamily190);
  RegisterMessageHandler(158, [](Tqe_Session&, uint8_t, const std::string& body) { HandleManItemEffect(body); });
  // The activity message's fight-time sub-codes 3..10 (11, the main form's flag, stays with the app's own
  // handler of the kind).
  ChainSubcodeHandler(50, "fight activity", HandleFightActivity);
}

void FillChoiceForm(int flag, int kind, const std::string& data) {
  if (flag != 0 || !Vor_Form) return;
  if (!KnownChoiceKind(kind)) {
    WriteWarningLog("choice list " + std::to_string(kind) + ": no such list");
    return;
  }
  if (kind == 44) {
    if (qe_Session) DispatchMessage(*qe_Session, 50, PrizeBoardMessage());
    return;
  }
  TVor_Form& w = *Vor_Form;
  Prepare(w, 1, 0, kind);
  if (!lists::FillMoreChoiceList(w, kind, data)) FillCharwinChoiceForm(flag, kind, data);
  Remember(w);
}

void FillListForm(int family, int kind, const std::string& data) {
  if (!Vor_Form) return;
  // Families 115, 121 and 144 have one list each, whatever kind the caller passes.
  if (family == 115 || family == 121 || family == 144) kind = 0;
  if (!KnownList(family, kind)) {
    WriteWarningLog("list " + std::to_string(family) + "/" + std::to_string(kind) + ": no such list");
    return;
  }
  TVor_Form& w = *Vor_Form;
  Prepare(w, 2, family, kind);
  if (family == 191) lists::FillSectList(w, kind, data);
  else if (family == 255) lists::FillMenuList(w, kind, data);
  else lists::FillServerList(w, family, kind, data);
  Remember(w);
}

int ShownListKey() { return Vor_Form && Vor_Form->IsOpen ? KeyOf(gShown.source, gShown.family, gShown.kind) : 0; }

void CloseListWindow() {
  if (Vor_Form && Vor_Form->IsOpen) Vor_Form->Close();
  if (gShown.family == 255 && (gShown.kind == 134 || gShown.kind == 135)) CardHolder().Wipe();
  gShown = {};
}

void InstallListsHooks(bool on) {
  if (on) {
    ItemUseHooks().fillChoiceForm = [](int flag, int kind, const std::string& data) { FillChoiceForm(flag, kind, data); };
    ItemUseHooks().fillListForm = [](int family, int kind, const std::string& data) { FillListForm(family, kind, data); };
    AccountHooks().fillListForm = [](int family, int kind, const std::string& data) { FillListForm(family, kind, data); };
  } else {
    ItemUseHooks().fillChoiceForm = nullptr;
    ItemUseHooks().fillListForm = nullptr;
    AccountHooks().fillListForm = nullptr;
  }
}
