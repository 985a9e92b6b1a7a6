#include "ui/qe_screenshot.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <set>

#include "foundation/qe_log.h"
#include "foundation/qe_textnum.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "text/qe_charset.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_keycmd.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

SOV_PhCamera* qe_PhCamera = nullptr;
std::function<int()> SOV_PhCamera::SaltSource;

namespace {

std::string Reversed(const std::string& s) { return std::string(s.rbegin(), s.rend()); }

TScreenshotEntry MakeEntry(uint32_t a, uint32_t b, uint32_t c, const std::string& text) {
  TScreenshotEntry e{a, b, c, Reversed(text)};
  if (e.name.size() > 24) e.name.resize(24);
  return e;
}

int NextSalt() {
  if (SOV_PhCamera::SaltSource) return std::clamp(SOV_PhCamera::SaltSource(), 0, 29);
  static std::minstd_rand random(static_cast<uint32_t>(plat::MonotonicMs()) | 1u);
  return static_cast<int>(random() % 30);
}

std::string GbOfEdition(const std::string& name) { return IsSimplifiedMode(false) ? Big5ToGb(name) : name; }

}  // namespace

void PackScreenshotEntry(const TScreenshotEntry& e, uint8_t* out) {
  std::memset(out, 0, kScreenshotEntrySize);
  std::memcpy(out, &e.a, 4);
  std::memcpy(out + 4, &e.b, 4);
  std::memcpy(out + 8, &e.c, 4);
  size_t n = std::min<size_t>(e.name.size(), 24);
  out[12] = static_cast<uint8_t>(n);
  std::memcpy(out + 13, e.name.data(), n);
}

std::optional<std::vector<TScreenshotEntry>> ReadScreenshotRecord(const std::string& bytes) {
  if (bytes.size() != static_cast<size_t>(kScreenshotRecordSize)) return std::nullopt;
  plat::ByteReader r(bytes);
  std::vector<TScreenshotEntry> out;
  for (int i = 0; i < kScreenshotEntryCount; ++i) {
    TScreenshotEntry e;
    e.a = r.U32();
    e.b = r.U32();
    e.c = r.U32();
    e.name = r.ShortString(24);
    out.push_back(std::move(e));
  }
  return out;
}

SOV_PhCamera::SOV_PhCamera() = default;

std::vector<TPersonInView> SOV_PhCamera::ListPeopleInView() {
  Tqe_InputHooks& h = InputHooks();
  const int ox = h.OwnX(), oy = h.OwnY();
  const plat::Rect view{ox - 400, oy - 300, ox + 400, oy + 300};
  const int left = h.ViewLeft(), top = h.ViewTop();
  const int32_t ownId = h.OwnId();
  const int ownMap = h.OwnMap();
  std::vector<TPersonInView> out;
  for (const TManSlot& man : h.Men()) {
    if (out.size() >= kScreenshotMaxPersons) break;
    if (man.id == ownId || man.hidden || man.map != ownMap || !view.Contains(man.x, man.y)) continue;
    out.push_back({man.id, man.x - left, man.y - top, man.name});
  }
  for (const TNpcSlot& npc : h.Npcs()) {
    if (out.size() >= kScreenshotMaxPersons) break;
    if (!npc.shown || !view.Contains(npc.x, npc.y)) continue;
    out.push_back({100000000 + npc.number, npc.x - left, npc.y - top, npc.name});
  }
  return out;
}

