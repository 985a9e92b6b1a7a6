#include "ui/qe_windowregistry.h"

#include <map>
#include <utility>

namespace {

struct TRegisteredWindow {
  TWindowOpener open;
  TWindowExists exists;
};

std::map<TCommandWindow, TRegisteredWindow>& Windows() {
  static std::map<TCommandWindow, TRegisteredWindow> windows;
  return windows;
}

}  // namespace

void RegisterWindow(TCommandWindow id, TWindowOpener opener, TWindowExists exists) {
  if (!opener && !exists) Windows().erase(id);
  else Windows()[id] = {std::move(opener), std::move(exists)};
}

void RegisterWindow(TCommandWindow id, std::function<void(int mode)> opener, TWindowExists exists) {
  TWindowOpener open;
  if (opener) open = [opener = std::move(opener)](int mode, const std::function<void()>&) { opener(mode); };
  RegisterWindow(id, std::move(open), std::move(exists));
}

void RegisterFeatureWindow(TFeatureWindow id, std::function<void(const std::function<void()>& onClosed)> opener) {
  TWindowOpener open;
  if (opener)
    open = [opener = std::move(opener)](int, const std::function<void()>& onClosed) { opener(onClosed); };
  RegisterWindow(id, std::move(open));
}

bool OpenRegisteredWindow(TCommandWindow id, int mode, const std::function<void()>& onClosed) {
  auto it = Windows().find(id);
  if (it == Windows().end() || !it->second.open) return false;
  // A copy: the opener may register the id again while it runs.
  const TWindowOpener open = it->second.open;
  open(mode, onClosed);
  return true;
}

bool RegisteredWindow(TCommandWindow id, bool* exists) {
  auto it = Windows().find(id);
  if (exists) *exists = it != Windows().end() && it->second.exists && it->second.exists();
  return it != Windows().end();
}

void ClearRegisteredWindows() { Windows().clear(); }
