#include "features/charwin_more/qe_charwin_more.h"

#include "features/charwin_more/qe_godchoices.h"
#include "features/charwin_more/qe_itemchoices.h"
#include "features/charwin_more/qe_specialchoices.h"
#include "foundation/qe_log.h"
#include "role/qe_itemusehooks.h"
#include "windows/charwin/qe_vorform.h"

void RegisterCharwinMoreFeature() {
  MigrationTarget().clear();
  SpecialChoiceRole() = TSpecialChoiceRole{};
}

bool FillCharwinChoiceForm(int flag, int kind, const std::string& data) {
  if (flag != 0 || !Vor_Form) return false;
  if (FillSpecialChoiceList(*Vor_Form, kind, data) || FillGodChoiceList(*Vor_Form, kind)) return true;
  WriteWarningLog("choice list " + std::to_string(kind) + ": no such list");
  return false;
}

void InstallCharwinMoreWindowHooks() {
  auto previous = ItemUseHooks().openWindow;
  ItemUseHooks().openWindow = [previous](const std::string& call, const std::vector<int>& args) {
    if (call == "OpenGuardianOfferList" && Vor_Form) return OpenGodPietyList(*Vor_Form);
    if (call == "OpenGuardianLevelList" && Vor_Form) return OpenGodLevelList(*Vor_Form);
    if (call == "WeaponAttributeAnswer" && args.size() == 1) return WeaponAttributeClick(args[0]);
    if (previous) previous(call, args);
  };
}
