// The player-name input: a small modal dialog asking for a name, with a drop-down of the player's friends
// (marked "[上线中]" while online) or of the known organisations, and the scrolling text-list pop-up
// (`Tzu_AirLightList`) that serves as its drop-down. One dialog exists for the whole run; the UI bootstrap
// makes it with the shared dialogs through the name-input hook.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_widget.h"

class Tqe_ScrollButton;

class Tzu_AirLightList : public Tqe_PopForm {
 public:
  // Where a list of one picture puts its parts (window-relative): size, scroll buttons, thumb range, rows.
  struct TLayout {
    int Width = 200, Height = 300;
    int UpX = 0, UpY = 0, DownX = 0, DownY = 0;
    int ThumbX = 0, ThumbMin = 0, ThumbMax = 0;
    int RowLeft = 8, RowTop = 10, RowStep = 18, RowHitRight = 196;
    int Rows = 16;
    // Row colours (back 0 is transparent): normal, under the mouse, selected.
    uint16_t NormalText = 0x0841, HoverBack = 0xF800, HoverText = 0x07E0, SelectedText = 0x0841;
  };
  static TLayout LayoutOf(const std::string& pictureName);

  explicit Tzu_AirLightList(const std::string& pictureName);
  TLayout Layout;
  std::vector<std::string> Entries, Marks;
  bool ShowMarks = false;
  int TopEntry = 0;
  int Rows = 16;
  int Selected = -1;
  int Mode = 0;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  Tqe_ScrollButton* Thumb = nullptr;
  Tqe_Button* CloseButton = nullptr;  // the member list's layout only: back to the top and hidden
  // Called with the entry picked by a click.
  std::function<void(int entry)> OnPick;

  // The entry under the window-relative point (-1 none).
  int EntryAt(int x, int y) const;
  void Open(int mode);
  void Hide();
  void ScrollUp();
  void ScrollDown();
  // The thumb's place for the present top entry; the top entry for the thumb's place.
  int ThumbPlace() const;
  void ThumbMoved();
  void PlaceThumb();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  int Over() const { return static_cast<int>(Entries.size()) - Rows; }
  int mouseX_ = -1, mouseY_ = -1;
};

class Tzu_TextInputForm : public Tqe_Form {
 public:
  using THandler = std::function<void(bool ok, const std::string& text)>;
  Tzu_TextInputForm();
  ~Tzu_TextInputForm() override;

  Tqe_Editor* Editor = nullptr;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_Button* DropButton = nullptr;
  Tzu_AirLightList* DropDown = nullptr;
  std::string Prompt;
  int Mode = 0;  // 0 friends, 1 no drop-down, 2 organisations
  bool DropDownOpen = false;
  THandler Handler;

  // Asks for a name: the editor emptied and focused, the dialog modal.
  void AskText(const std::string& prompt, int mode, THandler handler);
  void Confirm();
  void Cancel();
  void ToggleDropDown();
  void FillFriends(const std::vector<std::string>& entries, const std::vector<std::string>& marks);
  // The prompt's x offset: centred in 20 columns of 4 pixels per missing byte.
  static int PromptOffset(const std::string& prompt);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void End();
};

// The dialog the bootstrap made (none before it).
Tzu_TextInputForm* NameInputForm();
// The name input's maker, installed by the app as the bootstrap's name-input hook.
Tqe_Form* CreateNameInputForm();
