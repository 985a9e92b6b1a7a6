// Header-only, so that it links with the UI library it fakes for.
// Fakes of what the composite widgets reach above the toolkit: a scope that installs recording widget
// hooks (tooltip, bag lists, windows of the feature-bound lists) and a request capture with a request sender,
// and removes them again when it goes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "net/qe_msgsend.h"
#include "testsupport/sender_fakes.h"
#include "ui/qe_widgethooks.h"

namespace testkit {

class WidgetHooksScope {
 public:
  struct Tooltip {
    int code = 0, amount = 0, variant = 0, x = 0, y = 0, price = 0;
  };
  std::vector<Tooltip> tooltips;
  int tooltipHides = 0;
  std::map<int, std::vector<TBagSlot>> roleBag;   // list 1..4
  std::map<int, std::vector<TBagSlot>> childBag;  // list 1..4
  Tqe_MsgSender sender;
  FakeSendHooks sends;  // every request the widgets queue stops here

  WidgetHooksScope() {
    ResetWidgetHooks();
    previousSender_ = qe_MsgSender;
    qe_MsgSender = &sender;
    Tqe_WidgetHooks& h = WidgetHooks();
    h.showItemInfo = [this](int code, int amount, int variant, int x, int y, int price) {
      tooltips.push_back({code, amount, variant, x, y, price});
    };
    h.hideItemInfo = [this] { ++tooltipHides; };
    h.roleBagList = [this](int list) { return roleBag[list]; };
    h.childBagList = [this](int list) { return childBag[list]; };
  }
  ~WidgetHooksScope() {
    ResetWidgetHooks();
    qe_MsgSender = previousSender_;
  }
  WidgetHooksScope(const WidgetHooksScope&) = delete;
  WidgetHooksScope& operator=(const WidgetHooksScope&) = delete;

 private:
  Tqe_MsgSender* previousSender_ = nullptr;
};

// A bag slot.
inline TBagSlot BagSlot(int code, int value = 1, int attr = 0, int mark = 0) {
  return {static_cast<int16_t>(code), static_cast<int16_t>(value), static_cast<uint8_t>(attr),
          static_cast<uint8_t>(mark)};
}

}  // namespace testkit
