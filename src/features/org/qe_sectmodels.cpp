#include "features/org/qe_sectmodels.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "foundation/qe_log.h"
#include "platform/bytes.h"
#include "world/qe_players.h"

namespace {

constexpr int16_t kTemplates[12][10] = {
    {-50, -50, 0, 0, 0, 0, 0, -30, -30, -30},         {-50, -50, 0, 0, 0, -30, -30, 0, 0, 0},
    {-50, -50, 0, 0, 0, -30, -30, 0, -30, -30},       {-50, -50, -30, 0, 0, -30, -30, 0, -30, -30},
    {-50, -50, -30, 0, 0, -30, -30, -30, -30, -30},   {-30, -50, -30, 0, 0, 0, -30, -30, 0, -30},
    {-50, 20, -30, -30, -30, -30, -30, -30, -30, -30}, {-50, -50, 0, -30, 0, -30, -30, -30, -30, -30},
    {20, -50, -30, -30, -30, -30, -30, -30, -30, -30}, {-50, -50, 0, -30, 0, -30, 0, -30, 0, -30},
    {-50, -50, 0, 0, 0, -30, -30, -30, 0, -30},       {-50, -50, 0, 0, 0, 0, 0, 0, 0, 0}};

std::string TrimBlanks(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\0')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\0')) --e;
  return s.substr(b, e - b);
}

constexpr size_t kPageBytes = 1799;

}  // namespace

TSectFeatures SectFeatureStart(uint8_t tmpl) {
  TSectFeatures f;
  f.Points = 10;
  if (tmpl >= 1 && tmpl <= 12) std::copy(std::begin(kTemplates[tmpl - 1]), std::end(kTemplates[tmpl - 1]), f.Values.begin());
  return f;
}

TSectFeatures ReadSectFeatures(const std::string& body) {
  TMsgBody in(body);
  TSectFeatures f;
  f.Points = in.U8();
  for (auto& v : f.Values) v = in.I16();
  return f;
}

const char* SectFamilyName(int family) {
  static const char* const kNames[10] = {"毒", "医", "刀", "剑", "拳掌", "鞭", "棍", "刺术", "暗器", "枪"};
  return family >= 0 && family < 10 ? kNames[family] : "";
}

void TSectNotes::Load(const std::string& body) {
  Stored = body.substr(0, kBlockBytes);
  Stored.resize(kBlockBytes, '\0');
  plat::ByteReader in(Stored);
  for (size_t k = 0; k < 15; ++k) {
    const std::string text = in.ShortString(kRecordBytes - 1);
    const std::string title = TrimBlanks(text.substr(0, std::min<size_t>(16, text.size())));
    if (body.empty() || title.empty()) {
      Titles[k] = "新记事";
      Contents[k].clear();
      continue;
    }
    Titles[k] = title;
    Contents[k] = text.size() > 16 ? text.substr(16) : std::string();
  }
}

std::string TSectNotes::RecordText(int k) const {
  const size_t i = static_cast<size_t>(k);
  if (Titles[i] == "新记事") return {};
  std::string title = CutGbkText(Titles[i], 16);
  title.resize(16, ' ');
  return title + CutGbkText(Contents[i], 100);
}

std::string TSectNotes::ChangedNotes() const {
  plat::ByteWriter w;
  plat::ByteReader in(Stored);
  for (int k = 0; k < 15; ++k) {
    std::string stored = in.ShortString(kRecordBytes - 1);
    if (TrimBlanks(stored.substr(0, std::min<size_t>(16, stored.size()))).empty()) stored.clear();
    const std::string now = RecordText(k);
    if (now == stored) continue;
    // A note deleted by the leader goes back empty, so that the server forgets it too.
    w.U8(static_cast<uint8_t>(k + 1)).U8(static_cast<uint8_t>(now.size())).Bytes(now);
  }
  return w.Take();
}

std::vector<TSimulatePage> ReadSimulatePages(const std::string& bytes) {
  std::vector<TSimulatePage> pages;
  plat::ByteReader in(bytes);
  const int32_t count = in.I32();
  if (in.Failed() || count <= 0) {
    if (!bytes.empty()) WriteWarningLog("Simulate.dat: no page count, the help has no pages");
    return pages;
  }
  const size_t fit = in.Remaining() / kPageBytes;
  const size_t n = std::min(static_cast<size_t>(count), fit);
  if (n < static_cast<size_t>(count)) WriteWarningLog("Simulate.dat: fewer pages than its count, the rest ignored");
  for (size_t p = 0; p < n; ++p) {
    in.Seek(4 + p * kPageBytes + 1);
    TSimulatePage page;
    page.Question = in.ShortString(255);
    for (auto& a : page.Answers) a = in.ShortString(255);
    for (auto& next : page.Next) next = in.U8();
    in.Skip(1);
    page.Example = in.ShortString(255);
    pages.push_back(std::move(page));
  }
  return pages;
}

int SimulateLines(const std::string& text) { return static_cast<int>((text.size() + 53) / 54); }

std::array<int, 5> SimulateAnswerTops(const TSimulatePage& page) {
  std::array<int, 5> tops{};
  int y = 50 + 20 * SimulateLines(page.Question);
  for (size_t i = 0; i < 5; ++i) {
    tops[i] = y;
    y += 20 * SimulateLines(page.Answers[i]);
  }
  return tops;
}

std::string WriteSimulatePages(const std::vector<TSimulatePage>& pages) {
  plat::ByteWriter w;
  w.I32(static_cast<int32_t>(pages.size()));
  for (const TSimulatePage& page : pages) {
    w.U8(0).ShortString(page.Question, 255);
    for (const auto& a : page.Answers) w.ShortString(a, 255);
    for (uint8_t next : page.Next) w.U8(next);
    w.U8(0).ShortString(page.Example, 255);
  }
  return w.Take();
}

TSimulateExample SplitSimulateExample(const std::string& text) {
  TSimulateExample ex;
  size_t from = 0;
  for (size_t part = 0; part < 3; ++part) {
    const size_t at = text.find('\x40', from);
    if (at == std::string::npos) break;
    ex.Parts[part] = text.substr(from, at - from);
    from = at + 1;
  }
  // Fewer than three separators: the parts found so far stay first, the rest goes to the last part.
  ex.Parts[3] = text.substr(from);
  int y = 15;
  for (size_t part = 0; part < 4; ++part) {
    ex.Tops[part] = y;
    const size_t n = ex.Parts[part].size();
    y += 20 * static_cast<int>((n > 6 ? n - 6 : 0) / 22 + (n % 22 != 0 ? 1 : 0));
  }
  return ex;
}
