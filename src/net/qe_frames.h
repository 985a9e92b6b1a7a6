// The wire units: the stream payload (a 16-bit length and that many scrambled bytes) and the frame inside
// it. Pure byte functions shared by the connection object and the test peer.
//
// A frame the client sends: a header string, its length (one byte while the frame fits in 255 bytes and
// the message in 250, else two bytes), the message with its kind byte substituted. A frame the server
// sends: 8E 63, total length u8, kind, body; or FB 93, total length u16, kind, body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/qe_protocol.h"

inline constexpr uint8_t kShortFrameMagic0 = 0x8E;
inline constexpr uint8_t kShortFrameMagic1 = 0x63;
inline constexpr uint8_t kLongFrameMagic0 = 0xFB;
inline constexpr uint8_t kLongFrameMagic1 = 0x93;
// A payload's length field is 16 bits, so no frame may be longer.
inline constexpr size_t kMaxFrameBytes = 0xFFFF;

// The seven scramble variants; mode outside 0..6 leaves the bytes as they are.
void ScrambleEncode(int mode, std::string& bytes);
void ScrambleDecode(int mode, std::string& bytes);
void ScrambleEncode(int mode, uint8_t* data, size_t size);
void ScrambleDecode(int mode, uint8_t* data, size_t size);

// Header, length and message with the kind substituted, at the keys' header position. Empty when the frame
// would be longer than kMaxFrameBytes.
std::string BuildClientFrame(std::string_view message, const TProtocolKeys& keys);
// Scrambles the frame in the mode and puts the 16-bit length in front.
std::string EncodeWirePayload(std::string_view frame, int mode);
// The same, appended to out.
void AppendWirePayload(std::string& out, std::string_view frame, int mode);
