// The quiz banks' file format and the two masks of this system: the per-bank byte that the bank files' texts
// are XORed with, and the masking of the right answer's position that the server applies to the code bytes
// of its quiz messages. Both are obfuscation, not security: they keep the answers from being read off the
// files and the wire at a glance. The client, the sample-data maker and the test server share them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TQuizRecord {
  std::string Question;               // at most 100 bytes
  std::array<std::string, 4> Answers;  // at most 30 bytes each; answer 1 is the right one as stored
};

constexpr size_t kQuizRecordBytes = 225;
// The bank files by kind 1..7 (empty outside).
const char* QuizBankFile(int kind);
uint8_t QuizBankKey(int kind);
// Descrambles (or scrambles: the same XOR) the text bytes of a field.
void DescrambleQuizText(std::string& text, uint8_t key);
// Reads a bank file's records, descrambled: the count is bounded by the bytes present; texts are cut to their
// widths on character boundaries. Malformed files give the records that could be read.
std::vector<TQuizRecord> ReadQuizBank(const std::string& file, uint8_t key);
// Writes records the way ReadQuizBank reads them (the sample-data maker).
std::string WriteQuizBank(const std::vector<TQuizRecord>& records, uint8_t key);
// The position 1..4 of the right answer a code byte 1..10 stands for, given the sum of the own character's
// values (QuizMaskSum); 0 for a code outside 1..10. MaskQuizPosition is the server's side: a code 1..10.
int UnmaskQuizPosition(int code, uint32_t sum);
int MaskQuizPosition(int position, uint32_t sum, int variant);
// The sum the mask uses: the bytes of the own character id.
uint32_t QuizMaskSum(int32_t ownId);
