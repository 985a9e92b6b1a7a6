// The stall feature's messages on any bodies: each message is a selector byte (it picks the kind from the
// feature's kinds), the sub-code, a length byte and that many body bytes; up to eight run through the stage
// controller's dispatcher with bag items of every list. Then the item window the messages opened (the base
// donation of kind 180 sub-code 4) takes every shown entry, answers a number question and confirms; the safe
// box's deposit window (185/40) has its first icons pressed, gets the fee of the clicked item and the questions
// answered; every window is dropped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/qe_stage.h"
#include "features/stall/TVor_ItemForm.h"
#include "features/stall/Tmef_SaveStuffForm.h"
#include "features/stall/qe_stall.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  static Tqe_StageCtrl* stage = new Tqe_StageCtrl();  // registers the game's handlers once
  static Tqe_TextInputForm* question = new Tqe_TextInputForm();
  static Tqe_OKCancelForm* yesNo = new Tqe_OKCancelForm();
  static constexpr uint8_t kKinds[] = {189, 188, 169, 181, 77, 73, 74, 107, 180, 184, 185, 180};
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  Tqe_TextInputForm* const keptQuestion = qe_TextInputForm;
  qe_TextInputForm = question;
  Tqe_OKCancelForm* const keptYesNo = qe_OKCancelForm;
  qe_OKCancelForm = yesNo;
  const uint8_t setup = static_cast<uint8_t>(input[0]);
  for (int list = 1; list <= 4; ++list)
    for (int i = 0; i < 7; ++i) {
      Tqe_BagEntry& e = role->Entry(list, i);
      e = {static_cast<int16_t>(i % 2 ? 44151 + i : 40805 + i), static_cast<int16_t>(1 + (setup & 3)),
           static_cast<uint8_t>(50 + i), 1, static_cast<uint8_t>(i == 6 ? setup & 0x8F : 0), 0};
    }
  role->medicineBoxKnown = setup >> 7;
  size_t pos = 1;
  for (int i = 0; i < 8 && pos + 3 <= input.size(); ++i) {
    const uint8_t kind = kKinds[static_cast<uint8_t>(input[pos]) % sizeof kKinds];
    const char sub = input[pos + 1];
    const size_t n = static_cast<uint8_t>(input[pos + 2]);
    pos += 3;
    const std::string body = std::string(1, sub) + input.substr(pos, n);
    pos += body.size() - 1;
    stage->Dispatch(kind, body);
  }
  if (TVor_ItemForm* w = qe_VorItemForm) {
    for (int page = 1; page <= 4; ++page) {
      w->SelectPage(page);
      for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 5; ++column)
          if (TVor_PageEntry* e = w->EntryAt(column, row); e && w->Drawable(page, *e)) {
            w->RightClick(*e);
            w->HandOver(true, static_cast<int>(setup) * 2);
            w->PlaceEntry(e);
          }
    }
    CurrentTimeMs += 2000;
    w->Confirm();
    if (!w->Slots.empty()) w->TakeBack(w->Slots[0]);
    w->CancelSlots();
  }
  for (int i = 0; i < 6 && qe_SaveStuffForm; ++i) {
    Tmef_SaveStuffForm* w = qe_SaveStuffForm;
    for (Tqe_GrBasic* c : w->Children.Items())
      if (auto* icon = dynamic_cast<TBagGridImage*>(c); icon && icon->Kind == 0 && icon->Column == i % 5 && icon->Row == 0) {
        w->IconPressed(icon, i % 2 == 1);
        break;
      }
    std::string fee(1, '\x25');
    fee += std::string{static_cast<char>(w->Clicked.Code & 0xFF), static_cast<char>(w->Clicked.Code >> 8), static_cast<char>(setup), 0, 0, 0};
    stage->Dispatch(185, fee);
    if (question->NumberHandler && question->Prompt.rfind("您将存入", 0) == 0) question->NumberHandler(true, setup % 9);
    if (yesNo->Waiting()) i % 3 ? yesNo->Confirm() : yesNo->Cancel();
  }
  DropStallWindows();
  qe_OKCancelForm = keptYesNo;
  qe_TextInputForm = keptQuestion;
  qe_Role = nullptr;
  return 0;
}