std::string SOV_PhCamera::BuildRecord(int captureKind, const plat::LocalDateTime& captureTime) {
  using M = TScreenshotMasks;
  Tqe_InputHooks& h = InputHooks();
  const int sk = h.SceneExists() ? h.SceneKind() : -1;
  const bool fightList = captureKind == 2 && sk == 2;
  const bool viewList = sk == 0 || (sk == 1 && captureKind == 1);
  if (!fightList && !viewList) return {};

  const uint32_t r = static_cast<uint32_t>(NextSalt());
  auto id = [&](int32_t v) { return M::Mask(v, r * r + M::kIdOffset, M::kIdMask); };
  auto px = [&](int32_t v) { return M::Mask(v, r + M::kXOffset, M::kXMask); };
  auto py = [&](int32_t v) { return M::Mask(v, r + M::kYOffset, M::kYMask); };

  std::vector<TScreenshotEntry> entries(kScreenshotEntryCount);
  entries[0] = MakeEntry(M::Mask(static_cast<int32_t>(r), M::kSaltOffset, M::kSaltMask),
                         M::Mask(captureKind, M::kKindOffset, M::kKindMask), IsSimplifiedMode(false) ? 202 : 193,
                         DateTimeToEditionText(captureTime));
  entries[1] = MakeEntry(0, 0, 0, h.ServerAddress());
  entries[2] = MakeEntry(0, 0, 0, GetLocalIp());
  const int ox = h.OwnX(), oy = h.OwnY();
  entries[3] = MakeEntry(id(h.OwnMap()), px(ox + h.SceneOffsetX()), py(oy + h.SceneOffsetY()), h.LastServerTimeText());
  entries[4] = MakeEntry(id(h.OwnId()), px(ox - h.ViewLeft()), py(oy - h.ViewTop()), GbOfEdition(h.OwnName()));

  size_t next = 5;
  if (fightList) {
    for (const TCombatantEntry& e : h.MergedCombatants()) {
      if (!e.inUse || e.leftOut) continue;
      TScreenshotEntry entry = MakeEntry(id(e.id), px(e.column), py(e.row), GbOfEdition(e.name));
      if (e.id == h.OwnId()) {
        entries[4] = entry;
      } else if (next < entries.size()) {
        entries[next++] = entry;
      }
    }
  } else {
    for (const TPersonInView& p : ListPeopleInView()) {
      if (next >= entries.size()) break;
      entries[next++] = MakeEntry(id(p.id), px(p.x), py(p.y), GbOfEdition(p.name));
    }
  }
  std::string out(kScreenshotRecordSize, '\0');
  for (size_t i = 0; i < entries.size(); ++i) {
    PackScreenshotEntry(entries[i], reinterpret_cast<uint8_t*>(out.data()) + i * kScreenshotEntrySize);
  }
  return out;
}

void SOV_PhCamera::Write(const std::filesystem::path& fileName, int captureKind,
                         const plat::LocalDateTime& captureTime) {
  std::string record = BuildRecord(captureKind, captureTime);
  std::filesystem::path target = fileName;
  target.replace_extension(".psf");
  if (!plat::WriteFileAtomic(target, record)) WriteWarningLog("screenshot record not written: " + target.string());
  Free();
}

void SOV_PhCamera::Free() {
  if (qe_PhCamera == this) qe_PhCamera = nullptr;
  delete this;
}

// ---------------------------------------------------------------------------------------------------------
// The picture

