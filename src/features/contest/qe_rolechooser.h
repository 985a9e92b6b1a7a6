// The frame both famous-fight role choices are built on: the "merc02" picture with OK and cancel, a page of
// role names with one more column beside each, the page arrows with the page number, and a press that turns
// the page or chooses the role under it.
#pragma once

#include <string>

#include "ui/qe_widget.h"

class Tqe_Button;

class TFightRoleChooser : public Tqe_Form {
 public:
  TFightRoleChooser();

  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  uint8_t Page = 1;

  // The role of the line under a screen point on the current page, 0 on none.
  int RoleAt(int x, int y) const;
  // Takes the focus and holds the screen until the choice closes.
  void TakeFocus();
  virtual void ConfirmClick() = 0;
  virtual void Close() = 0;

 protected:
  // The roles of the current page: the first one and how many.
  virtual int FirstRole() const = 0;
  virtual int RoleCount() const = 0;
  virtual const char* RoleName(int role) const = 0;
  // The text beside a role's name.
  virtual std::string RoleColumn(int role) const = 0;

  // The picture, the arrows and the page number text ("1/3").
  void PaintFrame(const std::string& pageText);
  // The names of the page (red under the mouse or chosen, yellow else) with the text beside each.
  void DrawRoles(int over, int chosen) const;
  // A press on the lower arrow turns to the next page, on the upper one to the one before, round `pages`.
  void TurnPage(int x, int y, int pages);
};
