// The program's smaller forms and objects that the start-up creates: the contract window TForm2 and the
// login marker-file helper (the batch top-up window TForm4 and the QR-code manager have units of their own).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "windows/account/qe_form4.h"
#include "windows/account/qe_qrcode.h"

class TForm2 {
 public:
  std::vector<std::string> Lines;
  std::string AgreeCaption;
  std::string RefuseCaption;
  int AgreeLeft = 0;
  int RefuseLeft = 0;
  // Fills the text from the file: every line unscrambled and converted for the edition. False when the
  // file cannot be read.
  bool LoadContract(const std::string& path);
  // Lays the window out for a button panel of the given width (800 x 600 window).
  void Layout(int panelWidth);
};

// The login marker-file helper, created once by the first drawing-surface start.
class TBix_ForTeststr {
 public:
  TBix_ForTeststr() = default;
};

extern TForm2* Form2;
extern TBix_ForTeststr* Bix_ForTeststr;
