#include "foundation/qe_jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "foundation/qe_file.h"
#include "foundation/qe_log.h"

uint8_t qe_BgrBuffer[kBgrBufferSize];

namespace {

// libjpeg reports errors through error_exit, which must not return: it jumps back to the setjmp of the
// routine that called the library. Warnings (damaged or cut data that the library would patch over) are
// counted and treated as a failed decode by the callers.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void EmitMessage(j_common_ptr cinfo, int level) {
  if (level < 0) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (err->pub.num_warnings == 0) (*cinfo->err->format_message)(cinfo, err->message);
    err->pub.num_warnings++;
  }
}

void OutputMessage(j_common_ptr) {}

void SetUp(jpeg_decompress_struct& cinfo, ErrorManager& err) {
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.emit_message = EmitMessage;
  err.pub.output_message = OutputMessage;
  err.message[0] = 0;
}

// The library may hold at most this much working memory for one picture (progressive pictures keep all
// their coefficients); a header that asks for more fails instead of allocating.
constexpr long kMaxLibraryMemory = 64L * 1024 * 1024;

}  // namespace

bool TIJL_JpgToBmp::OpenEntry(int32_t index, Tqe_MrgFile& mrg) {
  Close();
  int32_t size = mrg.EntrySize(index);
  if (size <= 0) {
    lastError_ = kErrNoEntry;
    data_.clear();
    if (index < 0) WriteWarningLog("JPEG entry missing in " + mrg.FileName());
    return false;
  }
  source_ = mrg.EntryName(index) + " in " + mrg.FileName();
  data_.resize(static_cast<size_t>(size));
  if (mrg.ReadAll(index, data_.data()) != size) {
    lastError_ = kErrNoEntry;
    return false;
  }
  return ReadHeader();
}

bool TIJL_JpgToBmp::OpenBytes(std::span<const uint8_t> bytes, std::string_view source) {
  Close();
  source_ = source;
  data_.assign(bytes.begin(), bytes.end());
  if (data_.empty()) {
    lastError_ = kErrNoEntry;
    return false;
  }
  return ReadHeader();
}

void TIJL_JpgToBmp::Close() {
  open_ = false;
  haveDecoded_ = false;
  if (decoded_.size() > kBgrBufferSize) {
    decoded_.clear();
    decoded_.shrink_to_fit();
  }
  width_ = height_ = channels_ = 0;
}

bool TIJL_JpgToBmp::ReadHeader() {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  SetUp(cinfo, err);
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    lastError_ = kErrHeader;
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data_.data(), static_cast<unsigned long>(data_.size()));
  jpeg_read_header(&cinfo, TRUE);
  const int32_t w = static_cast<int32_t>(cinfo.image_width);
  const int32_t h = static_cast<int32_t>(cinfo.image_height);
  const int32_t c = cinfo.num_components;
  const J_COLOR_SPACE space = cinfo.jpeg_color_space;
  jpeg_destroy_decompress(&cinfo);

  if (c == 4 || space == JCS_CMYK || space == JCS_YCCK || (c != 1 && c != 3)) {
    lastError_ = kErrChannels;
    return false;
  }
  if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > kMaxPixels) {
    lastError_ = kErrTooLarge;
    return false;
  }
  width_ = w;
  height_ = h;
  channels_ = c;
  open_ = true;
  lastError_ = kErrNone;
  return true;
}

plat::Rect TIJL_JpgToBmp::ClippedRegion(const plat::Rect& rect) const {
  if (!open_) return {};
  plat::Rect r = plat::Intersect(rect, plat::Rect{0, 0, width_, height_});
  return r.Empty() ? plat::Rect{} : r;
}

