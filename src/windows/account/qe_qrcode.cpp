#include "windows/account/qe_qrcode.h"

#include <qrencode.h>

#include <cstdio>

#include "foundation/qe_textnum.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/system.h"
#include "role/qe_role.h"
#include "ui/qe_shellwin.h"
#include "core/qe_session.h"
#include "windows/account/qe_topupforms.h"
#include "text/qe_chinesetype.h"

TQRcodeManager* QRcodeManager = nullptr;

TQrEncoderSettings& QrEncoderSettings() {
  static TQrEncoderSettings settings;
  return settings;
}

// ---------------------------------------------------------------------------------------------------------
// Front-end

namespace {

struct QrCodeFree {
  void operator()(QRcode* c) const { QRcode_free(c); }
};
struct QrListFree {
  void operator()(QRcode_List* l) const { QRcode_List_free(l); }
};

TQrSymbol ToSymbol(const QRcode* code) {
  TQrSymbol s;
  s.Width = code->width;
  s.Modules.assign(code->data, code->data + static_cast<size_t>(code->width) * code->width);
  return s;
}

void CheckSettings(const TQrEncoderSettings& s) {
  if (s.ModuleSize < 1 || s.ModuleSize > kQrMaxModuleSize) throw EQrError("QR module size out of range");
  if (s.Margin < 0 || s.Margin > kQrMaxMargin) throw EQrError("QR margin out of range");
  if (s.Level < QR_ECLEVEL_L || s.Level > QR_ECLEVEL_H) throw EQrError("QR level out of range");
}

}  // namespace

std::vector<TQrSymbol> EncodeQrSymbols(const std::string& text) {
  const TQrEncoderSettings& st = QrEncoderSettings();
  if (st.Level < QR_ECLEVEL_L || st.Level > QR_ECLEVEL_H) throw EQrError("QR level out of range");
  const auto level = static_cast<QRecLevel>(st.Level);
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  const int size = static_cast<int>(text.size());
  std::vector<TQrSymbol> out;
  if (text.empty()) throw EQrError("nothing to encode");
  if (st.Structured) {
    // Structured append needs a version of its own (at least 1).
    const int version = st.Version < 1 ? 1 : st.Version;
    std::unique_ptr<QRcode_List, QrListFree> list(
        st.EightBit ? QRcode_encodeDataStructured(size, data, version, level)
                    : QRcode_encodeStringStructured(text.c_str(), version, level, QR_MODE_8, st.CaseSensitive));
    for (QRcode_List* e = list.get(); e; e = e->next)
      if (e->code) out.push_back(ToSymbol(e->code));
  } else {
    std::unique_ptr<QRcode, QrCodeFree> code;
    if (st.Micro)
      code.reset(st.EightBit ? QRcode_encodeDataMQR(size, data, st.Version, level)
                             : QRcode_encodeStringMQR(text.c_str(), st.Version, level, QR_MODE_8, st.CaseSensitive));
    else
      code.reset(st.EightBit ? QRcode_encodeData(size, data, st.Version, level)
                             : QRcode_encodeString(text.c_str(), st.Version, level, QR_MODE_8, st.CaseSensitive));
    if (code) out.push_back(ToSymbol(code.get()));
  }
  if (out.empty()) throw EQrError("nothing encoded");
  return out;
}

TQrSymbol EncodeQrSymbol(const std::string& text) { return EncodeQrSymbols(text).front(); }

int QrPictureSide(const TQrSymbol& symbol) {
  const TQrEncoderSettings& s = QrEncoderSettings();
  return (symbol.Width + 2 * s.Margin) * s.ModuleSize;
}

std::vector<uint8_t> RenderQrPixels24(const TQrSymbol& symbol) {
  const TQrEncoderSettings& s = QrEncoderSettings();
  CheckSettings(s);
  const int w = symbol.Width;
  if (w <= 0 || symbol.Modules.size() != static_cast<size_t>(w) * w) throw EQrError("bad QR symbol");
  const int side = QrPictureSide(symbol);
  const size_t rowBytes = static_cast<size_t>(side) * 3;
  std::vector<uint8_t> px(rowBytes * side);
  const auto put = [](uint8_t* p, uint32_t rgb) {
    p[0] = static_cast<uint8_t>(rgb >> 16);  // blue
    p[1] = static_cast<uint8_t>(rgb >> 8);   // green
    p[2] = static_cast<uint8_t>(rgb);        // red
  };
  // The first row in the background, copied to every row.
  for (int x = 0; x < side; ++x) put(&px[static_cast<size_t>(x) * 3], s.Background);
  for (int y = 1; y < side; ++y) std::copy_n(px.begin(), rowBytes, px.begin() + static_cast<ptrdiff_t>(rowBytes * y));
  for (int i = 0; i < w; ++i) {
    const size_t y0 = static_cast<size_t>(i + s.Margin) * s.ModuleSize;
    uint8_t* row = &px[y0 * rowBytes];
    int x = s.Margin * s.ModuleSize;
    for (int j = 0; j < w; ++j) {
      if (symbol.Modules[static_cast<size_t>(i) * w + j] & 1)
        for (int k = 0; k < s.ModuleSize; ++k) put(row + static_cast<size_t>(x + k) * 3, s.Foreground);
      x += s.ModuleSize;
    }
    for (int k = 1; k < s.ModuleSize; ++k) std::copy_n(row, rowBytes, row + rowBytes * k);
  }
  return px;
}

