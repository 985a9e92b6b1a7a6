// The assist panel form TForm3: created by the program entry after the main window. It carries the state
// that the shell and the world read: the automatic composing (running flag, success count and its label,
// the check box that starts and stops it) and the work-failure counter with its label.
#pragma once

#include <cstdint>
#include <string>

class TForm3 {
 public:
  TForm3();

  uint8_t ComposeRunning = 0;
  int32_t ComposeSuccessCount = 0;
  std::string ComposeSuccessLabel = "成功：0";
  std::string ComposeCheckCaption = "开始自动合成";
  uint8_t ComposeChecked = 0;
  uint8_t CountWorkFailures = 0;
  int32_t WorkFailureCount = 0;
  std::string lbl11 = "失败：0";

  // Ticking or unticking the composing check box; unticking stops the automatic composing.
  void SetComposeChecked(bool on);
  void AddComposeSuccess();
  void AddWorkFailure();
};

extern TForm3* Form3;