bool TIJL_JpgToBmp::DecodeRect(void* buffer, size_t capacity, const plat::Rect& rect) {
  if (!open_) {
    lastError_ = kErrNotOpen;
    return false;
  }
  const plat::Rect region = ClippedRegion(rect);
  if (region.Empty() || buffer == nullptr) {
    lastError_ = kErrRegion;
    return false;
  }
  const size_t rowBytes = RowBytes(region.Width());
  const size_t fitRows = capacity / rowBytes;
  if (fitRows == 0) {
    lastError_ = kErrBuffer;
    return false;
  }
  if (!DecodeWhole()) {
    lastError_ = kErrData;
    WriteErrorLog("JPEG" + (source_.empty() ? std::string() : " " + source_) + ": " + ErrorText(kErrData) + " " +
                  decodeMessage_);
    Close();
    return false;
  }
  const size_t rows = std::min(fitRows, static_cast<size_t>(region.Height()));
  const size_t pixelBytes = static_cast<size_t>(region.Width()) * 3;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  for (size_t y = 0; y < rows; ++y) {
    const uint8_t* src =
        decoded_.data() + ((static_cast<size_t>(region.top) + y) * width_ + static_cast<size_t>(region.left)) * 3;
    std::memcpy(out + y * rowBytes, src, pixelBytes);
    std::memset(out + y * rowBytes + pixelBytes, 0, rowBytes - pixelBytes);
  }
  lastError_ = kErrNone;
  return true;
}

namespace {

// Decodes the whole picture into out (width x height x 3 bytes, blue, green, red). Only plain values live
// across the library's jump back, so nothing is lost or clobbered by it.
bool DecodeInto(const uint8_t* data, size_t size, uint8_t* out, JDIMENSION width, JDIMENSION height,
                char* message) {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  SetUp(cinfo, err);
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::memcpy(message, err.message, JMSG_LENGTH_MAX);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kMaxLibraryMemory;
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGR;  // one-channel pictures are expanded to three
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_width != width || cinfo.output_height != height || cinfo.output_components != 3) {
    jpeg_abort_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::snprintf(message, JMSG_LENGTH_MAX, "unexpected output size");
    return false;
  }
  while (cinfo.output_scanline < height) {
    JSAMPROW row = out + static_cast<size_t>(cinfo.output_scanline) * width * 3;
    if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
  }
  const bool complete = cinfo.output_scanline >= height && err.pub.num_warnings == 0;
  std::memcpy(message, err.message, JMSG_LENGTH_MAX);
  jpeg_abort_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return complete;
}

}  // namespace

bool TIJL_JpgToBmp::DecodeWhole() {
  if (haveDecoded_) return true;
  const size_t bytes = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3;
  if (decoded_.size() < bytes) decoded_.resize(bytes);
  char message[JMSG_LENGTH_MAX] = {};
  const bool ok = DecodeInto(data_.data(), data_.size(), decoded_.data(), static_cast<JDIMENSION>(width_),
                             static_cast<JDIMENSION>(height_), message);
  decodeMessage_ = message;
  haveDecoded_ = ok;
  return ok;
}

std::string TIJL_JpgToBmp::ErrorText(int32_t code) {
  const char* text;
  switch (code) {
    case kErrNone: text = "No error"; break;
    case kErrNoEntry: text = "JPEG entry missing or empty"; break;
    case kErrHeader: text = "Cannot read the JPEG header"; break;
    case kErrChannels: text = "Unsupported JPEG colour layout"; break;
    case kErrTooLarge: text = "JPEG picture too large"; break;
    case kErrData: text = "Damaged JPEG data"; break;
    case kErrNotOpen: text = "No JPEG picture open"; break;
    case kErrRegion: text = "JPEG region outside the picture"; break;
    case kErrBuffer: text = "JPEG region does not fit the buffer"; break;
    default: text = "Unknown JPEG error"; break;
  }
  return std::string(text) + "(" + std::to_string(code) + ")";
}

void TIJL_JpgToBmp::BitmapToRgb565(const uint8_t* bits, int32_t width, int32_t height, int32_t stride,
                                   uint16_t* pixels) {
  if (pixels == nullptr || bits == nullptr) return;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = bits + static_cast<ptrdiff_t>(y) * stride;
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t b = row[3 * x], g = row[3 * x + 1], r = row[3 * x + 2];
      *pixels++ = static_cast<uint16_t>((b >> 3) | ((g >> 2) << 5) | ((r >> 3) << 11));
    }
  }
}
