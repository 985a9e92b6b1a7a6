// The per-character settings: sound and music switches, the chat channel switches, the feature options,
// the command bar's pages, the item shortcut pages, the message colours, the ignore and friend lists, the kill
// notices and the work filters; and the character's files under "prlfile\" that hold them.
//
// Every file read here is outside input: a short or damaged file gives the defaults for what it lacks and
// is never read past its end; list counts are bounded by the file size and names by their field. Files are
// written through a temporary file and a rename, so a failed save keeps the old file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The lines of a text file, LF or CR LF ended (a last line without an end counts).
std::vector<std::string> SplitTextLines(const std::string& text);

class Tqe_GameSet {
 public:
  static constexpr int kOptionCount = 95;
  static constexpr int kCommandPages = 9;
  static constexpr int kCommandSlots = 8;
  static constexpr int kShortcutPages = 50;
  static constexpr int kShortcutSlots = 8;
  static constexpr int kChatColours = 30;
  static constexpr size_t kRecordBytes = 492;
  static constexpr size_t kFilter1Bytes = 200;
  static constexpr size_t kFilter2Bytes = 400;
  static constexpr size_t kFileBytes = kRecordBytes + kFilter1Bytes + kFilter2Bytes;  // 1,092
  static constexpr size_t kNoteLimit = 50;

  // Option numbers with a meaning of their own here.
  static constexpr int kOptSound = 0;
  static constexpr int kOptVideoMemoryClass = 14;
  static constexpr int kOptRamClass = 15;
  static constexpr int kOptResume = 80;

  Tqe_GameSet();

  uint8_t MusicOn = 0;
  std::array<uint8_t, kOptionCount> Options{};
  std::vector<std::string> IgnoreIds;
  std::vector<std::string> FriendNames;
  std::vector<std::string> FriendTags;
  std::vector<std::string> FriendValues;
  std::array<std::array<std::array<uint8_t, 10>, kShortcutSlots>, kShortcutPages> ItemShortcutPages{};
  std::array<uint16_t, kChatColours> ChatColours{};
  uint16_t ItemShortcutPage = 1;
  std::array<uint8_t, 4> EventBytes{};
  std::vector<std::string> DeathNotes;
  std::vector<std::string> KillNotes;
  std::string LastChatText;
  uint8_t ChatRepeatCount = 0;
  std::array<uint8_t, kFilter1Bytes> WorkFilter1{};
  std::array<uint8_t, kFilter2Bytes> WorkFilter2{};
  std::vector<uint16_t> DisabledCodes;
  // The mail subsystem's text list ("bk" file).
  std::vector<std::string> MailLines;
  // The own music choice ("music" file).
  uint8_t OwnMusicChosen = 0;
  std::string OwnMusicName;
  // The control window's channel button (0..8) and its caption.
  uint8_t ChatChannel = 2;
  std::string ChatChannelCaption;
  // The panel state ("Menu" file): mini-button, shortcut rows, system buttons shown, chat-view cycle.
  std::array<uint8_t, 4> PanelState{};
  // Whether the last load read a panel-state file (only then is the panel laid out from it).
  bool PanelStateLoaded = false;
  // The chat windows' sizes ("Chat" file): the chat window's and the message pane's layout records as those
  // windows write them (kChatLayoutLimit bytes at most; the windows check what they read).
  static constexpr size_t kChatLayoutLimit = 64;
  std::string ChatLayout;
  // The scene's music kind chosen by the last SetMusicOn (1..4).
  int32_t MusicKind = 1;

  // Set once the settings were loaded for a character (the game stage was entered): only then are they
  // saved at shutdown.
  bool CharacterLoaded = false;

  // ---- files ----
  // The character id whose side files are read and written, and the folder of the share root.
  int32_t CharacterId = 0;
  std::filesystem::path ShareFolder;

  void LoadFromFile(const std::filesystem::path& path);
  // False when the settings file could not be written (the old file then stays).
  bool SaveToFile(const std::filesystem::path& path);
  void SendSettings();
  void SetDefaults();
  void SetMusicOn(uint8_t value);
  void SetSoundOn(uint8_t value);
  bool IsNotStorable(bool withTypes, uint16_t itemCode) const;
  // Whether the waist pack holds items (absent: none); answered by the role, installed by InstallRoleHooks.
  std::function<bool()> WaistPackHoldsItems;
  void CollectBulkItems(std::vector<uint16_t>& list) const;
  void BuildDisabledCodes();
  void LoadIgnoreList();
  void LoadFriendList();

  // The list files' contents (outside input): counts bounded by the size, names by their fields.
  static std::vector<std::string> ParseIgnoreFile(const std::string& bytes);
  static std::vector<std::string> ParseIgnoreText(const std::string& text);
  void AddFriendsFromFile(const std::string& bytes);
  void AddFriendsFromText(const std::string& text);
  // A note file: its entries, the oldest first.
  static std::vector<std::string> ParseNoteFile(const std::string& bytes);

  // The settings record of the current fields (kRecordBytes), and its application (false when a value
  // cannot be applied).
  std::string BuildRecord() const;
  bool ApplyRecord(const std::string& record);

  // Names of the character's files.
  static std::string SettingsFileName(int32_t characterId);  // "prlfile\gn3%.10d.prl"
  std::filesystem::path SideFile(const std::string& name, bool inPrlfile = true) const;

  // The caption of a chat channel of the channel button ("" for channels without one).
  static const char* ChannelCaption(uint8_t channel);
  // The server-issued resume value of the stage controller decides option 80 (resume after a broken
  // connection) on loading; no password is kept for it (tests may replace it).
  static std::string (*ResumeValue)();

  // ---- the shortcut bar's command tags: 9 pages of 8 command ids (-1 empty) and the shown page 1..9; the
  //      settings record stores both
  static constexpr int kTagPages = kCommandPages;
  std::array<std::array<int16_t, kCommandSlots>, kTagPages> TagPages = [] {
    std::array<std::array<int16_t, kCommandSlots>, kTagPages> pages{};
    for (auto& page : pages) page.fill(-1);
    return pages;
  }();
  uint16_t CurrentTagPage = 1;
};

extern Tqe_GameSet* qe_GameSet;

// The item codes that the bulk-purchase list may offer.
extern const std::vector<uint16_t>& BulkItemCodes();
