#include "core/qe_gameset.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sound.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "core/qe_listfiles.h"
#include "core/qe_session.h"
#include "ui/qe_uiservices.h"

namespace fs = std::filesystem;

Tqe_GameSet* qe_GameSet = nullptr;

namespace {
// The longest start of a note that fits its 255-byte field without splitting a double-byte character.
std::string CutNoteText(const std::string& text) {
  constexpr size_t kField = 255;
  if (text.size() <= kField) return text;
  size_t end = 0;
  while (end < text.size()) {
    const size_t step = static_cast<uint8_t>(text[end]) >= 0x81 && end + 1 < text.size() ? 2 : 1;
    if (end + step > kField) break;
    end += step;
  }
  return text.substr(0, end);
}
}  // namespace

namespace {

// Options 16..28 in the order of the channel window's rows: entry k is the option of channel k + 1.
constexpr std::array<int, 13> kChannelWindowOptions = {16, 23, 17, 19, 20, 21, 18, 22, 24, 25, 26, 27, 28};

// Server option number -> settings option; the last pair's value is sent inverted.
struct ServerOption {
  uint8_t server;
  int option;
  bool inverted;
};
constexpr std::array<ServerOption, 12> kServerOptions = {{{7, 60, false},
                                                           {6, 61, false},
                                                           {3, 62, false},
                                                           {4, 63, false},
                                                           {8, 68, false},
                                                           {10, 75, false},
                                                           {11, 76, false},
                                                           {12, 78, false},
                                                           {13, 79, false},
                                                           {14, 81, true},
                                                           {15, 85, false},
                                                           {16, 67, false}}};

constexpr std::array<int16_t, 8> kDefaultPage1 = {1000, 2008, 2009, 2002, 2006, 8004, 8007, 8010};
constexpr std::array<uint16_t, 9> kDefaultColours = {2046, 2002, 2016, 40928, 65028, 61471, 63488, 65504, 63510};
constexpr uint16_t kColour8Default = 63510;

std::string Format10(const char* prefix, int32_t id, const char* suffix) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s%.10d%s", prefix, id, suffix);
  return buf;
}
std::string Format11(const char* prefix, int32_t id, const char* suffix) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s%.11d%s", prefix, id, suffix);
  return buf;
}
std::string FormatDec(const char* prefix, int32_t id, const char* suffix) {
  return std::string(prefix) + std::to_string(id) + suffix;
}

bool ReadFile(const std::optional<fs::path>& path, std::string& out) {
  return path && plat::ReadWholeFile(*path, out);
}

}  // namespace

std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string (*Tqe_GameSet::ResumeValue)() = [] {
  return qe_Session ? qe_Session->Resume.ResumeValue : std::string();
};

const std::vector<uint16_t>& BulkItemCodes() {
  static const std::vector<uint16_t> codes = [] {
    // Ranges as (first, last); a single code has first == last.
    static const uint16_t ranges[][2] = {
        {11001, 11008}, {11026, 11026}, {11035, 11035}, {12001, 12006}, {12035, 12035}, {12041, 12041},
        {13015, 13016}, {14003, 14004}, {15012, 15015}, {16001, 16004}, {16006, 16006}, {16024, 16024},
        {18001, 18004}, {22002, 22004}, {22008, 22009}, {22016, 22016}, {22020, 22020}, {23001, 23001},
        {23022, 23022}, {24001, 24001}, {25001, 25001}, {25007, 25007}, {25012, 25012}, {25017, 25019},
        {26001, 26005}, {27001, 27001}, {27007, 27007}, {27010, 27010}, {27024, 27024}, {27036, 27036},
        {27048, 27048}, {28005, 28005}, {28007, 28008}, {28021, 28021}, {28024, 28024}, {28026, 28027},
        {28043, 28043}, {28047, 28048}, {29001, 29001}, {29003, 29004}, {31001, 31003}, {31007, 31010},
        {31031, 31031}, {31061, 31061}, {31063, 31063}, {31070, 31072}, {32001, 32011}, {33001, 33002},
        {34001, 34003}, {37001, 37012}, {40295, 40295}, {40304, 40306}, {40717, 40718}, {44006, 44007},
        {44013, 44014}, {44020, 44021}, {44051, 44054}, {44101, 44106}, {44154, 44158}, {44201, 44209},
        {44211, 44212}, {44218, 44220}, {44226, 44226}, {44228, 44228}, {44231, 44231}, {44252, 44267},
        {44301, 44302}, {44313, 44314}, {44317, 44318}, {44327, 44328}, {44330, 44330}, {45001, 45007},
        {45009, 45017}, {45295, 45295}, {54001, 54010}, {54012, 54017}, {55001, 55003}, {55028, 55048}};
    std::vector<uint16_t> out;
    for (const auto& r : ranges)
      for (uint32_t c = r[0]; c <= r[1]; ++c) out.push_back(static_cast<uint16_t>(c));
    return out;
  }();
  return codes;
}

