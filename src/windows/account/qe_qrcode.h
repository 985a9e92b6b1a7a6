// Payment QR codes: the QR front-end over libqrencode (a text to a symbol, a symbol to a 24-bit BMP file or
// straight to an RGB565 picture in memory) and the manager that builds the player's two payment addresses
// (Alipay and WeChat) and their pictures for the payment window.
//
// The manager works in memory only: no file name is built from the typed account, nothing is written or
// deleted. An encoding failure leaves no picture.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/qe_cachepic.h"
#include "foundation/qe_consts.h"  // LevelBand: the server group of a game-server number

// A QR symbol: its width in modules and one byte per module (bit 0 set: dark), rows from the top.
struct TQrSymbol {
  int Width = 0;
  std::vector<uint8_t> Modules;
};

// The front-end's settings, one set for the whole program (kept between calls).
struct TQrEncoderSettings {
  int Version = 0;
  int ModuleSize = 3;
  int Margin = -1;
  int EightBit = 0;
  int Structured = 0;
  int Micro = 0;
  int Level = 0;  // L
  int CaseSensitive = 1;
  uint32_t Foreground = 0;         // 24-bit, red in the low byte
  uint32_t Background = 0xFFFFFF;
  int Abort = 0;
};
TQrEncoderSettings& QrEncoderSettings();

// Raised when nothing could be encoded or written.
class EQrError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Limits of the front-end: a module size and a margin outside them are refused (a picture side stays
// within what the picture store takes).
inline constexpr int kQrMaxModuleSize = 16;
inline constexpr int kQrMaxMargin = 16;

// Encodes the text (length bytes; 8-bit data with the settings' 8-bit flag) with the current settings.
// EQrError when nothing is encoded.
std::vector<TQrSymbol> EncodeQrSymbols(const std::string& text);
TQrSymbol EncodeQrSymbol(const std::string& text);
// The side in pixels of a symbol's picture with the current settings.
int QrPictureSide(const TQrSymbol& symbol);
// The symbol as a 24-bit top-down pixel array (B, G, R per pixel, no row padding).
std::vector<uint8_t> RenderQrPixels24(const TQrSymbol& symbol);
// The symbol as a 24-bit BMP file under the given name. EQrError when it cannot be written.
void WriteQrBitmap(const TQrSymbol& symbol, const std::string& fileName);
// Stores the settings and writes one BMP (or, with the structured flag, one per symbol: "base-01.bmp"...).
void MakeQrBitmap(const std::string& text, const std::string& fileName, int margin, int moduleSize, int eightBit,
                  int spare, int structured, int level, int raw, uint32_t foreground, uint32_t background);
// Stores the settings and makes the picture in memory: the picture-store stream of the symbol in RGB565.
QrPictureStream MakeQrPicture(const std::string& text, int margin, int moduleSize, int eightBit, int level, int raw,
                              uint32_t foreground, uint32_t background);
// A 24-bit top-down pixel array in RGB565, as the picture store's stream.
QrPictureStream PixelsToQrPicture(const std::vector<uint8_t>& bgr, int width, int height);

class TQRcodeManager {
 public:
  TQRcodeManager() = default;
  ~TQRcodeManager();
  TQRcodeManager(const TQRcodeManager&) = delete;
  TQRcodeManager& operator=(const TQRcodeManager&) = delete;

  int32_t Margin = 2;
  int32_t ModuleSize = 4;
  int32_t EightBit = 0;
  int32_t Spare = 1;
  int32_t Structured = 0;
  int32_t Level = 0;
  int32_t Raw = 0;
  uint32_t Background = 0xFFFFFF;
  uint8_t Loaded = 0;
  std::string User;
  std::string AlipayAddress, WeChatAddress;
  std::unique_ptr<QrPictureStream> AlipayPicture, WeChatPicture;
  int32_t AlipayWidth = 0, AlipayHeight = 0, AlipayPictureIndex = 0;
  int32_t WeChatWidth = 0, WeChatHeight = 0, WeChatPictureIndex = 0;

  // The two addresses from the account and the game-server number; 0 (nothing) outside the game stage.
  int BuildAddresses();
  // Makes the two pictures in memory (a channel whose encoding fails keeps none); 0 outside the game stage.
  int WriteBitmaps();
  // Hands the pictures to the picture store; returns the loaded flag (unchanged while a picture is missing).
  int LoadPictures();
  // Frees both pictures (at exit).
  void DeleteFiles();
  // The picture index of a channel (2 Alipay, 4 WeChat), 0 while none.
  int32_t PictureIndexOf(int channel) const;
  // The role data arrived: with switches, rebuild the addresses and the pictures.
  void RoleDataArrived(uint16_t switches);

  // The address of a channel's page for a server number and a user (empty for server group 4).
  static std::string PaymentAddress(int channel, int32_t server, const std::string& user);

 private:
  std::unique_ptr<QrPictureStream> pendingAlipay_, pendingWeChat_;
  void Detach();
};

extern TQRcodeManager* QRcodeManager;

