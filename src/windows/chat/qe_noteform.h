// The chat window of the main screen (a pane of chat rows with its own scroll buttons and a one-line notice
// strip at its top) and the second message pane below it. One instance of each exists while the game stage
// is up; the stage controller creates, registers and frees them with the other game windows. The chat
// window is the game's notice sink (core/qe_notice.h) from its making to its freeing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/qe_notice.h"
#include "ui/qe_button.h"
#include "ui/qe_scroll.h"
#include "ui/qe_widget.h"

class TVor_NotePop;

class Tqe_NoteForm : public Tqe_Form, public Tqe_NoticeSink {
 public:
  static constexpr int kStoreCapacity = 200;  // rows and raw lines kept
  static constexpr int kLineBytes = 90;       // a raw line is cut to this many bytes
  static constexpr int kLineLinks = 5;        // item links converted in one line
  static constexpr int kRowLinks = 4;         // item links converted in one row
  static constexpr int kAttachedMax = 5;      // attached items of one chat message
  static constexpr int kNoticeGapMin = 6;     // blanks at least between two notices
  // The notices the strip holds at most. Play queues a few dozen at the busiest; these many take over a minute
  // to pass even at the strip's fastest pace (a step a frame). Only a server that floods the strip reaches the
  // bound; then the oldest notices still waiting to come in (not those on the strip) make way, so many at once
  // that the queue falls to kNoticeQueueKept, with one warning line.
  static constexpr size_t kNoticeQueueMax = 256;
  static constexpr size_t kNoticeQueueKept = 192;
  static constexpr std::array<uint16_t, 5> NoticeTextColours{0xFFFF, 0xFFE0, 0x0841, 0x0000, 0x0000};
  static constexpr std::array<uint16_t, 5> NoticeBackColours{0x0000, 0xF800, 0x07FF, 0x0000, 0x0000};

  // One queued notice: its text and a word, low byte the colour index, high byte the lead-in gap.
  struct NoticeEntry {
    std::string Text;
    uint16_t Word = 0;
    int Colour() const { return Word & 0xFF; }
    int Gap() const { return Word >> 8; }
  };
  // One item link of a displayed row: its shown text, the 5-byte item and its x offset in pixels.
  struct rItemFocus {
    std::string Text;
    std::array<uint8_t, 5> Item{};
    int X = 0;
  };
  // One link of the line being wrapped: shown text, item code, display offset and raw offset.
  struct TNote_ItemFocus {
    std::string Text;
    uint16_t ItemCode = 0;
    uint16_t DisplayOffset = 0;
    uint16_t RawOffset = 0;
  };
  struct TChatRowAttribute {
    uint8_t Channel = 0;
    int32_t Sender = -1;
    int32_t LineIndex = 0;
  };

  Tqe_NoteForm();

  // The notice strip.
  void AddNotice(const std::string& text, int colour) override;
  void ScrollNotices();
  void TickNotices();
  static std::string CutToBytes(std::string_view text, int n);
  // A notice cut into as few pages of at most `width` bytes as it needs, of lengths as even as may be (byte
  // ranges of the text), no double-byte character split; a page ends after a blank or a full-width stop where
  // one falls in its second half, and its edge blanks are left out.
  static std::vector<std::pair<size_t, size_t>> NoticePages(std::string_view text, int width);

