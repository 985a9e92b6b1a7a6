// The item exchange window: fixed recipes from "dat\Exchange.dat" (up to four materials and money into a
// product, under up to five conditions), grouped under seven tabs. The player picks a row and a count; the
// client checks materials, money, load and bag room and queues one request per exchange; the server decides.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_OrderImage;
class Tqe_Button;
class TVor_ScrollBar;

struct ExchangeRecipeRecord {
  static constexpr size_t kSize = 47;
  struct Condition {
    uint8_t Kind = 0;
    uint32_t Value = 0;
  };
  struct Material {
    uint16_t Code = 0;
    uint8_t Count = 0;
  };
  uint16_t Id = 0;
  uint8_t Tab = 0;
  std::array<Condition, 5> Conditions{};
  uint16_t Product = 0;
  uint8_t ProductCount = 0;
  std::array<Material, 4> Materials{};
  uint32_t Money = 0;
};

// The recipes of an Exchange.dat image: whole records only; a file shorter than its count keeps the records
// read before the cut and writes a warning line.
std::vector<ExchangeRecipeRecord> ReadExchangeRecipes(std::string_view data);

// What the character would have to meet for `n` exchanges: 0 fine, 1 materials or money short, 2 load or bag.
int CheckExchange(const ExchangeRecipeRecord& recipe, int n);
// The five conditions, the materials and the money of one exchange.
bool MeetsExchangeRequirements(const ExchangeRecipeRecord& recipe);

class TItem_Exchange : public Tqe_Form {
 public:
  TItem_Exchange();
  ~TItem_Exchange() override;
  static constexpr int kLeft = 86, kTop = 60, kWidth = 500, kHeight = 399;
  static constexpr int kRows = 3;

  std::vector<ExchangeRecipeRecord> Recipes;
  std::vector<const ExchangeRecipeRecord*> Shown;
  int Tab = 1;
  bool AutoFilter = false;
  int FirstRow = -1;

  std::array<std::array<Tqe_OrderImage*, 4>, kRows> MaterialImages{};
  std::array<Tqe_OrderImage*, kRows> ProductImages{};
  std::array<Tqe_Button*, kRows> ExchangeButtons{};
  TVor_ScrollBar* ScrollBar = nullptr;

  // Creates, registers and shows a new window (every use of the command makes a new one).
  static void Open();
  void Show();
  static void Close();

  void LoadRecipes();
  void FilterRecipes();
  void LayoutRows();
  void HideRowWidgets();
  // The row's exchange button: asks for the count, then checks and queues.
  void AskExchange(int row);
  void Exchange(const ExchangeRecipeRecord& recipe, int n);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern TItem_Exchange* qe_ItemExchange;
