#include "net/qe_prize.h"

#include <algorithm>

#include "net/qe_netcommon.h"

std::vector<PrizeEntry> ExchangePrizes;
std::vector<TBix_Bracket> MallBrackets;
std::vector<TBix_Bulletin> MallBulletins;

namespace {

// The text cut to at most n bytes without splitting a double-byte character.
std::string CutText(std::string text, size_t n) {
  if (text.size() <= n) return text;
  size_t i = 0;
  while (i < n) {
    size_t step = static_cast<uint8_t>(text[i]) >= 0x81 ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  text.resize(i);
  return text;
}

size_t Remaining(const TNetCommon_Read& in) {
  return in.AtEnd() ? 0 : in.Body().size() - static_cast<size_t>(in.Position());
}

// A count read from the body, held to what the rest of the body can hold at minBytes per element.
size_t ClampedCount(TNetCommon_Read& in, size_t count, size_t minBytes) {
  return std::min(count, Remaining(in) / minBytes);
}

}  // namespace

void TRole_SyncInfo::Reset() {
  PrizeListReceived = false;
  CatalogueReceived = false;
}

void TRole_SyncInfo::BuildPrizeListRequest(std::string& out) {
  qe_NetWriter.Clear();
  qe_NetWriter.WriteCodeByte(kRequestKind);
  qe_NetWriter.WriteByte(6);
  qe_NetWriter.WriteByte(1);
  out = qe_NetWriter.GetText();
}

void TRole_SyncInfo::BuildMallRequest(std::string& out) {
  qe_NetWriter.Clear();
  qe_NetWriter.WriteCodeByte(kRequestKind);
  qe_NetWriter.WriteByte(6);
  qe_NetWriter.WriteByte(2);
  out = qe_NetWriter.GetText();
}

void TRole_SyncInfo::ParsePrizeList(std::string_view body) {
  if (body.empty()) return;
  TNetCommon_Read in;
  in.Attach(body, 0);
  size_t count = ClampedCount(in, in.ReadWord(), 4);
  ExchangePrizes.assign(count, PrizeEntry{});
  for (auto& p : ExchangePrizes) {
    p.Code = in.ReadWord();
    p.Cost = in.ReadWord();
  }
  PrizeListReceived = true;
}

void TRole_SyncInfo::ParseMallCatalogue(std::string_view body) {
  if (body.empty()) return;
  TNetCommon_Read in;
  in.Attach(body, 0);
  MallBrackets.assign(in.ReadByte(), TBix_Bracket{});
  for (auto& bracket : MallBrackets) {
    bracket.Name = CutText(in.ReadString(), TBix_Bracket::kNameBytes);
    // A series takes at least 4 bytes (an empty name and a goods count), a goods entry 4.
    bracket.Series.assign(ClampedCount(in, in.ReadWord(), 4), TBix_Series{});
    for (auto& series : bracket.Series) {
      series.Name = CutText(in.ReadString(), TBix_Series::kNameBytes);
      series.Goods.assign(ClampedCount(in, in.ReadWord(), 4), MallGoods{});
      for (auto& goods : series.Goods) {
        goods.Code = in.ReadWord();
        goods.Price = in.ReadWord();
      }
    }
  }
  CatalogueReceived = true;
}