void WriteQrBitmap(const TQrSymbol& symbol, const std::string& fileName) {
  const std::vector<uint8_t> px = RenderQrPixels24(symbol);
  const int side = QrPictureSide(symbol);
  const size_t rowBytes = static_cast<size_t>(side) * 3;
  const size_t padded = (rowBytes + 3) & ~size_t{3};
  plat::ByteWriter out;
  const uint32_t imageBytes = static_cast<uint32_t>(padded * side);
  out.U8('B').U8('M').U32(54 + imageBytes).U32(0).U32(54);
  out.U32(40).U32(static_cast<uint32_t>(side)).U32(static_cast<uint32_t>(side)).U16(1).U16(24).U32(0);
  out.U32(imageBytes).U32(2835).U32(2835).U32(0).U32(0);
  const std::string pad(padded - rowBytes, '\0');
  for (int y = side - 1; y >= 0; --y) {  // bottom-up
    out.Bytes(std::string_view(reinterpret_cast<const char*>(&px[rowBytes * y]), rowBytes));
    out.Bytes(pad);
  }
  if (!plat::WriteFileAtomic(fileName, out.Str())) throw EQrError("cannot write " + fileName);
}

namespace {
void StoreSettings(int margin, int moduleSize, int eightBit, int structured, int level, uint32_t foreground,
                   uint32_t background) {
  TQrEncoderSettings& s = QrEncoderSettings();
  s.Version = 1;
  s.ModuleSize = moduleSize;
  s.Margin = margin;
  s.EightBit = eightBit;
  s.Structured = structured;
  s.Level = level;
  s.Foreground = foreground;
  s.Background = background;
  s.Abort = 0;
}
}  // namespace

void MakeQrBitmap(const std::string& text, const std::string& fileName, int margin, int moduleSize, int eightBit,
                  int /*spare*/, int structured, int level, int raw, uint32_t foreground, uint32_t background) {
  const std::string data = raw ? text : plat::GbkToUtf8(text);
  StoreSettings(margin, moduleSize, eightBit, structured, level, foreground, background);
  CheckSettings(QrEncoderSettings());
  const std::vector<TQrSymbol> symbols = EncodeQrSymbols(data);
  if (!structured) return WriteQrBitmap(symbols.front(), fileName);
  std::string base = fileName, ext;
  if (fileName.size() >= 4 && UpperCaseText(fileName.substr(fileName.size() - 4)) == ".BMP") {
    base = fileName.substr(0, fileName.size() - 4);
    ext = ".bmp";
  }
  for (size_t k = 0; k < symbols.size(); ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "-%.2d", static_cast<int>(k + 1));
    WriteQrBitmap(symbols[k], base + name + ext);
  }
}

QrPictureStream PixelsToQrPicture(const std::vector<uint8_t>& bgr, int width, int height) {
  plat::ByteWriter out;
  out.U32(static_cast<uint32_t>(width)).U32(static_cast<uint32_t>(height));
  out.U32(static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 2);
  for (size_t i = 0; i + 2 < bgr.size() + 0 && i / 3 < static_cast<size_t>(width) * height; i += 3) {
    const uint16_t c = static_cast<uint16_t>((bgr[i] >> 3) | ((bgr[i + 1] >> 2) << 5) | ((bgr[i + 2] >> 3) << 11));
    out.U16(c);
  }
  QrPictureStream stream;
  stream.Data = out.Str();
  stream.Position = 0;
  return stream;
}

QrPictureStream MakeQrPicture(const std::string& text, int margin, int moduleSize, int eightBit, int level, int raw,
                              uint32_t foreground, uint32_t background) {
  const std::string data = raw ? text : plat::GbkToUtf8(text);
  StoreSettings(margin, moduleSize, eightBit, 0, level, foreground, background);
  CheckSettings(QrEncoderSettings());
  const TQrSymbol symbol = EncodeQrSymbol(data);
  const int side = QrPictureSide(symbol);
  return PixelsToQrPicture(RenderQrPixels24(symbol), side, side);
}

// ---------------------------------------------------------------------------------------------------------
// Manager

TQRcodeManager::~TQRcodeManager() { DeleteFiles(); }

