// The learned-point conversion checker (`TClrLearnPt`, global `qe_ClrLearnPt`): never shown; it counts the
// conversion items in bag list 3, asks "确定要转换?" and sends the conversion request (0xA5 1) on OK.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "ui/qe_widget.h"

class TClrLearnPt : public Tqe_Form {
 public:
  ~TClrLearnPt() override;
  static constexpr std::array<uint16_t, 3> kItems{58182, 58265, 63524};
  std::array<int32_t, 3> Counts{};
  // The caller's report of the answer (confirmed or not), handed on once.
  std::function<void(bool confirmed)> Done;

  static void Open(std::function<void(bool confirmed)> done = {});
  static void Close();
  void Ask();
  static void Answered(bool ok, const std::function<void(bool)>& done);
};

extern TClrLearnPt* qe_ClrLearnPt;
