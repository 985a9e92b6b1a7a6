// The data behind the sect windows that are still to be drawn: the feature values a founding starts from,
// the fifteen sect notes and the changes to send back, and the rules help's pages ("dat\Simulate.dat").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// ---- sect features: ten points and the template's values; outside 1..12 ten points and zero values
struct TSectFeatures {
  uint8_t Points = 0;
  std::array<int16_t, 10> Values{};
};
TSectFeatures SectFeatureStart(uint8_t tmpl);
// 191/20: u8 remaining points, ten i16 values; a shorter body ends the handler with the range error.
TSectFeatures ReadSectFeatures(const std::string& body);
// The family names in the values' order.
const char* SectFamilyName(int family);  // 0..9

// ---- sect notes: 15 records of 117 bytes (a length byte and 116 bytes: a 16-byte title, the content)
struct TSectNotes {
  static constexpr size_t kRecordBytes = 117, kBlockBytes = 15 * kRecordBytes;
  std::string Stored;  // the block as received (kBlockBytes, missing bytes 0)
  std::array<std::string, 15> Titles, Contents;
  void Load(const std::string& body);
  // The record text of note k (0..14) as it would be sent: title padded to 16 bytes + content; "" for a
  // free slot.
  std::string RecordText(int k) const;
  // 0xA1 25's body: (k, length, text) for each changed note; a deleted note goes as (k, 0).
  std::string ChangedNotes() const;
};

// ---- the rules help's pages
struct TSimulatePage {
  std::string Question;
  std::array<std::string, 5> Answers;
  std::array<uint8_t, 5> Next{};
  std::string Example;
};
// The pages of "dat\Simulate.dat": min(count, (size - 4) div 1799) pages; a malformed file gives none.
std::vector<TSimulatePage> ReadSimulatePages(const std::string& bytes);
// The top y of answer 1..5 of a page (y of an absent answer: the next present one's start).
std::array<int, 5> SimulateAnswerTops(const TSimulatePage& page);
// The lines of 54 bytes a question or answer takes.
int SimulateLines(const std::string& text);
// The file of the given pages (each text cut to 255 bytes).
std::string WriteSimulatePages(const std::vector<TSimulatePage>& pages);
// A page's example cut at its first three bytes 0x40 into four parts (the last takes the rest), with the
// top y of each part in the pop-up.
struct TSimulateExample {
  std::array<std::string, 4> Parts;
  std::array<int, 4> Tops{};
};
TSimulateExample SplitSimulateExample(const std::string& text);