std::optional<std::filesystem::path> NextScreenshotName(const std::filesystem::path& folder, const std::string& prefix) {
  auto lower = [](std::string s) {
    for (char& ch : s) {
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return s;
  };
  // The folder is listed once; names match without regard to ASCII letter case.
  std::set<std::string> taken;
  for (const std::string& name : plat::ListFolder(folder)) taken.insert(lower(name));
  for (int n = 10001; n <= 99999; ++n) {
    std::string name = prefix + std::to_string(n) + ".bmp";
    if (!taken.count(lower(name))) return folder / name;
  }
  return std::nullopt;
}

std::string SanitiseFolderName(const std::string& label) {
  std::string out;
  for (size_t i = 0; i < label.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(label[i]);
    if (b >= 0x81 && b <= 0xFE && i + 1 < label.size()) {  // a double-byte character stays whole
      out += label[i];
      out += label[++i];
      continue;
    }
    if (b < 0x20 || b == 0x7F || std::strchr("/\\:*?\"<>|", static_cast<char>(b)) || b >= 0x80) {
      out += '_';
    } else {
      out += static_cast<char>(b);
    }
  }
  size_t pos;
  while ((pos = out.find("..")) != std::string::npos) out.replace(pos, 2, "_");
  if (out.empty() || out == ".") out = "_";
  return out;
}

std::string EncodeScreenshotBmp(const plat::Surface& picture) {
  const int w = picture.Width(), h = picture.Height();
  const uint32_t stride = static_cast<uint32_t>((w * 3 + 3) & ~3);
  const uint32_t imageSize = stride * static_cast<uint32_t>(h);
  plat::ByteWriter out;
  out.U8('B').U8('M').U32(54 + imageSize).U32(0).U32(54);
  out.U32(40).I32(w).I32(h).U16(1).U16(24).U32(0).U32(imageSize).I32(2835).I32(2835).U32(0).U32(0);
  std::string row(stride, '\0');
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      uint16_t c = picture.GetPixel(x, y);
      uint8_t r5 = (c >> 11) & 31, g6 = (c >> 5) & 63, b5 = c & 31;
      uint8_t bgr[3] = {static_cast<uint8_t>((b5 << 3) | (b5 >> 2)), static_cast<uint8_t>((g6 << 2) | (g6 >> 4)),
                        static_cast<uint8_t>((r5 << 3) | (r5 >> 2))};
      for (int ch = 0; ch < 3; ++ch) {
        row[static_cast<size_t>(x) * 3 + ch] =
            static_cast<char>((bgr[ch] & 0xFE) | ScreenshotMarkBit(x, y, ch));
      }
    }
    out.Bytes(row);
  }
  return out.Take();
}

std::optional<std::filesystem::path> TakeScreenshot() {
  Tqe_InputHooks& h = InputHooks();
  const std::filesystem::path programFolder = UiProgramFolder();
  const bool alternate = h.OnAlternateServer();
  const std::string address = h.ServerAddress();

  // 1. the file name
  std::optional<std::filesystem::path> file;
  if (h.FightRunning() && h.FightKind() == 6 && qe_GmAccounts.IsSpectator(h.OwnId())) {
    std::string label = alternate ? "WCG_PKServer" : Tqe_MenuHandler::FindServerAddress(address).value_or("");
    const plat::LocalDateTime now = plat::LocalNow();
    std::string folderName = SanitiseFolderName(std::to_string(now.month) + "-" + std::to_string(now.day) + "-" +
                                                label + "-" + std::to_string(h.FightNumber()));
    std::filesystem::path folder = programFolder / folderName;
    if (!plat::MakeFolders(folder)) {
      WriteWarningLog("screenshot folder not made: " + folder.string());
      return std::nullopt;
    }
    file = NextScreenshotName(folder, folderName + "_");
  } else {
    file = NextScreenshotName(programFolder, "bmp");
  }
  if (!file) return std::nullopt;

  // 2. the picture with the date and the server on it
  plat::Surface picture(800, 600);
  if (const plat::Surface* front = h.FrontSurface()) front->DrawTo(picture.View(), 0, 0, false);
  const plat::LocalDateTime captured = plat::LocalNow();
  UiText().DrawText(picture.View(), 0, 0, 0, true, DateTimeToEditionText(captured), 16, 800, 0, 0x001F, 0);
  UiText().DrawText(picture.View(), 0, 0, 16, true, alternate ? std::string("WCG_PKServer") : address, 16, 800, 0,
                    0x001F, 0);
  // 3. the mark (EncodeScreenshotBmp), 4. the companion record
  if (!qe_PhCamera) {
    qe_PhCamera = new SOV_PhCamera();
    qe_PhCamera->Write(*file, h.FightRunning() ? 2 : 1, captured);
  }
  // 5. the picture
  if (!plat::WriteFileAtomic(*file, EncodeScreenshotBmp(picture))) {
    WriteWarningLog("screenshot not written: " + file->string());
    return std::nullopt;
  }
  return file;
}