Tqe_GameSet::Tqe_GameSet() {
  for (auto& page : TagPages) page.fill(-1);
}

const char* Tqe_GameSet::ChannelCaption(uint8_t channel) {
  switch (channel) {
    case 0: return "千里传音";
    case 1: return "传音入密";
    case 2: return "轻声细语";
    case 3: return "门派交谈";
    case 4: return "组织交谈";
    case 5: return "队伍交谈";
    case 6: return "好友交谈";
    case 8: return "天外飞仙";
    default: return "";
  }
}

std::string Tqe_GameSet::SettingsFileName(int32_t characterId) { return Format10("prlfile\\gn3", characterId, ".prl"); }

fs::path Tqe_GameSet::SideFile(const std::string& name, bool inPrlfile) const {
  if (!inPrlfile) return fs::current_path() / name;
  auto p = plat::ResolveForWrite(ShareFolder, "prlfile\\" + name);
  return p ? *p : ShareFolder / "prlfile" / name;
}

// ---------------------------------------------------------------- the settings record

std::string Tqe_GameSet::BuildRecord() const {
  std::string r(kRecordBytes, '\0');
  auto put = [&](size_t at, uint8_t v) { r[at] = static_cast<char>(v); };
  put(0, MusicOn);
  put(1, Options[kOptSound]);
  put(2, ChatChannel);
  for (int k = 0; k < 13; ++k) put(3 + k, Options[kChannelWindowOptions[k]]);
  for (size_t at = 16; at <= 52; ++at) put(at, 1);
  for (int k = 0; k < 18; ++k) put(53 + k, Options[60 + k]);
  put(71, Options[78] ^ 1);
  put(72, Options[79]);
  put(73, 1);
  put(74, Options[81]);
  put(75, Options[82]);
  put(76, 0);
  for (int k = 0; k < 3; ++k) put(77 + k, Options[84 + k] ^ 1);
  put(80, 1);
  put(81, 0);
  for (int k = 0; k < 4; ++k) put(82 + k, Options[88 + k]);
  put(86, Options[83]);
  for (size_t at = 87; at <= 102; ++at) put(at, 1);
  for (int k = 0; k < 30; ++k) put(103 + k, Options[29 + k]);
  put(133, static_cast<uint8_t>(CurrentTagPage));
  plat::ByteWriter w;
  for (const auto& page : TagPages)
    for (int16_t c : page) w.I32(c);
  for (uint16_t c : ChatColours) w.U16(c);
  for (uint8_t k = 1; k <= 7; ++k) w.U8(k);
  w.U8(0);
  r.replace(136, w.Size(), w.Str());
  return r;
}

