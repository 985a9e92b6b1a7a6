#include "world/qe_players.h"

#include "core/qe_notice.h"
#include "platform/bytes.h"
#include "platform/textcase.h"
#include "world/qe_factions.h"
#include "world/qe_manmanager.h"

Tqe_PlayerManager* qe_PlayerManager = nullptr;

Tqe_PlayerListHooks& PlayerListHooks() {
  static Tqe_PlayerListHooks hooks;
  return hooks;
}

std::string CutGbkText(std::string_view text, size_t n) {
  if (text.size() <= n) return std::string(text);
  size_t i = 0;
  while (i < n) {
    const size_t step = plat::IsGbkLeadByte(static_cast<uint8_t>(text[i])) ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  return std::string(text.substr(0, i));
}

std::string Tqe_Player::GetDisplayName() const {
  std::string out = name;
  for (size_t i = 0; i < out.size();) {
    const auto b = static_cast<uint8_t>(out[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (i + 1 < out.size() && b == 0xA1 && static_cast<uint8_t>(out[i + 1]) == 0x40) out[i + 1] = static_cast<char>(0xB7);
    i += 2;
  }
  return out;
}

Tqe_PlayerManager::Tqe_PlayerManager() = default;
Tqe_PlayerManager::~Tqe_PlayerManager() {
  if (qe_PlayerManager == this) qe_PlayerManager = nullptr;
}

int32_t Tqe_PlayerManager::IndexOfId(int32_t characterId) const {
  for (int32_t i = 0; i < top; ++i)
    if (items_[i] && items_[i]->id == characterId) return i;
  return -1;
}

int32_t Tqe_PlayerManager::IndexOfName(std::string_view name) const {
  // Equal after upper-casing the ASCII letters of both (double-byte characters compare exactly).
  const std::string key = plat::GbkUpper(name);
  const size_t n = key.size();
  for (int32_t i = 0; i < top; ++i) {
    const Tqe_Player* p = items_[static_cast<size_t>(i)].get();
    if (!p || p->name.size() != n) continue;
    const char* a = p->name.data();
    size_t k = 0;
    while (k < n) {
      if (plat::IsGbkLeadByte(static_cast<uint8_t>(a[k])) && k + 1 < n) {
        if (a[k] != key[k] || a[k + 1] != key[k + 1]) break;
        k += 2;
      } else {
        if (plat::AsciiUpperByte(a[k]) != key[k]) break;
        ++k;
      }
    }
    if (k >= n) return i;
  }
  return -1;
}

Tqe_Player* Tqe_PlayerManager::GetPlayer(int32_t index) const {
  if (index < 0 || index >= top) return nullptr;
  return items_[index].get();
}

int32_t Tqe_PlayerManager::AddPlayer(int32_t characterId) {
  int32_t slot = -1;
  if (top == count) {
    if (top >= kSlots) return -1;
    slot = top++;
  } else {
    for (int32_t i = 0; i < top; ++i)
      if (!items_[i]) {
        slot = i;
        break;
      }
    if (slot < 0) return -1;
  }
  items_[slot] = std::make_unique<Tqe_Player>();
  items_[slot]->id = characterId;
  ++count;
  return slot;
}

Tqe_Player* Tqe_PlayerManager::Ensure(int32_t characterId) {
  int32_t i = IndexOfId(characterId);
  if (i < 0) i = AddPlayer(characterId);
  return GetPlayer(i);
}

bool Tqe_PlayerManager::ReadPlayer(int32_t index, std::string& body) {
  Tqe_Player* r = GetPlayer(index);
  if (!r) return false;
  plat::ByteReader in(body);
  const uint8_t n = in.U8();
  r->SetName(in.Remaining() >= n ? in.Text(n) : std::string());
  r->SetName(Tqe_ManManager::FilterName(r->name));
  const uint8_t m = in.U8();
  r->SetSecondName(in.Remaining() >= m ? in.Text(m) : std::string());
  r->headLook = in.U8();
  r->bodyLook = in.U8();
  r->sectId = in.U16();
  r->orgId = in.U16();
  r->partyId = in.U16();
  r->SetSectName(Tqe_ManManager::GetFactionName(r->sectId));
  r->SetOrgName(Tqe_ManManager::GetOrgName(r->orgId));
  const size_t used = in.Failed() ? body.size() : in.Pos();
  body.erase(0, used);
  return true;
}

void Tqe_PlayerManager::RemovePlayer(int32_t characterId) {
  const int32_t i = IndexOfId(characterId);
  if (i < 0) return;
  if (NoticeSink()) NoticeSink()->NotifyFriendOnline(characterId, 2);
  --count;
  // Parties point at listed records only: the record may be freed here or later with its man.
  if (qe_PartyManager) qe_PartyManager->ForgetPlayer(items_[i].get());
  // A man on the map keeps pointing at his record: he takes it over.
  if (qe_Mans)
    if (Tqe_Man* m = qe_Mans->GetMan(qe_Mans->IndexOfId(characterId))) m->KeepPlayer(std::move(items_[i]));
  items_[i].reset();
  while (top > 0 && !items_[top - 1]) --top;
}

void Tqe_PlayerManager::ClearOrganisation(int32_t orgId) {
  for (int32_t i = 0; i < top; ++i)
    if (items_[i] && items_[i]->orgId == orgId) items_[i]->orgId = 0;
}

void Tqe_PlayerManager::ReplaceOrganisation(int32_t orgId, uint16_t newId) {
  for (int32_t i = 0; i < top; ++i)
    if (items_[i] && items_[i]->orgId == orgId) items_[i]->orgId = newId;
}

void Tqe_PlayerManager::ClearSect(int32_t characterId, int16_t sectId) {
  auto clear = [](Tqe_Player& p) {
    p.sectId = 0;
    p.sectName.clear();
    p.sectTitle.clear();
  };
  if (characterId != 0) {
    if (Tqe_Player* p = GetPlayer(IndexOfId(characterId))) clear(*p);
  }
  if (sectId != 0)
    for (int32_t i = 0; i < top; ++i)
      if (items_[i] && items_[i]->sectId == static_cast<uint16_t>(sectId)) clear(*items_[i]);
}

void Tqe_PlayerManager::ReadSectTitles(std::string_view body) {
  // A record is 13 bytes: int32 id and a title of at most 8 bytes as a length byte and 8 bytes. A partial
  // record at the end is not read.
  plat::ByteReader in(body);
  in.Skip(2);
  while (!in.Failed() && in.Remaining() >= 13) {
    const int32_t id = in.I32();
    const uint8_t n = in.U8();
    std::string title = in.Text(8);
    title.resize(n < 8 ? n : 8);
    if (Tqe_Player* p = GetPlayer(IndexOfId(id))) p->SetSectTitle(title);
  }
}

void Tqe_PlayerManager::SetMarked(const std::vector<int32_t>& ids) {
  for (int32_t id : ids) {
    if (Tqe_Player* p = GetPlayer(IndexOfId(id))) p->marked = 1;
    if (qe_Mans) qe_Mans->ShowMarker(id);
  }
}

void Tqe_PlayerManager::ClearMarked(const std::vector<int32_t>& ids) {
  for (int32_t id : ids) {
    if (Tqe_Player* p = GetPlayer(IndexOfId(id))) p->marked = 0;
    if (qe_Mans) qe_Mans->ClearMarker(qe_Mans->IndexOfId(id));
  }
}

void Tqe_PlayerManager::ShowMarkerIfMarked(int32_t characterId) {
  const Tqe_Player* p = GetPlayer(IndexOfId(characterId));
  if (p && p->marked && qe_Mans) qe_Mans->ShowMarker(characterId);
}

void Tqe_PlayerManager::ReadPlayerList(const std::string& body, bool online) {
  std::string rest = body;
  while (rest.size() >= 4 + 9) {
    plat::ByteReader in(rest);
    const int32_t id = in.I32();
    rest.erase(0, 4);
    // An id already held (the own record made at entry, a player listed again or coming online once more)
    // has its record read over: a second record would hide the newer one from the lookups and outlive the
    // player's leaving.
    const int32_t held = IndexOfId(id);
    const int32_t slot = held >= 0 ? held : AddPlayer(id);
    if (slot < 0) {
      // A full list: the record is skipped.
      plat::ByteReader skip(rest);
      const uint8_t n = skip.U8();
      skip.Skip(n);
      const uint8_t m = skip.U8();
      skip.Skip(m);
      skip.Skip(8);
      rest.erase(0, skip.Failed() ? rest.size() : skip.Pos());
      continue;
    }
    ReadPlayer(slot, rest);
    if (online && NoticeSink()) NoticeSink()->NotifyFriendOnline(id, 1);
  }
}

bool KnownPlayerName(int32_t id, std::string& name) {
  if (!qe_PlayerManager) return false;
  const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id));
  if (!p) return false;
  name = p->name;
  return true;
}

uint16_t PartyIdOf(const Tqe_Man& man) {
  const Tqe_Player* p = man.GetPlayer();
  return p ? p->partyId : 0;
}
