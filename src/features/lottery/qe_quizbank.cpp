#include "features/lottery/qe_quizbank.h"

#include <algorithm>

#include "platform/bytes.h"
#include "world/qe_players.h"

namespace {
// The masks' constants: one key per bank and one offset per code.
constexpr uint8_t kKeys[7] = {0x5A, 0x3C, 0x71, 0x2E, 0x69, 0x47, 0x18};
constexpr uint8_t kCodeOffsets[10] = {3, 1, 2, 0, 1, 3, 0, 2, 2, 1};

std::string ReadField(plat::ByteReader& in, size_t width, uint8_t key) {
  const size_t n = std::min<size_t>(in.U8(), width);
  std::string text;
  for (size_t i = 0; i < width; ++i) {
    const auto c = static_cast<char>(in.U8());
    if (i < n) text += c;
  }
  DescrambleQuizText(text, key);
  return CutGbkText(text, width);
}

void WriteField(plat::ByteWriter& out, std::string text, size_t width, uint8_t key) {
  text = CutGbkText(text, width);
  out.U8(static_cast<uint8_t>(text.size()));
  DescrambleQuizText(text, key);
  text.resize(width, '\0');
  for (char c : text) out.U8(static_cast<uint8_t>(c));
}
}  // namespace

const char* QuizBankFile(int kind) {
  static const char* const kFiles[7] = {"dat\\stitch.dat", "dat\\lightQAs.dat", "dat\\PumpkinQA.dat", "dat\\HappyYear.dat",
                                        "dat\\LoverQA.dat", "dat\\MedFall.dat", "dat\\Quoba.dat"};
  return kind >= 1 && kind <= 7 ? kFiles[kind - 1] : "";
}

uint8_t QuizBankKey(int kind) { return kind >= 1 && kind <= 7 ? kKeys[kind - 1] : 0; }

void DescrambleQuizText(std::string& text, uint8_t key) {
  for (char& c : text) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
}

std::vector<TQuizRecord> ReadQuizBank(const std::string& file, uint8_t key) {
  std::vector<TQuizRecord> records;
  if (file.size() < 4) return records;
  plat::ByteReader in(file);
  const uint32_t count = std::min<uint32_t>(in.U32(), static_cast<uint32_t>((file.size() - 4) / kQuizRecordBytes));
  records.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    TQuizRecord r;
    r.Question = ReadField(in, 100, key);
    for (auto& a : r.Answers) a = ReadField(in, 30, key);
    records.push_back(std::move(r));
  }
  return records;
}

std::string WriteQuizBank(const std::vector<TQuizRecord>& records, uint8_t key) {
  plat::ByteWriter out;
  out.U32(static_cast<uint32_t>(records.size()));
  for (const TQuizRecord& r : records) {
    WriteField(out, r.Question, 100, key);
    for (const auto& a : r.Answers) WriteField(out, a, 30, key);
  }
  return out.Take();
}

int UnmaskQuizPosition(int code, uint32_t sum) {
  if (code < 1 || code > 10) return 0;
  return static_cast<int>((static_cast<uint32_t>(code) + kCodeOffsets[code - 1] + sum) % 4) + 1;
}

int MaskQuizPosition(int position, uint32_t sum, int variant) {
  for (int k = 0; k < 10; ++k) {
    const int code = (variant + k) % 10 + 1;
    if (UnmaskQuizPosition(code, sum) == position) return code;
  }
  return 1;
}

uint32_t QuizMaskSum(int32_t ownId) {
  const auto v = static_cast<uint32_t>(ownId);
  return (v & 0xFF) + ((v >> 8) & 0xFF) + ((v >> 16) & 0xFF) + (v >> 24);
}
