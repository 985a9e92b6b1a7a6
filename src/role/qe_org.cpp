#include "role/qe_org.h"

#include <algorithm>
#include <cctype>

#include "core/qe_msgbody.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/textcase.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "map/qe_scenestate.h"
#include "core/qe_notice.h"
#include "role/qe_rolerecords.h"
#include "text/qe_charset.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_uiservices.h"

Tqe_OrgManager* qe_OrgManager = nullptr;
std::function<void(int, std::function<void(bool, const std::string&)>)> Tqe_OrgManager::OpenRankEditorHook;

namespace {

void OrgNotice(const std::string& text) { GameNotice(text, 0); }

void Send(const std::string& message) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(message);
}

std::string Request(uint8_t kind) { return std::string(1, static_cast<char>(kind)); }

std::string WithId(uint8_t kind, int32_t id) {
  plat::ByteWriter w;
  w.U8(kind).I32(id);
  return w.Take();
}

int32_t OwnId() { return qe_Role ? qe_Role->ownId : 0; }
uint16_t OwnOrgId() { return qe_Role ? qe_Role->GetOrganizationId() : 0; }

Tqe_Player* PlayerByName(const std::string& name) {
  if (!qe_PlayerManager) return nullptr;
  return qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfName(name));
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string TrimOrgName(std::string_view text) {
  // Full-width spaces count as blanks only at a character start.
  size_t b = 0, e = text.size();
  for (;;) {
    if (b < e && IsBlank(text[b])) {
      ++b;
    } else if (b + 1 < e && text.substr(b, 2) == "　") {
      b += 2;
    } else {
      break;
    }
  }
  for (;;) {
    if (e > b && IsBlank(text[e - 1])) {
      --e;
    } else if (e >= b + 2 && text.substr(e - 2, 2) == "　") {
      // The pair must be a whole character: count the characters from b.
      size_t k = b;
      while (k < e - 2) k += plat::IsGbkLeadByte(static_cast<uint8_t>(text[k])) && k + 1 < e ? 2 : 1;
      if (k != e - 2) break;
      e -= 2;
    } else {
      break;
    }
  }
  return std::string(text.substr(b, e - b));
}

bool SplitRankEditorText(const std::string& text, int& length, std::string& name, std::string& rest) {
  const size_t sep = text.find("@#@");
  if (sep == std::string::npos || sep == 0 || sep > 6) return false;
  int64_t n = 0;
  for (size_t i = 0; i < sep; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    n = n * 10 + (text[i] - '0');
  }
  const size_t start = sep + 3;
  if (static_cast<size_t>(n) > text.size() - start) return false;
  length = static_cast<int>(n);
  name = text.substr(start, static_cast<size_t>(n));
  rest = text.substr(start + static_cast<size_t>(n));
  return true;
}

namespace {
// The name and the rest of a confirmed rank editor's text; false (with a warning line for a malformed text,
// with the notice for an empty name) when there is nothing to send.
bool ReadRankEditorText(bool ok, const std::string& text, int& length, std::string& name, std::string& rest) {
  if (!ok) return false;
  if (!SplitRankEditorText(text, length, name, rest)) {
    WriteWarningLog("rank editor text malformed");
    return false;
  }
  if (length == 0) {
    OrgNotice("姓名不能空白");
    return false;
  }
  return true;
}
}  // namespace

// ---------------------------------------------------------------- records

int32_t Tqe_Organization::RankOfPlace(int place) {
  if (place == 0) return 1;
  if (place <= 2) return 2;
  if (place <= 6) return 3;
  return 4;
}

bool Tqe_Organization::Read(std::string& body) {
  plat::ByteReader r(body);
  for (int i = 0; i < kMembers; ++i) {
    members[static_cast<size_t>(i)].characterId = r.I32();
    members[static_cast<size_t>(i)].rank = RankOfPlace(i);
  }
  const size_t n = r.U8();
  std::string text = n <= r.Remaining() ? r.Text(n) : r.Text(r.Remaining());
  const bool whole = !r.Failed() && text.size() == n;
  name = CutGbkText(text, kNameBytes);
  body.erase(0, std::min(body.size(), r.Pos()));
  return whole;
}

int32_t Tqe_Organization::GetMemberRank(int32_t characterId) const {
  for (const TMember& m : members)
    if (m.characterId == characterId) return m.rank;
  return -1;
}

// ---------------------------------------------------------------- the list

Tqe_OrgManager::Tqe_OrgManager() {
  static const char* const kPictures[9] = {"god004",  "god003",  "god002",  "god005", "god001",
                                           "xztg001", "xztd001", "xztw001", "god006"};
  for (size_t i = 0; i < pictures.size(); ++i) pictures[i] = UiPictures().IndexOfPicture(kPictures[i]);
}

