#include "ui/qe_windowregistry.h"

#include <array>

namespace {

std::array<TFeatureWindowOpener, static_cast<size_t>(TFeatureWindow::Count)>& Openers() {
  static std::array<TFeatureWindowOpener, static_cast<size_t>(TFeatureWindow::Count)> openers;
  return openers;
}

}  // namespace

void RegisterFeatureWindow(TFeatureWindow id, TFeatureWindowOpener opener) {
  if (id >= TFeatureWindow::Count) return;
  Openers()[static_cast<size_t>(id)] = std::move(opener);
}

bool OpenFeatureWindow(TFeatureWindow id, const std::function<void()>& onClosed) {
  if (id >= TFeatureWindow::Count) return false;
  const TFeatureWindowOpener& open = Openers()[static_cast<size_t>(id)];
  if (!open) return false;
  open(onClosed);
  return true;
}

void ClearFeatureWindows() {
  for (auto& open : Openers()) open = nullptr;
}