std::string TQRcodeManager::PaymentAddress(int channel, int32_t server, const std::string& user) {
  const char* path = nullptr;
  const bool ali = channel == 2;
  switch (LevelBand(server)) {
    case 1: path = ali ? "/RdPay/index/index/gsid/%d/user/%s" : "/RdPay/Index/windex/gsid/%d/user/%s"; break;
    case 3: path = ali ? "/Kwpay/index/index/gsid/%d/user/%s" : "/Kwpay/Index/windex/gsid/%d/user/%s"; break;
    case 4: return {};
    default: path = ali ? "/Pay/index/index/gsid/%d/user/%s" : "/Pay/Index/windex/gsid/%d/user/%s"; break;
  }
  // The page reads the account as UTF-8.
  const std::string encoded = PercentEncode(plat::GbkToUtf8(user));
  std::vector<char> buf(std::string(path).size() + encoded.size() + 32);
  std::snprintf(buf.data(), buf.size(), path, static_cast<int>(server), encoded.c_str());
  return TopUpSettings().PayHost + buf.data();
}

namespace {
bool InGameStage() { return qe_Session && qe_Session->Stage == 3; }
}  // namespace

int TQRcodeManager::BuildAddresses() {
  if (!InGameStage()) return 0;
  User = NormaliseAccount(qe_Session->AccountName, LauncherAccount);
  const int32_t server = qe_Role ? qe_Role->stageValue : 0;
  AlipayAddress = PaymentAddress(2, server, User);
  WeChatAddress = PaymentAddress(4, server, User);
  return 1;
}

int TQRcodeManager::WriteBitmaps() {
  if (!InGameStage()) return 0;
  const auto make = [this](std::string address, std::unique_ptr<QrPictureStream>& out) {
    out.reset();
    for (size_t p; (p = address.find("\r\n")) != std::string::npos;) address.erase(p, 2);
    try {
      out = std::make_unique<QrPictureStream>(
          MakeQrPicture(address, Margin, ModuleSize, EightBit, Level, Raw, 0, Background));
    } catch (const std::exception&) {
      out.reset();  // this channel keeps no picture; the other is still made
    }
  };
  make(AlipayAddress, pendingAlipay_);
  make(WeChatAddress, pendingWeChat_);
  // A channel that could not be encoded keeps no picture of an earlier address.
  if (!pendingAlipay_ && AlipayPicture) {
    if (qe_QrPictureStreams[0] == AlipayPicture.get()) qe_QrPictureStreams[0] = nullptr;
    if (qe_CachePicDB) qe_CachePicDB->ForgetPicture(qe_CachePicDB->QrPicture1Index());
    AlipayPicture.reset();
  }
  if (!pendingWeChat_ && WeChatPicture) {
    if (qe_QrPictureStreams[1] == WeChatPicture.get()) qe_QrPictureStreams[1] = nullptr;
    if (qe_CachePicDB) qe_CachePicDB->ForgetPicture(qe_CachePicDB->QrPicture2Index());
    WeChatPicture.reset();
  }
  return 1;
}

void TQRcodeManager::Detach() {
  if (qe_QrPictureStreams[0] == AlipayPicture.get()) qe_QrPictureStreams[0] = nullptr;
  if (qe_QrPictureStreams[1] == WeChatPicture.get()) qe_QrPictureStreams[1] = nullptr;
  // The store may still hold the old pixels: they go with their streams.
  if (qe_CachePicDB) {
    qe_CachePicDB->ForgetPicture(qe_CachePicDB->QrPicture1Index());
    qe_CachePicDB->ForgetPicture(qe_CachePicDB->QrPicture2Index());
  }
}

int TQRcodeManager::LoadPictures() {
  if (!pendingAlipay_ || !pendingWeChat_) return Loaded;
  Detach();
  AlipayPicture = std::move(pendingAlipay_);
  WeChatPicture = std::move(pendingWeChat_);
  plat::ByteReader a(AlipayPicture->Data), w(WeChatPicture->Data);
  AlipayWidth = static_cast<int32_t>(a.U32());
  AlipayHeight = static_cast<int32_t>(a.U32());
  WeChatWidth = static_cast<int32_t>(w.U32());
  WeChatHeight = static_cast<int32_t>(w.U32());
  qe_QrPictureStreams[0] = AlipayPicture.get();
  qe_QrPictureStreams[1] = WeChatPicture.get();
  AlipayPictureIndex = qe_CachePicDB ? qe_CachePicDB->QrPicture1Index() : 0;
  WeChatPictureIndex = qe_CachePicDB ? qe_CachePicDB->QrPicture2Index() : 0;
  Loaded = 1;
  return 1;
}

void TQRcodeManager::DeleteFiles() {
  Detach();
  AlipayPicture.reset();
  WeChatPicture.reset();
  pendingAlipay_.reset();
  pendingWeChat_.reset();
  AlipayPictureIndex = WeChatPictureIndex = 0;
  Loaded = 0;
}

int32_t TQRcodeManager::PictureIndexOf(int channel) const {
  if (channel == 2) return AlipayPicture ? AlipayPictureIndex : 0;
  if (channel == 4) return WeChatPicture ? WeChatPictureIndex : 0;
  return 0;
}

void TQRcodeManager::RoleDataArrived(uint16_t switches) {
  if (switches == 0) return;
  BuildAddresses();
  if (WriteBitmaps() == 1) LoadPictures();
}
