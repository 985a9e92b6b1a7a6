// The window manager's input entry points forward to the router, which holds the routing steps.
#include "ui/qe_menu.h"
#include "ui/qe_route.h"

void Tqe_MenuHandler::MouseDown(int button, uint8_t shift, int x, int y) { Tqe_MenuRouter::MouseDown(button, shift, x, y); }
void Tqe_MenuHandler::MouseUp(int button, uint8_t shift, int x, int y) { Tqe_MenuRouter::MouseUp(button, shift, x, y); }
void Tqe_MenuHandler::MouseMove(uint8_t shift, int x, int y) { Tqe_MenuRouter::MouseMove(shift, x, y); }
void Tqe_MenuHandler::DblClick() { Tqe_MenuRouter::DblClick(); }
void Tqe_MenuHandler::CharInput(uint8_t ch) { Tqe_MenuRouter::CharInput(ch); }
void Tqe_MenuHandler::KeyDown(uint16_t& key, uint8_t shift) { Tqe_MenuRouter::KeyDown(key, shift); }
void Tqe_MenuHandler::KeyUp(uint16_t& key, uint8_t shift) { Tqe_MenuRouter::KeyUp(key, shift); }
void Tqe_MenuHandler::ClosePopupAndClick(int button, uint8_t shift, int x, int y) {
  Tqe_MenuRouter::ClosePopupAndClick(button, shift, x, y);
}
bool Tqe_MenuHandler::CursorCommandClick(int button, uint8_t shift, int x, int y) {
  return Tqe_MenuRouter::CursorCommandClick(button, shift, x, y);
}
void Tqe_MenuHandler::DropDownMouseDown(int button, uint8_t shift, int x, int y) {
  Tqe_MenuRouter::DropDownMouseDown(button, shift, x, y);
}