  // The chat pane.
  void AddChatLine(const std::string& text, uint8_t channel, bool checkAttached, int32_t senderId) override;
  void ClearChat();
  bool HasAttachedItem(const std::array<uint8_t, 5>& item) const override;
  // Takes a count byte and that many 5-byte items off the front of a received chat body (at most 5 kept; a
  // body shorter than it declares loses what it has).
  void SetAttachedItems(std::string& body);
  void LineUp();
  void LineDown();
  void ScrollToEnd();
  void ClearButton() { ClearChat(); }
  // The thumb follows the first visible row; moving the thumb chooses the first visible row.
  void UpdateThumb();
  void ScrollByThumb();
  void CycleMode(bool fightScene);
  void ResetMode() override { Mode = 1; }
  void SetFontType(int type);
  int RowTop(int row) const { return Top + 32 + row * (LineHeight + 1); }
  int RowAtMouse(int x, int y) const;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  // The resize edges: a press on the top or bottom 10 pixels starts resizing; dragging moves that edge.
  int GetTag() override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseDrag(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override;
  // The stream record: the window's height as one 4-byte integer.
  void LoadFromStream(plat::ByteReader& stream) override;
  void SaveToStream(plat::ByteWriter& stream) override;
  // The window's place as the player left it, kept with the character: its top, the edge last dragged and
  // then the stream record. Loading takes only what dragging can make (false, and nothing changed, else).
  void SaveLayout(plat::ByteWriter& stream);
  bool LoadLayout(plat::ByteReader& stream);
  TPoint GetClientOrigin() const override { return {Left, Top + BorderWidth}; }

  // Player colours: channels 1, 3, 7, 4, 5, 6, 9 and 13, 15 take rows 0..7 of the settings' chat colours
  // (-1: the channel has no row); LineColour gives 0 for a channel without a row.
  static int LineColourRow(uint8_t channel);
  static uint16_t LineColour(uint8_t channel);
  // How a row of a channel is drawn: text and back colours, opaque or not, style.
  struct TRowStyle {
    uint16_t Text = 0, Back = 0;
    bool Opaque = false;
    int Style = 0;
  };
  static TRowStyle RowStyle(uint8_t channel);

  // The skill progress line: the second life skill of a tool code (0 for codes outside the bands), and
  // the level and value texts of the last source that holds (false when none does).
  static int LifeSkillOfCode(uint16_t code);
  bool ProgressTexts(std::string& level, std::string& value);
  // The state reminders on the command window's 60,000 ms timer.
  void PostStateReminders();

  // Mouse over rows and links, and the name pop-up.
  void DblClick() override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
  // The rows' plain text over the field is no control: a left press on it goes on to the field (a walk, a
  // sail). The framed window, an item link and the resizing edges keep theirs.
  bool LetsPressThrough(int x, int y) const override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  // The row index drawn on a visible line (-1 when the line shows none), as the last drawing laid them.
  int RowOfLine(int line) const;
  bool LinkHovered = false;
  // The mouse is on the drawn text of a row (this frame): the row takes the click, not the world behind it.
  bool RowTextHovered = false;
  int HoverRow = -1, HoverSlot = -1, HoverLinkX = 0, HoverLinkY = 0;
  bool TooltipDue = false;
  bool TooltipCheck = false;
  bool NamePopOpened = false;
  // What the right click remembered: the row, its sender and a copy of the row's raw line.
  int PopRow = -1;
  int32_t PopSender = -1;
  std::string PopLine;
  TVor_NotePop* NotePop = nullptr;

  // The name pop-up's commands on the remembered sender and line, and the friends' online notices.
  void AddToIgnoreList();
  void AddToFriendList();
  void CopyLine();
  void InviteToDuel();
  void NotifyFriendOnline(int32_t playerId, uint8_t online) override;
  // The list files of the own character: where they are read and where they are written.
  static std::string IgnoreFileName(int32_t id, const char* extension);  // "kv%.10d" + extension
  static std::string FriendFileName(int32_t id, const char* extension);  // "kv%.11d" + extension
  struct TIgnoreEntry {
    int32_t Id = 0;
    std::string Name;
  };
  // The ignore list from the ".stp" file, else from the old ".txt" (false when that could not be read
  // whole; the entries read so far are kept).
  static bool ReadIgnoreList(std::vector<TIgnoreEntry>& entries);
  static std::string BuildIgnoreFile(const std::vector<TIgnoreEntry>& entries);
  static std::string BuildFriendFile(const std::vector<std::string>& names, const std::vector<std::string>& tags,
                                     const std::vector<std::string>& ids);

  ~Tqe_NoteForm() override;

  // Layout derived from the window and the font.
  int FontType = 0;
  int CellWidth = 8;
  int LineHeight = 15;
  int Columns() const { return (Width - 32) / CellWidth; }
  int VisibleRows() const { return (Height - 44) / (LineHeight + 1); }

  // Chat content.
  std::vector<std::string> Rows;
  std::vector<TChatRowAttribute> ChatRowAttributes;
  std::vector<std::array<rItemFocus, kRowLinks>> RowLinks;
  std::vector<std::string> Lines;  // the line ring, oldest first
  std::array<TNote_ItemFocus, kLineLinks> LineSpans{};
  int LineSpanCount = 0;
  std::vector<std::array<uint8_t, 5>> AttachedItems;
  int FirstRow = 0;
  int Mode = 1;
  bool Framed = false;
  bool RowsShown = true;
  int ResizeEdge = 2;  // 1 top, 2 bottom
  bool Resizing = false;
  int KeptDistance = 10;
  int BackgroundPicture = -1;
  int TrackPicture = -1;
  Tqe_Button* ModeButton = nullptr;
  Tqe_Button* ClearChatButton = nullptr;
  Tqe_Button* LineUpButton = nullptr;
  Tqe_Button* LineDownButton = nullptr;
  Tqe_ScrollButton* Thumb = nullptr;

  // The notice strip.
  std::vector<NoticeEntry> Notices;
  // How many of the queued notices have come onto the strip (the first and those that follow it into view).
  size_t NoticesInView() const;
  int NoticeScroll = 0;
  uint32_t NoticeLastStep = 0;
  uint8_t NoticeInterval = 100;
  // How many notices at the queue's front waited, unseen, while a game's screen left the strip no room: once
  // the game has left they pass at kNoticeCatchUpInterval (or quicker, when the queue's length asks for it), so
  // that the game's own result, queued behind them, is soon read.
  size_t NoticesHeldBack = 0;
  static constexpr uint8_t kNoticeCatchUpInterval = 20;

 private:
  // Steps and draws the strip; `overWindows`: it is drawn after every window, so it keeps out of their
  // rectangles, stands still while they cover all of it and, while they cover its right part, holds each notice
  // whole (in pages when longer) in the open part left of them for the time it would have spent under them.
  // Over a game's screen it keeps to the screen's empty margin there, and waits when there is none, until the
  // game has left.
  void ScrollNotices(bool overWindows);
  // The parts of the strip's row (`band`) that no shown window other than this one covers.
  std::vector<plat::Rect> StripOpenParts(const plat::Rect& band) const;
  // Of those parts, the runs of whole cells (at least a few words wide) where the frame drawn so far is still
  // black: a game's screen leaves them empty beside its picture.
  std::vector<plat::Rect> GameMarginParts(const std::vector<plat::Rect>& parts) const;
  static std::string WholeGlyphsIn(std::string_view text, int x, const plat::Rect& part);
  std::string ConvertLineLinks(const std::string& text, bool checkAttached);
  std::string ConvertRowLinks(const std::string& text, bool checkAttached, std::array<rItemFocus, kRowLinks>& slots);
  int WrapLength(const std::string& converted) const;
  int WrapLengthPlain(const std::string& text) const;
  void AddRow(const std::string& rowText, uint8_t channel, bool checkAttached, int32_t sender);
  void DrawRows();
  void DrawBackground();
  void DrawProgressLine();
  void CheckTooltip();
  void HeightChanged();
  std::vector<int> lineRows_;  // the row drawn on each visible line
};

// The second message pane of the main screen; the mail bird's place follows its top in HUD layout 0.
// The second message pane in the lower right corner: the server's broadcast notices (kill notices and the
// coloured announcement kinds 21..28), each kind in its colour, in word-wrapped rows (at most 100) the player
// scrolls, clears and makes taller by dragging the top edge, with its own one-line notice strip.
class Tqe_NoteForm2 : public Tqe_Form {
 public:
  static constexpr int kCapacity = 100;
  static constexpr int kCellWidth = 8, kRowStep = 16;
  struct TPaneRow {
    std::string Text;
    uint8_t Kind = 0;
    int32_t Id = -1;
  };
  struct TStripEntry {
    std::string Text;
    int Colour = 0;
    int Gap = 6;
  };