Tqe_OrgManager::~Tqe_OrgManager() {
  if (qe_OrgManager == this) qe_OrgManager = nullptr;
}

Tqe_Organization* Tqe_OrgManager::Get(int32_t index) const {
  if (index < 0 || index >= top) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

int32_t Tqe_OrgManager::IndexOfId(int16_t orgId) const {
  for (int32_t i = 0; i < top; ++i)
    if (items_[static_cast<size_t>(i)] && items_[static_cast<size_t>(i)]->id == orgId) return i;
  return -1;
}

Tqe_Organization* Tqe_OrgManager::Find(int16_t orgId) const { return Get(IndexOfId(orgId)); }

int32_t Tqe_OrgManager::AddOrganization(int16_t orgId) {
  int32_t slot = 0;
  while (slot < top && items_[static_cast<size_t>(slot)]) ++slot;
  if (slot >= kSlots) return -1;
  items_[static_cast<size_t>(slot)] = std::make_unique<Tqe_Organization>();
  items_[static_cast<size_t>(slot)]->id = orgId;
  if (slot == top) ++top;
  ++count;
  return slot;
}

void Tqe_OrgManager::RemoveOrganization(int16_t orgId) {
  const int32_t i = IndexOfId(orgId);
  if (i < 0) return;
  items_[static_cast<size_t>(i)].reset();
  --count;
  while (top > 0 && !items_[static_cast<size_t>(top - 1)]) --top;
}

void Tqe_OrgManager::ReadList(std::string_view body) {
  std::string rest(body);
  while (rest.size() >= 2) {
    const int16_t id = static_cast<int16_t>(static_cast<uint8_t>(rest[0]) | (static_cast<uint8_t>(rest[1]) << 8));
    rest.erase(0, 2);
    // A known organisation is refilled in place rather than listed twice.
    int32_t slot = IndexOfId(id);
    if (slot < 0) slot = AddOrganization(id);
    if (slot < 0) {
      WriteWarningLog("organisation list full; the rest is dropped");
      return;
    }
    Tqe_Organization parsed;
    parsed.id = id;
    const bool whole = parsed.Read(rest);
    // The simplified edition shows the one character the server's names carry wrongly as it should be.
    if (IsSimplifiedMode(false)) parsed.name = ReplaceGbkCharacter(parsed.name, "扛", "百");
    *items_[static_cast<size_t>(slot)] = parsed;
    if (!whole) {
      WriteWarningLog("organisation record cut short");
      return;
    }
  }
  if (!rest.empty()) WriteWarningLog("organisation list: stray byte at the end");
}

void Tqe_OrgManager::ReadDissolved(std::string_view body) {
  const int16_t id = TMsgBody(body).I16();
  RemoveOrganization(id);
  if (qe_PlayerManager) qe_PlayerManager->ClearOrganisation(id);
}

void Tqe_OrgManager::ReadBaseTable(std::string_view body) {
  TMsgBody r(body, 1);
  const int n = r.U8();
  for (int i = 1; i <= n && i <= kBases; ++i) baseTable[static_cast<size_t>(i)] = r.I16();
}

int32_t Tqe_OrgManager::GetOwnRank() const {
  const Tqe_Organization* org = Find(static_cast<int16_t>(OwnOrgId()));
  if (!org || OwnOrgId() == 0) return -1;
  for (const auto& m : org->members)
    if (m.characterId == OwnId()) return m.rank;
  return -1;
}

std::string Tqe_OrgManager::NameOf(int16_t orgId) const {
  const Tqe_Organization* org = Find(orgId);
  return org ? org->name : std::string();
}

std::unordered_map<int16_t, std::string> Tqe_OrgManager::NamesById() const {
  std::unordered_map<int16_t, std::string> names;
  for (int32_t i = 0; i < top; ++i)
    if (const Tqe_Organization* org = items_[static_cast<size_t>(i)].get()) names.emplace(org->id, org->name);
  return names;
}

std::string Tqe_OrgManager::OwnOrgName() const { return NameOf(static_cast<int16_t>(OwnOrgId())); }

// ---------------------------------------------------------------- handlers

void Tqe_OrgManager::NominateByName(bool ok, const std::string& name) {
  if (!ok) return;
  const Tqe_Player* p = PlayerByName(name);
  if (!p) return OrgNotice("此人目前不在线上");
  Send(WithId('D', p->id));
}

void Tqe_OrgManager::CreateByName(bool ok, const std::string& name) {
  if (!ok) return;
  if (qe_RoleRecords && qe_RoleRecords->HasDirtyWord(name)) {
    if (qe_MessageForm) qe_MessageForm->ShowText("请输入正确名称");
    return;
  }
  std::string spaced = name;
  for (size_t i = 0; i + 1 < spaced.size();) {
    if (spaced.compare(i, 2, "　") == 0) {
      spaced.replace(i, 2, " ");
      i += 1;
    } else {
      i += plat::IsGbkLeadByte(static_cast<uint8_t>(spaced[i])) ? 2 : 1;
    }
  }
  if (TrimOrgName(spaced).empty()) return OrgNotice("组织名字不能空白");
  if (name.size() >= 17) return OrgNotice("名字不能超过8个字");
  Send(Request('E') + name);
}

void Tqe_OrgManager::HandOverByName(bool ok, const std::string& name) {
  if (!ok) return;
  const Tqe_Player* p = PlayerByName(name);
  if (!p) return OrgNotice("此人目前不在线上");
  if (p->id == OwnId()) return OrgNotice("你已经是帮主了");
  Send(WithId('G', p->id));
}

void Tqe_OrgManager::RecruitByName(bool ok, const std::string& name) {
  if (!ok) return;
  const Tqe_Player* p = PlayerByName(name);
  if (!p) return OrgNotice("此人目前不在线上");
  if (p->orgId != 0) return OrgNotice("此人已被招收");
  OrgNotice("招收讯息已送出");
  Send(WithId('N', p->id));
}

void Tqe_OrgManager::WithdrawMoney(bool ok, int32_t amount) {
  if (!ok) return;
  plat::ByteWriter w;
  w.U8('I').U8(1).I32(amount);
  Send(w.Take());
}

void Tqe_OrgManager::DonateMoney(bool ok, int32_t amount) {
  if (!ok) return;
  plat::ByteWriter w;
  w.U8('I').U8(2).I32(amount);
  Send(w.Take());
}

void Tqe_OrgManager::AnswerInvitation(bool ok, int32_t inviterId) {
  plat::ByteWriter w;
  w.U8('O').U8(ok ? 1 : 0).I32(inviterId);
  Send(w.Take());
}

void Tqe_OrgManager::ChangeRank(bool ok, const std::string& text) {
  int length = 0;
  std::string name, rest;
  if (!ReadRankEditorText(ok, text, length, name, rest)) return;
  const std::string value = TrimOrgName(rest);
  if (value.empty()) return OrgNotice("位阶不能空白");
  if (value.size() != 1 || value[0] < '2' || value[0] > '5') return OrgNotice("请输入2~5数字");
  const uint8_t rank = static_cast<uint8_t>(value[0] - '0');
  const Tqe_Player* p = PlayerByName(name);
  plat::ByteWriter w;
  if (!p) {
    // The name of the offline player is kept in the scene state for the reply.
    if (qe_SceneState) qe_SceneState->OrgTargetName = name;
    w.U8('H').I32(0).U8(rank).Bytes(name);
    return Send(w.Take());
  }
  if (p->id == OwnId()) return OrgNotice("帮主可以让位，位阶不能改变");
  if (p->orgId != OwnOrgId()) return OrgNotice("此人不是帮内人");
  w.U8('H').I32(p->id).U8(rank);
  Send(w.Take());
}

void Tqe_OrgManager::GiveTitle(bool ok, const std::string& text) {
  int length = 0;
  std::string name, rest;
  if (!ReadRankEditorText(ok, text, length, name, rest)) return;
  if (length > 16) return OrgNotice("不可超过八个字");
  if (TrimOrgName(rest).empty()) return OrgNotice("封号不能空白");
  const Tqe_Player* p = PlayerByName(name);
  if (!p) return OrgNotice("此人目前不在线上");
  if (p->orgId != OwnOrgId()) return OrgNotice("此人不是帮内人");
  const Tqe_Organization* org = Find(static_cast<int16_t>(p->orgId));
  if (!org || org->GetMemberRank(p->id) < 0) return OrgNotice("此人位阶太低，不足封号");
  plat::ByteWriter w;
  w.U8('M').I32(p->id).Bytes(rest);
  Send(w.Take());
}

void Tqe_OrgManager::OnRuleCommand(const std::string& command) {
  if (command == "ViewRank") Send(std::string("Q\x02", 2));
}

void Tqe_OrgManager::OnRankViewCommand(const std::string& command) {
  if (command == "ViewRule") {
    if (qe_Role && qe_Role->RateLimitOk()) Send(std::string("Q\x03", 2));
  } else if (command == "ChangeRank") {
    if (OpenRankEditorHook)
      OpenRankEditorHook(2, [this](bool ok, const std::string& t) { ChangeRank(ok, t); });
  }
}

void Tqe_OrgManager::BidForBase(bool ok, int64_t price) {
  if (!ok || price <= 0) return;
  const uint8_t index = static_cast<uint8_t>(baseTable[0] & 0xFF);
  if (index > 9) return;
  plat::ByteWriter w;
  w.U8(0x92).U8(2).U8(index).I64(price);
  Send(w.Take());
}
