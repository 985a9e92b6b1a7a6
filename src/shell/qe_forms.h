// The program's smaller forms and objects that the start-up creates: the contract window TForm2, the batch
// card top-up window TForm4, the payment QR-code manager and the login marker-file helper.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

class TForm4 {
 public:
  uint8_t State = 0;
  int32_t PendingCards = 0;
  std::vector<std::string> ResultLines;
  bool IsRunning() const { return State == 2; }
  void SetState(uint8_t state) { State = state; }
  void RecordResult(const std::string& card, int result);
};

// The payment QR-code manager: created at start-up, freed with its clean-up (its picture files) at shutdown.
class TQRcodeManager {
 public:
  TQRcodeManager() = default;
  ~TQRcodeManager();
  std::vector<std::string> PictureFiles;  // the QR pictures written this run
};

// The login marker-file helper, created once by the first drawing-surface start.
class TBix_ForTeststr {
 public:
  TBix_ForTeststr() = default;
};

extern TForm2* Form2;
extern TForm4* Form4;
extern TQRcodeManager* QRcodeManager;
extern TBix_ForTeststr* Bix_ForTeststr;