bool Tqe_GameSet::ApplyRecord(const std::string& record) {
  if (record.size() < kRecordBytes) return false;
  plat::ByteReader in(record);
  const auto b = [&](size_t at) { return static_cast<uint8_t>(record[at]); };
  // Values that cannot be applied are found before anything changes.
  const uint8_t page = b(133);
  if (page < 1 || page > kCommandPages) return false;
  std::array<std::array<int16_t, kCommandSlots>, kCommandPages> pages{};
  in.Seek(136);
  for (auto& p : pages)
    for (int16_t& c : p) {
      const int32_t v = in.I32();
      if (v < INT16_MIN || v > INT16_MAX) return false;
      c = static_cast<int16_t>(v);
    }

  SetMusicOn(b(0));
  SetSoundOn(b(1));
  for (int k = 0; k < 13; ++k) {
    Options[kChannelWindowOptions[k]] = b(3 + k);
    Options[1 + k] = b(3 + k);
  }
  for (int k = 0; k < 30; ++k) Options[29 + k] = b(103 + k);
  for (int k = 0; k < 18; ++k) Options[60 + k] = b(53 + k);
  Options[78] = b(71) ^ 1;
  Options[79] = b(72);
  Options[81] = b(74);
  Options[82] = b(75);
  for (int k = 0; k < 3; ++k) Options[84 + k] = b(77 + k) ^ 1;
  Options[87] = b(81);
  for (int k = 0; k < 4; ++k) Options[88 + k] = b(82 + k);
  Options[83] = b(86);
  Options[kOptResume] = ResumeValue().empty() ? 0 : 1;
  CurrentTagPage = page;
  TagPages = pages;
  ChatChannel = b(2);
  if (qe_Commute && qe_Commute->UseAlternateServer) ChatChannel = 0;
  ChatChannelCaption = ChannelCaption(ChatChannel);
  in.Seek(424);
  for (uint16_t& c : ChatColours) c = in.U16();
  if (ChatColours[8] == 0) ChatColours[8] = kColour8Default;
  SendSettings();
  return true;
}

// ---------------------------------------------------------------- load and save

void Tqe_GameSet::LoadFromFile(const fs::path& path) {
  CharacterLoaded = true;
  LoadIgnoreList();
  LoadFriendList();
  std::string bytes;
  if (plat::FileExists(path)) {
    if (plat::ReadWholeFile(path, bytes) && bytes.size() >= kRecordBytes) {
      if (bytes.size() >= kRecordBytes + kFilter1Bytes)
        std::copy_n(bytes.begin() + kRecordBytes, kFilter1Bytes, WorkFilter1.begin());
      if (bytes.size() >= kFileBytes)
        std::copy_n(bytes.begin() + kRecordBytes + kFilter1Bytes, kFilter2Bytes, WorkFilter2.begin());
      if (!ApplyRecord(bytes.substr(0, kRecordBytes))) {
        SetDefaults();
        SendSettings();
      }
      BuildDisabledCodes();
    } else {
      WriteWarningLog("settings file too short, left unchanged: " + path.string());
    }
  } else {
    SetDefaults();
    SendSettings();
  }

  // The mail list.
  const bool havePrl = plat::ResolveExisting(ShareFolder, "prlfile").has_value();
  const std::string bkName = Format10("bk", CharacterId, ".txt");
  std::string text;
  if (havePrl ? ReadFile(plat::ResolveExisting(ShareFolder, "prlfile\\" + bkName), text)
              : plat::ReadWholeFile(fs::current_path() / bkName, text)) {
    MailLines = SplitTextLines(text);
  }
  if (qe_Session) qe_Session->ResumeSwitch = Options[kOptResume];

  std::string notes;
  if (ReadFile(plat::ResolveExisting(ShareFolder, "prlfile\\" + Format10("Die", CharacterId, ".note")), notes))
    DeathNotes = ParseNoteFile(notes);
  if (ReadFile(plat::ResolveExisting(ShareFolder, "prlfile\\" + Format10("Killer", CharacterId, ".note")), notes))
    KillNotes = ParseNoteFile(notes);

  std::string music;
  if (ReadFile(plat::ResolveExisting(ShareFolder, "prlfile\\" + FormatDec("music", CharacterId, ".set")), music) &&
      !music.empty()) {
    plat::ByteReader in(music);
    OwnMusicChosen = in.U8();
    OwnMusicName = in.ShortString(20);
  }
  std::string panel;
  PanelStateLoaded = false;
  if (ReadFile(plat::ResolveExisting(ShareFolder, "prlfile\\" + FormatDec("Menu", CharacterId, ".set")), panel)) {
    PanelStateLoaded = !panel.empty();
    for (size_t k = 0; k < 3 && k < panel.size(); ++k) PanelState[k] = static_cast<uint8_t>(panel[k]);
    if (panel.size() >= 4) {
      const uint8_t v = static_cast<uint8_t>(panel[3]);
      uint8_t cycle = PanelState[3];
      if (v == 0) cycle = 2;
      else if (v == 1 || v == 2) cycle = 0;
      PanelState[3] = static_cast<uint8_t>((cycle + 1) % 3);  // the chat view advances once
    }
  }
  std::string chat;
  ChatLayout.clear();
  if (ReadFile(plat::ResolveExisting(ShareFolder, "prlfile\\" + FormatDec("Chat", CharacterId, ".set")), chat)) {
    if (chat.size() <= kChatLayoutLimit) ChatLayout = chat;
    else WriteWarningLog("chat layout file too long, not taken");
  }
}