  Tqe_NoteForm2();
  std::vector<TPaneRow> Rows;
  int TopRow = 0;
  std::vector<TStripEntry> Strip;
  int StripPosition = 0;
  uint32_t StripTime = 0;
  uint32_t StripDelay = 100;
  bool Resizing = false;
  Tqe_Button* ClearButton = nullptr;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  Tqe_ScrollButton* Thumb = nullptr;  // vertical, 36 .. height - 46
  int TrackPicture = -1;  // the scroll track's picture, found with the pane's other pictures

  int Columns() const { return (Width - 32) / kCellWidth; }
  int VisibleRows() const { return (Height - 44) / kRowStep; }
  // Adds a message of a kind, wrapped to the pane's columns (23 for kinds above 9) on character bounds;
  // continuation rows start with four blanks and carry id -1.
  void AddLine(const std::string& text, uint8_t kind, int32_t id);
  void ClearRows();
  void QueueNotice(const std::string& text, int colour);
  void LineUp();
  void LineDown();
  // The thumb at the top row's place (at its minimum while every row fits); a moved thumb sets the top row.
  void PlaceThumb();
  void ThumbMoved();
  // Text and back colour and style of a row kind.
  static void KindColours(uint8_t kind, uint16_t& text, uint16_t& back, int& style);
  // The drag of the top edge to screen y (401 < y <= 492): top y, height 600 - y; the control panel's two
  // chat buttons follow the edge.
  bool ResizeTo(int y);

  int GetTag() override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseDrag(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override;
  void LoadFromStream(plat::ByteReader& stream) override;
  void SaveToStream(plat::ByteWriter& stream) override;
  TPoint GetClientOrigin() const override { return {Left, Top + BorderWidth}; }

 private:
  void StepStrip();
  void DrawStrip();
};

extern Tqe_NoteForm* qe_NoteForm;
extern Tqe_NoteForm2* qe_NoteForm2;
