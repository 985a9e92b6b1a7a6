// The game choice board (Tmef_Game_BoardForm): a modal list of thirty mini-games; a chosen line starts its
// game through the scene controller and closes the board. Opened by the house's master at the game table,
// and by the server's answer to a visitor's request (kind 188 sub-code 43).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_ScrollButton;

class Tmef_Game_BoardForm : public Tqe_Form {
 public:
  static constexpr int kLeft = 100, kTop = 50, kWidth = 300, kHeight = 400;
  static constexpr int kPage = 12, kThumbTop = 78, kThumbBottom = 300;
  Tmef_Game_BoardForm();
  ~Tmef_Game_BoardForm() override;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  int32_t FirstVisible = 0, VisibleCount = 0, LineCount = 0;
  Tqe_ScrollButton* Thumb = nullptr;
  Tqe_Button* CloseButton = nullptr;
  std::vector<std::string> Lines;

  // The scene mode of 1-based line n: n for 1..9, n + 1 for 10..15, n + 2 for 16..30.
  static int ModeOfLine(int n);
  void FillGames();
  void Close();
  void LineUp();
  void LineDown();
  void ThumbMoved();
  void PlaceThumb();
  // The visible line k (0..) whose rectangle holds the screen point; -1 none.
  int LineAt(int x, int y) const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern Tmef_Game_BoardForm* qe_HomeGameBoard;

// Creates the board when absent, fills it and sets the house handler's board-game flag.
void OpenHomeGameBoard();
void FreeHomeGameBoard();