bool Tqe_GameSet::SaveToFile(const fs::path& path) {
  plat::DeleteFile(SideFile(Format10("kv", CharacterId, ".btf")));
  plat::DeleteFile(SideFile(Format10("gn1", CharacterId, ".prl")));

  std::string bytes = BuildRecord();
  bytes.append(reinterpret_cast<const char*>(WorkFilter1.data()), WorkFilter1.size());
  bytes.append(reinterpret_cast<const char*>(WorkFilter2.data()), WorkFilter2.size());
  if (!plat::WriteFileAtomic(path, bytes)) {
    WriteErrorLog("cannot save the settings file " + path.string());
    return false;
  }

  const std::string bkName = Format10("bk", CharacterId, ".txt");
  plat::DeleteFile(fs::current_path() / bkName);
  std::string bk;
  for (const auto& line : MailLines) bk += line + "\r\n";
  plat::WriteFileAtomic(SideFile(bkName), bk);  // a failure is ignored

  auto saveNotes = [&](const std::vector<std::string>& list, const char* prefix) {
    const fs::path file = SideFile(Format10(prefix, CharacterId, ".note"));
    plat::DeleteFile(file);
    if (list.empty()) return true;
    const size_t n = std::min(list.size(), kNoteLimit);
    plat::ByteWriter w;
    w.U16(static_cast<uint16_t>(n));
    // A note longer than its 255-byte field is cut before a double-byte character, never inside one.
    for (size_t k = 0; k < n; ++k) w.ShortString(CutNoteText(list[list.size() - 1 - k]), 255);
    return plat::WriteFileAtomic(file, w.Str());
  };
  if (!saveNotes(DeathNotes, "Die") || !saveNotes(KillNotes, "Killer")) return false;

  plat::ByteWriter music;
  music.U8(OwnMusicChosen).ShortString(OwnMusicName, 20);
  if (!plat::WriteFileAtomic(SideFile(FormatDec("music", CharacterId, ".set")), music.Str())) return false;
  std::string panel(reinterpret_cast<const char*>(PanelState.data()), PanelState.size());
  if (!plat::WriteFileAtomic(SideFile(FormatDec("Menu", CharacterId, ".set")), panel)) return false;
  if (ChatLayout.empty()) return true;
  return plat::WriteFileAtomic(SideFile(FormatDec("Chat", CharacterId, ".set")), ChatLayout.substr(0, kChatLayoutLimit));
}

void Tqe_GameSet::SendSettings() {
  if (!qe_MsgSender) return;
  std::string options;
  for (const auto& s : kServerOptions) {
    const bool on = Options[s.option] != 0;
    options.push_back(static_cast<char>(s.server));
    options.push_back(static_cast<char>((on != s.inverted) ? 1 : 2));
  }
  qe_MsgSender->SendOptionSettings(options);
  std::string channels;
  for (int ch = 1; ch <= 13; ++ch) {
    channels.push_back(static_cast<char>(ch));
    channels.push_back(static_cast<char>(ch == 9 ? 2 : (Options[ch] ? 1 : 0)));
  }
  qe_MsgSender->SendChannelSettings(channels);
}

