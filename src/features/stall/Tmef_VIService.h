// The portable service menus that three bag items open anywhere: the money shop "便 利 钱 庄" (the bank's five
// actions), the logistics "随 身 物 流" (its storage and authorisation requests) and the escort agency
// "随 身 镖 局" (consigning and receiving parcels). One design; the title and the lines with their actions are
// each window's table. A click on a line runs its action and closes the menu, except a line refused by the
// rate limit, which leaves it open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tmef_VIService : public Tqe_Form {
 public:
  static constexpr int kLeft = 92, kTop = 12, kWidth = 599, kHeight = 422;
  // A line's action: false when it was refused and the menu stays open.
  using TAction = bool (*)();
  struct TLine {
    const char* Text;
    TAction Action;  // nullptr: the leave line
  };
  Tmef_VIService(std::string title, std::vector<TLine> lines);
  ~Tmef_VIService() override;

  std::string Title;
  std::vector<TLine> Lines;

  // The 0-based line whose box holds the point (the last such line), -1 for none.
  int LineAt(int x, int y) const;
  void Choose(int line);
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class Tmef_VIBank : public Tmef_VIService {
 public:
  Tmef_VIBank();
};
class Tmef_VIExpress : public Tmef_VIService {
 public:
  Tmef_VIExpress();
};
class Tmef_VIBodyGuard : public Tmef_VIService {
 public:
  Tmef_VIBodyGuard();
};

extern Tmef_VIBank* qe_VIBank;
extern Tmef_VIExpress* qe_VIExpress;
extern Tmef_VIBodyGuard* qe_VIBodyGuard;

// The item use's openers; the money shop keeps the bag index of the item that the bank charges per request.
void OpenVIBank(int bagIndex);
void OpenVIExpress();
void OpenVIBodyGuard();
void CloseVIService(Tmef_VIService* window);
void DropVIServices();
