#include "features/assist/qe_assistform.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() = default;

void TForm3::SetComposeChecked(bool on) {
  ComposeChecked = on ? 1 : 0;
  if (!on) ComposeRunning = 0;
}

void TForm3::AddComposeSuccess() {
  ++ComposeSuccessCount;
  ComposeSuccessLabel = "成功：" + std::to_string(ComposeSuccessCount);
}

void TForm3::AddWorkFailure() {
  if (!CountWorkFailures) return;
  ++WorkFailureCount;
  lbl11 = "失败：" + std::to_string(WorkFailureCount);
}