void Tqe_GameSet::SetDefaults() {
  SetMusicOn(0);
  SetSoundOn(0);
  for (int k = 1; k <= 13; ++k) Options[k] = (k == 8 || k == 10) ? 0 : 1;
  for (int k = 16; k <= 28; ++k) Options[k] = (k == 22 || k == 25) ? 0 : 1;
  for (int k = 29; k <= 58; ++k) Options[k] = 1;
  for (int k = 60; k <= 79; ++k) Options[k] = 1;
  Options[64] = Options[65] = Options[69] = Options[78] = 0;
  Options[kOptResume] = 0;
  Options[81] = Options[82] = Options[83] = 1;
  Options[84] = Options[85] = Options[86] = Options[87] = 0;
  Options[88] = 1;
  Options[89] = 0;
  Options[90] = Options[91] = 1;
  for (auto& page : TagPages) page.fill(-1);
  TagPages[0] = kDefaultPage1;
  TagPages[1][0] = 3002;
  TagPages[1][1] = 2000;
  TagPages[1][2] = 2007;
  ChatChannel = 2;
  ChatChannelCaption = ChannelCaption(2);
  ChatColours.fill(0);
  std::copy(kDefaultColours.begin(), kDefaultColours.end(), ChatColours.begin());
}

void Tqe_GameSet::SetMusicOn(uint8_t value) {
  MusicOn = value;
  if (!soundForm) return;
  if ((value != 0) != soundForm->MusicOn()) soundForm->ToggleMusic();
  if (!soundForm->MusicOn()) return;
  static const char* const kTracks[] = {"BAK001", "SCENE1", "sea", "SCENE2"};
  if (MusicKind < 1 || MusicKind > 4) MusicKind = 1;
  PlayMusic(OwnMusicChosen ? std::string_view(OwnMusicName) : std::string_view(kTracks[MusicKind - 1]));
}

void Tqe_GameSet::SetSoundOn(uint8_t value) {
  Options[kOptSound] = value;
  if (soundForm && (value != 0) != soundForm->EffectsOn()) soundForm->ToggleEffects();
}

bool Tqe_GameSet::IsNotStorable(bool withTypes, uint16_t code) const {
  static const uint16_t singles[] = {28019, 28032, 28041, 28062, 35053, 40322, 40781, 40840, 40916, 43086};
  if (std::find(std::begin(singles), std::end(singles), code) != std::end(singles)) return true;
  if ((code >= 38101 && code <= 38105) || (code >= 45018 && code <= 45027) || (code >= 48005 && code <= 48009))
    return true;
  if (code == 40943 && WaistPackHoldsItems && WaistPackHoldsItems()) {
    if (UiHooks().addNotice) UiHooks().addNotice("请先卸下霹雳腰包上的东西", 0);
    return true;
  }
  if (!withTypes) return false;
  const uint16_t index = ItemIndexOfCode(code);
  if (index == 0) return false;
  const uint8_t type = ItemTable[index].Restriction;
  return type == 4 || type == 5 || (type >= 8 && type <= 12);
}

void Tqe_GameSet::CollectBulkItems(std::vector<uint16_t>& list) const {
  const auto& codes = BulkItemCodes();
  for (size_t n = 0; n <= ItemCount && n < ItemTable.size(); ++n) {
    const ItemRecord& r = ItemTable[n];
    if ((r.Restriction == 1 || r.Restriction == 2) && std::binary_search(codes.begin(), codes.end(), r.Code))
      list.push_back(r.Code);
  }
}

void Tqe_GameSet::BuildDisabledCodes() {
  DisabledCodes.clear();
  auto group = [&](const uint8_t* switches, std::initializer_list<uint16_t> codes) {
    size_t k = 0;
    for (uint16_t c : codes) {
      if (switches[k] == 0) DisabledCodes.push_back(c);
      ++k;
    }
  };
  auto run = [&](const uint8_t* switches, uint16_t first, uint16_t last) {
    for (uint32_t c = first; c <= last; ++c)
      if (switches[c - first] == 0) DisabledCodes.push_back(static_cast<uint16_t>(c));
  };
  group(&WorkFilter1[0], {44151, 44152, 44153, 44154, 44155, 44156, 44169});
  group(&WorkFilter1[50], {44001, 44002, 44003, 44004, 44005, 44006, 44007, 44023, 44026, 44022, 44035});
  group(&WorkFilter1[100], {44206, 44207, 44208, 44209, 44210, 44212, 44213, 44214, 44215, 44216, 44217, 44223,
                            44224, 44225, 44230});
  run(&WorkFilter1[115], 55701, 55717);
  run(&WorkFilter1[150], 44051, 44067);
  group(&WorkFilter1[167], {58249, 28197, 28198, 40937, 40938, 40939});
  run(&WorkFilter2[0], 61724, 61744);
  run(&WorkFilter2[100], 61745, 61765);
  run(&WorkFilter2[200], 59601, 59607);
  run(&WorkFilter2[207], 59634, 59640);
  run(&WorkFilter2[214], 59667, 59673);
  run(&WorkFilter2[300], 59501, 59507);
}

