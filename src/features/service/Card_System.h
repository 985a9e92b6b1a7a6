// The card collection window: card sets from "dat\Kvcard1.dat" (up to 14 cards each, with rewards), the
// completion bonuses from "dat\Kvcard2.dat", the cards carried in bag list 3. A double click on a carried
// card inserts it into the selected set; a complete set's reward is claimed. Which cards were inserted and
// which rewards claimed are the server's flags, read every frame.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qe_button.h"
#include "ui/qe_widget.h"

class TScrollListBox;
class TVor_ScrollBar;
class Tqe_Editor;

struct CardSetRecord {
  static constexpr size_t kSize = 407;
  uint16_t Id = 0;
  std::string Name;
  std::array<uint16_t, 14> Cards{};
  uint16_t Reward1 = 0, Reward2 = 0;
  uint8_t Count1 = 0, Count2 = 0;
  int32_t Amount = 0;
  std::string Description;
};

struct CardBonusRecord {
  static constexpr size_t kSize = 10;
  uint16_t Required = 0;
  uint8_t Attribute1 = 0, Attribute2 = 0;
  uint16_t Value1 = 0, Value2 = 0;
};

// The records of the two files: whole records only; a numeric field out of its range ends the load keeping
// the records before it (with a warning line).
std::vector<CardSetRecord> ReadCardSets(std::string_view data);
std::vector<CardBonusRecord> ReadCardBonuses(std::string_view data);
// The completion list's line of a bonus record ("完成 10套　臂力+5_胆识+3").
std::string CardBonusLine(const CardBonusRecord& r);

// The server's card flags as the window reads them (absent: no flag set). The stage controller holds them.
struct TCardFlagHooks {
  static inline std::function<bool(int n)> cardFlag;    // card n, 1..6400
  static inline std::function<bool(int n)> rewardFlag;  // card set n's reward, 1..400
};

class TCard_ItemImage : public Tqe_Image {
 public:
  using Tqe_Image::Tqe_Image;
  bool BagCard = false;
  int BagIndex = -1;
  uint16_t Code = 0;
  int16_t Amount = 0;
  uint8_t Variant = 0;
  int X = 0, Y = 0;  // on the screen
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;

  void Clear() {
    Code = 0;
    Visible = 0;
  }
  void Update(Tqe_MenuHandler& manager) override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void DblClick() override;
  void MouseDown(uint8_t, int, int) override {}
  void RightMouseDown(uint8_t, int, int) override {}
};

class TCard_System : public Tqe_Form {
 public:
  TCard_System();
  ~TCard_System() override;
  static constexpr int kLeft = 65, kTop = 37, kWidth = 700, kHeight = 500;
  static constexpr int kCardImages = 300;

  std::vector<CardSetRecord> Sets;
  std::vector<CardBonusRecord> Bonuses;
  std::vector<int> LinePositions;  // the table position behind each set-list line
  int Mode = 2;                    // 2 the set page, 1 the completion page
  TCard_ItemImage* LastCard = nullptr;
  std::vector<TCard_ItemImage*> CardImages;  // in the grid's order
  std::vector<TCard_ItemImage*> CreationOrder;
  std::array<TCard_ItemImage*, 14> SetSlots{};
  std::array<TCard_ItemImage*, 2> RewardSlots{};
  TScrollListBox* SetList = nullptr;
  TScrollListBox* CompletionList = nullptr;
  TVor_ScrollBar* CardBar = nullptr;
  Tqe_Editor* SearchBox = nullptr;
  Tqe_Button* ClaimButton = nullptr;
  Tqe_Button* SortButton = nullptr;
  std::vector<bool> GoldLines;

  // Creates a new window (the one open goes first), registers and shows it.
  static void Open();
  static void Close();
  void LoadCardFiles();
  void FillSetList();
  std::string SetLineText(int position) const;
  int Total(int position) const;
  int Collected(int position) const;
  int CompletedSets() const;
  // The table position of the selected set; -1 without sets.
  int SelectedSet() const;
  void RefreshCards();
  void SortCards();
  void InsertCard(TCard_ItemImage* card);
  void ClaimReward();
  void Search(const std::string& text);
  void ShowSetPage();
  void ShowCompletedPage();

  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t, int, int) override {}
};

extern TCard_System* qe_CardSystem;
