// The server lists of the shared list window: the bounty list (115), the GMs online (121), the mentors
// (144) and the sect's members and trainees (185, kinds 46 and 47). Bodies are runs of records; a record
// cut short at the end gives a short name and zeros.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/qe_fieldfmt.h"
#include "core/qe_msgbody.h"
#include "features/lists/qe_listframe.h"
#include "platform/textcase.h"
#include "windows/charwin/qe_choices.h"
#include "world/qe_players.h"

namespace lists {
namespace {

constexpr TFrame kNamesFrame{290, 85, 260, 350, "add010"};

void NamesFrame(TVor_Form& w, const std::string& title, int caption2Left, int lineLeft, bool hover) {
  Frame(w, kNamesFrame, title, 0x07FF, true, 0xFFFF, lineLeft);
  Caption2(w, "姓名", 0xFFE0, caption2Left);
  w.HoverHighlight = hover;
}

// A name with a length byte in front; the name is cut at the body's end.
std::string ShortName(TMsgBody& in) {
  const size_t n = in.U8();
  return in.Text(std::min(n, in.Remaining()));
}

// The online players by name for a long list: one pass over the players instead of a scan of them per
// listed name. Names match as the player list's own look-up does (ASCII letters without regard to case,
// double-byte characters exactly); of two equal names the lower slot wins. The folded names lie end to end
// in one buffer, found through an open-addressed table of their slots, so that the list of thousands of
// players takes a few allocations, not one per name.
class TOnlineNames {
 public:
  TOnlineNames() {
    if (!qe_PlayerManager) return;
    const int32_t top = std::max(0, qe_PlayerManager->top);
    size_t capacity = 16;
    while (capacity < 2 * static_cast<size_t>(top)) capacity <<= 1;
    entries_.assign(capacity, TEntry{});
    folded_.reserve(static_cast<size_t>(top) * 12);
    for (int32_t i = 0; i < top; ++i) {
      const Tqe_Player* p = qe_PlayerManager->GetPlayer(i);
      if (!p || p->name.empty()) continue;
      const uint32_t at = static_cast<uint32_t>(folded_.size());
      Fold(p->name, folded_);
      const std::string_view key(folded_.data() + at, folded_.size() - at);
      TEntry& e = entries_[Slot(key)];
      if (e.Player) {
        folded_.resize(at);  // an equal name in a lower slot wins
        continue;
      }
      e = TEntry{p, Hash(key), at, static_cast<uint32_t>(key.size())};
    }
  }
  const Tqe_Player* Find(const std::string& name) const {
    if (name.empty() || entries_.empty()) return nullptr;
    std::string key;
    Fold(name, key);
    return entries_[Slot(key)].Player;
  }

 private:
  struct TEntry {
    const Tqe_Player* Player = nullptr;
    uint32_t Hash = 0, At = 0, Length = 0;
  };
  // The name with its ASCII letters raised, as plat::GbkUpper gives it, appended to out.
  static void Fold(const std::string& name, std::string& out) {
    const size_t from = out.size();
    out += name;
    for (size_t i = from; i < out.size(); ++i) {
      if (plat::IsGbkLeadByte(static_cast<uint8_t>(out[i]))) ++i;  // the trail byte is not a letter
      else out[i] = plat::AsciiUpperByte(out[i]);
    }
  }
  static uint32_t Hash(std::string_view key) { return static_cast<uint32_t>(std::hash<std::string_view>{}(key)); }
  // The entry holding the key, or the empty one where it would go (the table is never more than half full).
  size_t Slot(std::string_view key) const {
    const uint32_t h = Hash(key);
    const size_t mask = entries_.size() - 1;
    for (size_t k = h & mask;; k = (k + 1) & mask) {
      const TEntry& e = entries_[k];
      if (!e.Player || (e.Hash == h && std::string_view(folded_.data() + e.At, e.Length) == key)) return k;
    }
  }

  std::string folded_;
  std::vector<TEntry> entries_;
};

void TalkToNamed(TVor_Form& w, int row) { TalkToListedPlayer(w, row, false); }
void TalkToLineHead(TVor_Form& w, int row) { TalkToListedPlayer(w, row, true); }

void FillBounties(TVor_Form& w, const std::string& data) {
  NamesFrame(w, "悬赏名单", 48, 10, false);
  Caption3(w, "累积悬赏金额", 0xFFE0, 128, w.FootnoteY);
  TMsgBody in(data);
  while (!in.AtEnd()) {
    const std::string name = ShortName(in);
    const uint32_t amount = in.U32();
    w.AddLine(FieldLeft(name, 16) + "  " + FieldRight(std::to_string(amount), 9));
  }
  w.Open(2);
}

void FillGms(TVor_Form& w, const std::string& data) {
  NamesFrame(w, "GM上线人员", 64, 26, false);
  TMsgBody in(data);
  const TOnlineNames online;
  while (!in.AtEnd()) {
    const std::string name = ShortName(in);
    const Tqe_Player* p = online.Find(name);
    if (p && p->id >= 100 && p->id <= 300) w.AddLine(name);
  }
  w.Open(2);
}

void FillMentors(TVor_Form& w, const std::string& data) {
  NamesFrame(w, "观看新手导师名单", 64, 26, true);
  TMsgBody in(data);
  while (!in.AtEnd()) w.AddLine(ShortName(in));
  OnChoose<TalkToNamed>(w);
  w.Open(2);
}

void FillSectMembers(TVor_Form& w, int kind, const std::string& data) {
  const bool trainees = kind == 47;
  Frame(w, {150, 50, 570, 449, "lote06"}, trainees ? "门派见习生名单" : "门派成员名单", 0x0841, true, 0xFFFF, 30);
  w.TitleY = 24;
  Caption2(w, "姓名            师承师父            位阶封号", 0xFFE0, 64);
  w.SubtitleY = 55;
  TMsgBody in(data);
  while (!in.AtEnd()) {
    const int32_t id = in.I32();
    const std::string master = ShortName(in);
    const bool formal = in.U8() != 0;
    if (!qe_PlayerManager) continue;
    const int32_t i = qe_PlayerManager->IndexOfId(id);
    const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
    if (!p || (trainees && formal)) continue;
    std::string line = FieldLeft(p->GetName(), 20) + FieldLeft(master, 20) + p->GetSectTitle();
    if (!trainees && !formal) line += "(见习生)";
    w.AddLine(line);
    if (trainees) w.RowValues.push_back(id);
  }
  if (trainees) {
    w.CloseOnChoose = false;
    OnChoose<AskExpelTrainee>(w);
  } else {
    OnChoose<TalkToLineHead>(w);
  }
  w.Open(2);
}

}  // namespace

bool FillServerList(TVor_Form& w, int family, int kind, const std::string& data) {
  switch (family) {
    case 115: FillBounties(w, data); return true;
    case 121: FillGms(w, data); return true;
    case 144: FillMentors(w, data); return true;
    case 185:
      if (kind != 46 && kind != 47) return false;
      FillSectMembers(w, kind, data);
      return true;
    default: return false;
  }
}

}  // namespace lists