// ---------------------------------------------------------------- side lists

namespace {

// Finds a side-list file by name: under the share folder's "prlfile" when it has one, else in the working
// folder.
auto SideListFinder(const fs::path& share) {
  const bool havePrl = plat::ResolveExisting(share, "prlfile").has_value();
  return [share, havePrl](const std::string& name) -> std::optional<fs::path> {
    if (havePrl) return plat::ResolveExisting(share, "prlfile\\" + name);
    const fs::path p = fs::current_path() / name;
    return plat::FileExists(p) ? std::optional<fs::path>(p) : std::nullopt;
  };
}

}  // namespace

void Tqe_GameSet::LoadIgnoreList() {
  const auto find = SideListFinder(ShareFolder);
  std::string bytes;
  if (auto stp = find(Format10("kv", CharacterId, ".stp"))) {
    if (!plat::ReadWholeFile(*stp, bytes)) return;
    for (auto& id : ParseIgnoreFile(bytes)) IgnoreIds.push_back(std::move(id));
    return;
  }
  if (auto txt = find(Format10("kv", CharacterId, ".txt")); txt && plat::ReadWholeFile(*txt, bytes))
    for (auto& id : ParseIgnoreText(bytes)) IgnoreIds.push_back(std::move(id));
}

void Tqe_GameSet::LoadFriendList() {
  const auto find = SideListFinder(ShareFolder);
  std::string bytes;
  if (auto frd = find(Format11("kv", CharacterId, ".frd"))) {
    if (plat::ReadWholeFile(*frd, bytes)) AddFriendsFromFile(bytes);
    return;
  }
  if (auto txt = find(Format11("kv", CharacterId, ".txt")); txt && plat::ReadWholeFile(*txt, bytes))
    AddFriendsFromText(bytes);
}

// Note list files: u16 count, then 256-byte short strings, newest first; the count is bounded by the size.
std::vector<std::string> Tqe_GameSet::ParseNoteFile(const std::string& bytes) {
  plat::ByteReader in(bytes);
  size_t count = in.U16();
  count = std::min(count, in.Remaining() / 256);
  std::vector<std::string> stored;
  for (size_t i = 0; i < count; ++i) stored.push_back(in.ShortString(255));
  return {stored.rbegin(), stored.rend()};
}

std::vector<std::string> Tqe_GameSet::ParseIgnoreFile(const std::string& bytes) {
  std::vector<std::string> ids;
  for (const auto& e : ParseIgnoreListFile(bytes)) ids.push_back(std::to_string(e.Id));
  return ids;
}

std::vector<std::string> Tqe_GameSet::ParseIgnoreText(const std::string& text) {
  std::vector<std::string> ids;
  for (const auto& line : SplitTextLines(text)) {
    const size_t star = line.find('*');
    if (!line.empty() && star != std::string::npos) ids.push_back(line.substr(0, star));
  }
  return ids;
}

// No player list exists yet here, so every name is of no known player: none is dropped for its id.
void Tqe_GameSet::AddFriendsFromFile(const std::string& bytes) {
  for (const auto& e : ParseFriendListFile(bytes)) {
    FriendTags.push_back(e.Mark);
    FriendNames.push_back(qe_Session ? qe_Session->ConvertName(e.Name) : e.Name);
    FriendValues.push_back(std::to_string(e.Id));
  }
}

void Tqe_GameSet::AddFriendsFromText(const std::string& text) {
  for (const auto& e : ParseFriendListText(text)) {
    FriendTags.push_back(e.Mark);
    FriendNames.push_back(e.Name);
    FriendValues.push_back(std::to_string(e.Id));
  }
}
