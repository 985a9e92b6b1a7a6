// The list fillers and the feature handlers of kinds 50, 158, 190 and 191 on any bodies, in sequence: a
// selector byte picks the target (a list family and kind, a choice kind or a message kind with its
// sub-code), two bytes the body's length; rows of the filled window are then chosen and hovered. Kind 50's
// fight-time sub-codes meet a fight or none by the length's high bit.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "core/qe_dispatch.h"
#include "features/lists/qe_family190.h"
#include "features/lists/qe_fightactivity.h"
#include "features/lists/qe_lists.h"
#include "fight/RV_Fight.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"
#include "windows/charwin/qe_vorform.h"

namespace fuzz_lists_fillers {

struct TTarget {
  int family, kind;  // family 0: a choice kind; 1: a message kind (kind) with the first byte as sub-code
};
constexpr TTarget kTargets[] = {
    {115, 0},   {121, 0},   {144, 0},   {185, 46},  {185, 47},  {191, 8},   {191, 17},  {191, 24},  {191, 43},
    {191, 49},  {191, 63},  {191, 64},  {255, 101}, {255, 103}, {255, 117}, {255, 134}, {255, 135}, {255, 121},
    {0, 19},    {0, 20},    {0, 24},    {0, 46},    {1, 158},   {1, 190},   {1, 158},   {255, 108}, {181, 107}, {1, 50},
};

}  // namespace fuzz_lists_fillers

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_lists_fillers;
  static const bool ready = [] {
    qe_MenuHandler = new Tqe_MenuHandler();
    Vor_Form = new TVor_Form();
    RegisterListsFeature();
    qe_Role = new Tqe_Role();
    return true;
  }();
  // One fight kept for the whole run: the own slot and a second counted combatant with id 1.
  static TRV_Fight* const fight = [] {
    void* block = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
    TRV_Fight* f = TRV_Fight::Create(block);
    f->PlayerCount = 2;
    f->Players[1].InUse = 1;
    f->Players[1].Id = 1;
    return f;
  }();
  (void)ready;
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t pos = 0;
  for (int i = 0; i < 8 && pos + 3 <= input.size(); ++i) {
    const TTarget t = kTargets[static_cast<uint8_t>(input[pos]) % std::size(kTargets)];
    const size_t n = static_cast<uint8_t>(input[pos + 1]) | (static_cast<size_t>(static_cast<uint8_t>(input[pos + 2]) & 3) << 8);
    const bool withFight = (static_cast<uint8_t>(input[pos + 2]) & 0x80) != 0;
    pos += 3;
    const std::string body = input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    try {
      if (t.family == 0) FillChoiceForm(0, t.kind, body);
      else if (t.family == 1) {
        if (t.kind == 190) {
          HandleFamily190(body);
        } else if (t.kind == 50) {
          ActiveFight = withFight ? fight : nullptr;
          HandleFightActivity(body);
          ActiveFight = nullptr;
        } else {
          HandleManItemEffect(body);
        }
      } else {
        FillListForm(t.family, t.kind, body);
      }
    } catch (const std::exception&) {
      // A short body ends its handler, as the dispatcher's guard does.
    }
    TVor_Form& w = *Vor_Form;
    const int rows = static_cast<int>(w.Lines.size());
    if (rows > 0 && pos < input.size()) {
      const int row = static_cast<uint8_t>(input[pos++]) % (rows + 2);
      if (w.OnHover) w.OnHover(row);
    }
  }
  CloseListWindow();
  return 0;
}
