// Screenshots: the screenshot key saves the picture last shown as an 800x600 24-bit BMP file, with the date
// and time and the server written on it, and writes its companion record (SOV_PhCamera): a 9,472-byte file
// of the same name with the extension ".psf" that lists who and what was on the screen, where, when and on
// which server. The record's numbers are stored masked and its texts reversed.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/surface.h"
#include "ui/qe_inputhooks.h"

// ---- the record

inline constexpr int kScreenshotEntrySize = 37;
inline constexpr int kScreenshotEntryCount = 256;
inline constexpr int kScreenshotRecordSize = kScreenshotEntrySize * kScreenshotEntryCount;  // 9,472
inline constexpr int kScreenshotMaxPersons = 250;

// The masking constants of the record format (obfuscation of the file, not security). Each masked
// integer is stored as (value + offset) XOR mask; r is the record's salt (0..29).
struct TScreenshotMasks {
  static constexpr uint32_t kSaltOffset = 0x1B3, kSaltMask = 0x5A3C96E1;  // entry 0, A
  static constexpr uint32_t kKindOffset = 0x2C7, kKindMask = 0x3E19A4D2;  // entry 0, B
  static constexpr uint32_t kIdOffset = 0x10F, kIdMask = 0x6D2B79F5;      // map number and ids (+ r * r)
  static constexpr uint32_t kXOffset = 0x097, kXMask = 0x1F3D5B79;        // x (+ r)
  static constexpr uint32_t kYOffset = 0x0E3, kYMask = 0x2545F491;        // y (+ r)
  static uint32_t Mask(int32_t value, uint32_t offset, uint32_t mask) {
    return (static_cast<uint32_t>(value) + offset) ^ mask;
  }
  static int32_t Unmask(uint32_t stored, uint32_t offset, uint32_t mask) {
    return static_cast<int32_t>((stored ^ mask) - offset);
  }
};

struct TScreenshotEntry {
  uint32_t a = 0, b = 0, c = 0;  // as stored
  std::string name;              // as stored (reversed), at most 24 bytes
};

// One entry's 37 bytes.
void PackScreenshotEntry(const TScreenshotEntry& e, uint8_t* out);
// Reads the entries of a record file (tests and tools); nothing when the size is not 9,472.
std::optional<std::vector<TScreenshotEntry>> ReadScreenshotRecord(const std::string& bytes);

class SOV_PhCamera {
 public:
  SOV_PhCamera();
  // The salt of the next record (0..29); random unless a test sets a source.
  static std::function<int()> SaltSource;

  // Writes the record for the picture `fileName` (its extension becomes ".psf"), then frees the writer and
  // clears its global when it is the global one. captureKind: 1 normal, 2 in a fight.
  void Write(const std::filesystem::path& fileName, int captureKind, const plat::LocalDateTime& captureTime);
  // The record's bytes (empty when the scene has no person list for this capture kind).
  std::string BuildRecord(int captureKind, const plat::LocalDateTime& captureTime);
  // The men and shown NPCs within +-400 x +-300 pixels of the own man, at most 250.
  std::vector<TPersonInView> ListPeopleInView();
  void Free();
};

extern SOV_PhCamera* qe_PhCamera;

// ---- the picture

// The numbered screenshot file in `folder`: prefix + n + ".bmp" for the first n from 10001 that no file has
// (without regard to letter case); nothing when 99999 is passed.
std::optional<std::filesystem::path> NextScreenshotName(const std::filesystem::path& folder, const std::string& prefix);
// A server label made safe as one folder name: no path separators, drive colons, wildcard or control
// bytes, no "..", never empty. Double-byte GBK characters are kept whole.
std::string SanitiseFolderName(const std::string& label);
// The BMP file of a picture: 24-bit, bottom-up rows, with the client's mark in the low bit of every colour
// byte.
std::string EncodeScreenshotBmp(const plat::Surface& picture);
// The mark pattern: the low bit that colour byte `channel` (0 blue, 1 green, 2 red) of pixel (x, y) carries.
inline uint8_t ScreenshotMarkBit(int x, int y, int channel) { return static_cast<uint8_t>((x + y + channel) & 1); }

// The screenshot key: writes the picture and its record; the path written, or nothing when no name was
// free or the file could not be written.
std::optional<std::filesystem::path> TakeScreenshot();
