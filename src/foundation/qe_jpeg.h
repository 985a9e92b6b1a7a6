// JPEG entries of the archives (backgrounds, ground layers, big item pictures, full-screen pages), decoded
// with libjpeg-turbo: an entry is read whole, its header once, and then any rectangle of the picture is
// decoded into rows of blue, green, red bytes, each row padded to a multiple of 4 bytes. Callers convert
// the rows with Tqe_PlainPic::FromBgr24.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"

class Tqe_MrgFile;

// The buffer into which the big item pictures and the full-screen pages are decoded (shared by the item
// picture store and the UI picture store).
constexpr size_t kBgrBufferSize = 1443604;
extern uint8_t qe_BgrBuffer[kBgrBufferSize];

class TIJL_JpgToBmp {
 public:
  // The largest picture accepted (pixels); larger headers are refused as damaged.
  static constexpr int64_t kMaxPixels = 4096 * 4096;
  // Error codes of this decoder (ErrorText gives their texts).
  enum : int32_t {
    kErrNone = 0,
    kErrNoEntry = -1,       // the entry is missing or empty
    kErrHeader = -2,        // the header cannot be read
    kErrChannels = -3,      // four-channel (CMYK, YCCK) or otherwise unusable colour layout
    kErrTooLarge = -4,      // the picture is larger than kMaxPixels
    kErrData = -5,          // the picture data is damaged or ends early
    kErrNotOpen = -6,       // no picture is open
    kErrRegion = -7,        // the region is empty or lies outside the picture
    kErrBuffer = -8,        // the region does not fit the caller's buffer
  };

  TIJL_JpgToBmp() = default;
  ~TIJL_JpgToBmp() = default;

  // Releases an open picture, reads entry index of mrg whole and reads its header. True when open. The
  // error log names a damaged picture by its entry and archive.
  bool OpenEntry(int32_t index, Tqe_MrgFile& mrg);
  // The same from bytes in memory; source (a file name) names them in the error log.
  bool OpenBytes(std::span<const uint8_t> bytes, std::string_view source = {});
  void Close();

  // Decodes the region (left, top, right, bottom; right and bottom exclusive) into buffer: Height rows top
  // to bottom, each Width pixels of blue, green, red (one-channel pictures are expanded to three) followed
  // by pad bytes up to a multiple of 4. The region is clipped to the picture; rows that would not fit the
  // buffer's capacity are not decoded. False when nothing is open or the data is damaged: then nothing of
  // the buffer is to be used (a damaged picture is also released and one error-log line is written).
  bool DecodeRect(void* buffer, size_t capacity, const plat::Rect& rect);
  // The region a DecodeRect call with this rectangle writes (clipped to the picture), and its row length.
  plat::Rect ClippedRegion(const plat::Rect& rect) const;
  static size_t RowBytes(int32_t width) { return (static_cast<size_t>(width) * 3 + 3) & ~size_t{3}; }

  // The text of an error code, followed directly by "(", the code in decimal and ")".
  static std::string ErrorText(int32_t code);

  // Converts a 24-bit bitmap (rows of blue, green, red bytes, stride bytes apart, top row first) into
  // width x height RGB565 pixels written one after the other from pixels on. Nothing when pixels is null.
  static void BitmapToRgb565(const uint8_t* bits, int32_t width, int32_t height, int32_t stride,
                             uint16_t* pixels);

  bool IsOpen() const { return open_; }
  int32_t ImageWidth() const { return width_; }
  int32_t ImageHeight() const { return height_; }
  int32_t Channels() const { return channels_; }  // from the header: 1 or 3
  int32_t LastError() const { return lastError_; }

 private:
  bool ReadHeader();
  // Decodes the whole picture once into decoded_ (blue, green, red, rows without gaps); later regions of
  // the same picture are copied from it, so every region equals the same rectangle of a full decode.
  bool DecodeWhole();

  std::vector<uint8_t> data_;     // the whole compressed entry
  // The decoded picture, made by the first region decoded (its first width x height x 3 bytes, while
  // haveDecoded_). The storage stays for the next picture (a sequence of frames decodes one after another
  // without giving memory back); Close gives back storage larger than a full-screen page.
  std::vector<uint8_t> decoded_;
  bool haveDecoded_ = false;
  std::string decodeMessage_;     // the library's text of the last failed decode
  std::string source_;            // the entry and archive, or the file, the picture was read from
  bool open_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t channels_ = 0;
  int32_t lastError_ = kErrNone;
};
