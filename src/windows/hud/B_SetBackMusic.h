// The background-music window: six fixed tracks and the scene's own music, previewed on click and kept on OK.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/qe_button.h"
#include "ui/qe_widget.h"

class TB_SetBackMusicForm : public Tqe_Form {
 public:
  static constexpr int kLines = 7;
  TB_SetBackMusicForm();
  ~TB_SetBackMusicForm() override;

  int Selected = -1;
  std::array<std::string, kLines> LineTexts;
  std::array<plat::Rect, kLines> LineRects{};
  Tqe_Button* CloseButton = nullptr;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;

  // Creates and registers the window when absent.
  static void Open();
  void ShowModal();
  // Ends the modal state, removes and frees the window.
  static void Close();
  void Select(int line);
  void Confirm();
  void Cancel();
  void OnConfirmAnswer(bool ok, int line);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

  // The track of a line (0..5); the scene's music for line 6 (empty when the scene's kind names none).
  static std::string TrackOfLine(int line);
  static std::string SceneMusic();
  // Where the window's tracks go (the music player by default; tests listen here).
  // Owned by the windows floor; the music player when empty, tests listen here.
  static std::function<void(std::string_view)> MusicHook;
};

extern TB_SetBackMusicForm* qe_SetBackMusicForm;
// The music the player chose in this window; it outlives the window.
extern bool CustomMusicChosen;
extern std::string CustomMusicName;
