// The lotto prize exchange window: one option list per prize rank, the player picks one option of each and
// confirms; the claim goes out with the prize window's period and claim option. Made on first use, freed
// when it closes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_scroll.h"
#include "ui/qe_widget.h"

// The four quantities the server names for the exchange (kind 151 sub-code 42).
inline std::array<int32_t, 4> LottoExchangeCounts{};

class TSov_Lotto2 : public Tqe_Form {
 public:
  TSov_Lotto2();
  ~TSov_Lotto2() override;
  static constexpr int kLeft = 150, kTop = 60, kWidth = 600, kHeight = 400;

  std::array<std::vector<std::string>, 4> OptionTexts;
  std::array<bool, 11> Selected{};
  // Per list: the first option shown and the list's thumb (every fixed list fits, so both stay at the top).
  std::array<int, 4> ScrollOffset{};
  std::array<Tqe_ScrollButton*, 4> Thumbs{};
  int Track = -1;

  // Creates and registers the window when absent, then fills it.
  static void OpenAndFill();
  void Fill();
  static void Close();
  void ConfirmClick();
  // The list and option under a screen point; false outside every row.
  bool OptionAt(int x, int y, size_t& list, size_t& option) const;
  void Toggle(size_t list, size_t option);
  // The rows a list shows: its options, at most its row limit.
  size_t VisibleRows(size_t list) const;
  void ScrollUp(size_t list);
  void ScrollDown(size_t list);
  void ThumbMoved(size_t list);
  void PlaceThumb(size_t list);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern TSov_Lotto2* qe_Lotto2;
