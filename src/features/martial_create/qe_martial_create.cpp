#include "features/martial_create/qe_martial_create.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "core/DGL_DirtyWord.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "core/qe_session.h"
#include "features/martial_create/SOV_EditLight.h"
#include "features/martial_create/Vor_BuildWugon.h"
#include "features/martial_study/TVor_DrillWugon.h"
#include "features/martial_study/qe_martial_study.h"
#include "fight/RV_Main.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "map/qe_worldrandom.h"
#include "martial/SOV_SkillEffect.h"
#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_martialrecords.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "role/qe_rolerecords.h"
#include "stage/qe_scene.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_windowregistry.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace martial_create {

namespace {
TSelfArtState state;

void Say(const std::string& text) { GameNotice(text, 0); }

std::string Le32(uint32_t v) {
  plat::ByteWriter w;
  w.U32(v);
  return w.Take();
}

// A 32-bit id that must lie in 0..2,147,483,647; a larger one is malformed and ends the handler.
uint32_t Id32(TMsgBody& in, const char* field) {
  const uint32_t v = in.U32();
  if (v > 0x7FFFFFFFu) throw TNetRangeError(std::string("malformed ") + field + " " + std::to_string(v));
  return v;
}

int32_t OwnId() { return qe_Mans ? qe_Mans->OwnId() : 0; }

// The name of a listed player, empty when he is not listed.
std::string PlayerName(int32_t id, bool& listed) {
  listed = false;
  if (!qe_PlayerManager) return {};
  const int32_t i = qe_PlayerManager->IndexOfId(id);
  if (i < 0) return {};
  listed = true;
  const Tqe_Player* p = qe_PlayerManager->GetPlayer(i);
  return p ? p->GetName() : std::string();
}

}  // namespace

TSelfArtState& State() { return state; }
void ResetState() { state = TSelfArtState{}; }

std::function<uint32_t()> RandomHook;
// Without a hook the draws come from the program's random source, seeded from the clock at start-up.
uint32_t Random() { return RandomHook ? RandomHook() : static_cast<uint32_t>(WorldRandom(INT32_MAX)); }

void SendSelfWugon(uint8_t subCode, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(std::string{'\x96', static_cast<char>(subCode)} + body);
}

// ---------------------------------------------------------------------------------------------------------
// categories and names

const std::array<TCategoryLine, 6> kCategoryLines = {{{"剑", 2, 2},
                                                      {"刀", 0, 1},
                                                      {"棍", 4, 3},
                                                      {"掌", 11, 0},
                                                      {"鞭", 3, 5},
                                                      {"枪", 1, 4}}};

uint8_t CategoryOfWeapon(uint16_t itemCode) {
  static constexpr uint8_t kByKind[6] = {11, 0, 2, 4, 1, 3};
  if (itemCode == 0) return 11;
  const uint8_t kind = ItemRecordOfCode(itemCode).Kind;
  return kind >= 1 && kind <= 5 ? kByKind[kind] : 11;
}

int TierThreshold(int tier) { return tier == 2 ? 80 : tier == 3 ? 100 : 60; }

std::string CheckCategoryLine(int line, int tier, uint16_t& skillLevel) {
  if (line < 0 || line >= static_cast<int>(kCategoryLines.size()) || !qe_Role) return "此类武功尚未装备";
  const TCategoryLine& c = kCategoryLines[static_cast<size_t>(line)];
  const Tqe_Role& role = *qe_Role;
  if (role.status[static_cast<size_t>(31 + c.Category)] == 0) return "此类武功尚未装备";
  const uint16_t held = role.equipSlots[5].Code();
  const bool weaponFits = c.WeaponKind == 0 ? (held == 0 || held / 1000 == 18)
                                            : held != 0 && ItemRecordOfCode(held).Kind == c.WeaponKind;
  if (!weaponFits) return "自创武功必须搭配相对应的武器";
  const uint16_t level = role.arts[c.Category].level;
  const int need = TierThreshold(tier);
  if (level < need) return std::string(BasicSkillNames[c.Category]) + "等级必须" + std::to_string(need) + "级";
  skillLevel = level;
  return {};
}

bool IsForbiddenChar(int kind, uint8_t lead, uint8_t trail) {
  if (kind == 1) return lead == 0 || lead == 32;
  static constexpr uint16_t kPairs[] = {
      0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF,
      0xA207, 0xA209, 0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E,
      0xC73F, 0xC761, 0xC77B, 0xC803, 0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3,
      0xFAAB, 0xFAC6, 0xFAC8, 0xFAC9, 0xFADF, 0xFB07, 0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC,
      0xFCDE, 0xFCF8, 0xFD1F, 0xFD39, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF, 0xC858, 0xFD74, 0xFCAB, 0xFC61};
  const uint16_t pair = static_cast<uint16_t>(lead << 8 | trail);
  return std::find(std::begin(kPairs), std::end(kPairs), pair) != std::end(kPairs);
}

bool IsBadName(const std::string& name) {
  const bool dirty = qe_RoleRecords ? qe_RoleRecords->HasDirtyWord(name)
                                    : qe_DirtyWord && qe_DirtyWord->ContainsWord(name);
  if (dirty) return true;
  for (size_t i = 0; i < name.size();) {
    const auto b = static_cast<uint8_t>(name[i]);
    if (b > 0x7F) {
      if (i + 1 >= name.size()) return true;
      if (IsForbiddenChar(2, b, static_cast<uint8_t>(name[i + 1]))) return true;
      i += 2;
    } else {
      if (IsForbiddenChar(1, b, 0)) return true;
      ++i;
    }
  }
  return false;
}

bool IsEligibleReferenceArt(int artId) {
  static constexpr int kExcluded[] = {3858, 2606, 3842, 1519, 2709, 3865, 2611, 3828,
                                      3867, 2511, 3811, 1033, 3808, 3873, 3862};
  if (std::find(std::begin(kExcluded), std::end(kExcluded), artId) != std::end(kExcluded)) return false;
  if (artId > 10000) return false;
  const SkillAttributeRecord* a = KFManager ? KFManager->AttributeOf(artId) : nullptr;
  if (!a) return true;
  const uint8_t b73 = a->Category, b76 = a->SeparateMark;
  return b73 != 1 && b73 != 4 && b76 != 1;
}

int LightLevel(int skillLevel, int innerLevel, int artLevel) {
  const double v = 0.025 * skillLevel + 0.025 * innerLevel + 0.45 * artLevel;
  return static_cast<int>(std::nearbyint(v));
}

void ChoiceRange(int level, int& pages, int& sounds) {
  for (int i = 0; i < 11; ++i) {
    if (level <= 34 + 5 * i) {
      pages = 8 + i;
      sounds = std::min(120, 30 + 10 * i);
      return;
    }
  }
  pages = 18;
  sounds = 120;
}

std::vector<std::string> DrawSoundNumbers(int count) {
  count = std::clamp(count, 0, 120);
  std::set<std::string> drawn;
  std::set<int> numbers;
  while (static_cast<int>(numbers.size()) < count) {
    const int n = static_cast<int>(Random() % 120u) + 1;
    if (numbers.insert(n).second) drawn.insert(std::to_string(n));
  }
  return {drawn.begin(), drawn.end()};
}

// ---------------------------------------------------------------------------------------------------------
// the preview's light sequence

void TLightSequence::Setup(const std::array<uint8_t, 4>& lights) {
  FrameEnds[0] = 0;
  for (size_t k = 0; k < 4; ++k)
    FrameEnds[k + 1] = static_cast<uint8_t>(FrameEnds[k] + (lights[k] <= 80 ? 6 : 12));
  Count = 0;
  Ended = false;
}

void TLightSequence::Advance() {
  const int e1 = FrameEnds[1], e2 = FrameEnds[2], e3 = FrameEnds[3], e4 = FrameEnds[4];
  if (Count >= e4 - 3) {
    LayerA = LayerB = 5;
    Ended = true;
    return;
  }
  const int c = Count;
  if (c <= e1 - 2) LayerA = 0, LayerB = 5;
  else if (c == e1 - 1) LayerA = 0, LayerB = 1;
  else if (c <= e2 - 3) LayerA = 5, LayerB = 1;
  else if (c == e2 - 2) LayerA = 2, LayerB = 1;
  else if (c <= e3 - 4) LayerA = 2, LayerB = 5;
  else if (c == e3 - 3) LayerA = 2, LayerB = 3;
  else LayerA = 5, LayerB = 3;
  auto step = [](uint8_t& frame, int wrap) {
    ++frame;
    if (frame >= wrap) frame = 0;
  };
  if (c >= 0 && c <= e1 - 1) step(FrameA, e1);
  if (c >= e1 - 1 && c <= e2 - 2) step(FrameB, e2 - e1);
  if (c >= e2 - 2 && c <= e3 - 3) step(FrameA, e3 - e2);
  if (c >= e3 - 3 && c <= e4 - 4) step(FrameB, e4 - e3);
  ++Count;
}

int QiBarSteps(int32_t qi, int32_t qiMax) {
  if (qi <= 0 || qiMax <= 0) return 0;
  if (qi >= qiMax) return 36;
  const int32_t q = qiMax / qi;
  return q <= 0 ? 36 : 36 / q;
}

// ---------------------------------------------------------------------------------------------------------
// kind 182

namespace {

void SetSelfArtCount(size_t n) {
  if (qe_MartialRecords) qe_MartialRecords->SelfArtCount = static_cast<int32_t>(n);
}

size_t SelfArtCount() { return KFManager ? KFManager->OwnSelfArtCount() : 0; }

// The list rebuilt from bytes (the manager indexes what it is given); the count set after.
void RebuildList(const std::string& bytes, size_t count) {
  KFManager->SetOwnSelfArts(bytes);
  SetSelfArtCount(count);
}

std::string ListBytes() {
  std::string out;
  out.reserve(KFManager->SelfArts.size() * SelfArtRecord::kSize);
  for (const SelfArtRecord& r : KFManager->SelfArts) out.append(reinterpret_cast<const char*>(r.Bytes.data()), r.Bytes.size());
  return out;
}

void StoreChunk(int chunk, const std::string& records) {
  if (!KFManager) return;
  constexpr size_t kChunk = 2700;
  const size_t n = std::min(records.size() / SelfArtRecord::kSize, kChunk);
  const size_t start = static_cast<size_t>(chunk) * kChunk;
  const size_t before = SelfArtCount();
  if (start >= KFManager->SelfArts.size()) {
    // The usual order: the chunk goes on where the list ends (a gap before it is zero-filled).
    KFManager->SelfArts.reserve(start + n);
    while (KFManager->SelfArts.size() < start) KFManager->AppendOwnSelfArt(SelfArtRecord{});
    const auto* p = reinterpret_cast<const uint8_t*>(records.data());
    for (size_t i = 0; i < n; ++i)
      KFManager->AppendOwnSelfArt(SelfArtRecord::FromBytes(std::span<const uint8_t>(p + i * SelfArtRecord::kSize, SelfArtRecord::kSize)));
    SetSelfArtCount(start + n);
    if (start + n < before)
      WriteWarningLog("self-created art chunk " + std::to_string(chunk) + " lowers the count from " +
                      std::to_string(before) + " to " + std::to_string(start + n));
    return;
  }
  std::string bytes = ListBytes();
  const size_t size = std::max(bytes.size(), (start + n) * SelfArtRecord::kSize);
  bytes.resize(size, '\0');
  bytes.replace(start * SelfArtRecord::kSize, n * SelfArtRecord::kSize, records, 0, n * SelfArtRecord::kSize);
  RebuildList(bytes, start + n);
  if (start + n < before)
    WriteWarningLog("self-created art chunk " + std::to_string(chunk) + " lowers the count from " +
                    std::to_string(before) + " to " + std::to_string(start + n));
}

void OnTalkMode(TMsgBody& in) {
  const uint8_t mode = in.U8();
  if (RV) RV->TalkMode = mode;
}

void OnBaseWarFlags(TMsgBody& in) {
  if (RV) RV->BaseWarFlags.fill(0);
  while (!in.AtEnd()) {
    const uint8_t index = in.U8();
    if (index > 8) throw TNetRangeError("malformed base-war flag index " + std::to_string(index));
    if (RV) RV->BaseWarFlags[index] = 1;
  }
}

void OnGmPlate(TMsgBody& in) {
  const uint16_t n = in.U16();
  if (RV) RV->GmPlateNumber = n;
}

void OnSelfArtList(TMsgBody& in) {
  const std::string rest = in.Rest();
  if (KFManager) KFManager->SetOwnSelfArts(rest.substr(0, rest.size() / SelfArtRecord::kSize * SelfArtRecord::kSize));
  // A practice saved at a broken connection resumes once the list is in, with its book boy.
  if (qe_DrillWugon || !qe_Session || !martial_study::ResumeSavedPractice(qe_Session->SavedWorkState) || !qe_Role)
    return;
  if ((qe_Session->SavedWorkState.Flags & 0x16) == 0) return;
  if (qe_Role->money < 1000) return Say("金钱不足 无法雇用书僮");
  if (qe_MsgSender) qe_MsgSender->SendKind9E37(1);
  qe_Role->bookBoyFlag = 1;
}

void OnSingleResult(TMsgBody& in) { Say(in.U8() == 1 ? "自创一般武学成功" : "自创一般武学失败"); }

void OnCombinedInvite(TMsgBody& in) {
  const uint32_t inviter = Id32(in, "inviter id");
  const uint8_t category = in.U8();
  if (qe_MainWugon) return SendSelfWugon(6, Le32(inviter) + '\x02');
  state.PartnerCategory = category;
  bool listed = false;
  const std::string name = PlayerName(static_cast<int32_t>(inviter), listed);
  if (!listed || !qe_VorOKCancelForm) return;
  qe_VorOKCancelForm->AskTimed(static_cast<int>(inviter), name + "想要邀你共创合体技武功",
                               [inviter](bool ok, int) { OnCombinedInviteAnswer(ok, static_cast<int32_t>(inviter)); }, 30);
}

void OnInviteReply(TMsgBody& in) {
  state.WaitingAnswer = false;
  const uint32_t partner = Id32(in, "partner id");
  const uint8_t answer = in.U8();
  bool listed = false;
  const std::string name = PlayerName(static_cast<int32_t>(partner), listed);
  if (!listed) return;
  if (answer == 1) {
    state.PartnerId = static_cast<int32_t>(partner);
    if (qe_MsgSender) qe_MsgSender->SendFightRequest(partner, {1, 0, 1, 9, 2, 6}, 11002, Random() % 99999u, 0, 0);
    if (qe_SceneCtrl) qe_SceneCtrl->AwaitingFight = true;
    return;
  }
  state.PartnerCategory = 0;
  Say(name + "不答应跟你共创合体技");
}

void OnChallengeResult(TMsgBody& in) {
  const uint8_t mode = in.U8();
  const uint8_t result = in.U8();
  if (mode == 1) {
    if (result == 1) {
      if (qe_MainWugon) qe_MainWugon->SelfChallengePassed();
      return;
    }
    Say("自我挑战失败");
    if (qe_MainWugon) qe_MainWugon->Close();
    return SendSelfWugon(10);
  }
  if (mode != 2) return;
  const uint32_t first = Id32(in, "challenger id");
  if (result == 1) {
    const uint32_t second = Id32(in, "second id");
    if (qe_MainWugon) qe_MainWugon->Close();
    TVor_MainWugon::Open(4, static_cast<int32_t>(first) == OwnId() ? 1 : 2, Le32(first) + Le32(second));
    return;
  }
  if (static_cast<int32_t>(first) == OwnId()) {
    Say("对方自我挑战失败");
  } else {
    Say("自我挑战失败");
    SendSelfWugon(10);
  }
  state.PartnerId = 0;
}

void OnReferenceArt(TMsgBody& in) {
  const std::string rest = in.Rest();
  if (qe_MainWugon) qe_MainWugon->SetReferenceArt(rest);
}

void OnLightPreview(TMsgBody& in) {
  const uint32_t first = Id32(in, "first id");
  const uint32_t second = Id32(in, "second id");
  std::array<uint8_t, 4> lights{};
  for (auto& l : lights) l = in.U8();
  const uint8_t sound = in.U8();
  if (sound < 1 || sound > 120) throw TNetRangeError("malformed sound index " + std::to_string(sound));
  const std::string soundName = SelfArtSoundNames[sound - 1u];
  if (static_cast<int32_t>(first) == OwnId()) {
    if (qe_LightForm) qe_LightForm->SetVisible(false);
    if (qe_MainWugon && qe_MenuHandler) qe_MenuHandler->SetModal(false, qe_MainWugon);
    if (!qe_EditLight) TSOV_EditLight::Begin(first, second, soundName, lights);
    return;
  }
  if (qe_MainWugon) {
    qe_MainWugon->SetVisible(false);
    if (qe_MenuHandler) qe_MenuHandler->SetModal(false, qe_MainWugon);
  }
  if (!qe_EditLight) TSOV_EditLight::Begin(first, second, soundName, lights);
  else qe_EditLight->Setup(first, second, 2, soundName, lights);
}

void OnCombinedResult(TMsgBody& in) {
  state.WaitingAnswer = false;
  Say(in.U8() == 1 ? "自创合体技成功" : "自创合体技失败");
  EndCreation();
}

void OnCancelled(TMsgBody& in) {
  state.WaitingAnswer = false;
  const uint8_t reason = in.U8();
  if (reason == 1) Say("自创者取消，自创武功失败");
  else if (reason == 2) Say("对方离线，自创武功失败");
  EndCreation();
}

void OnLightEditAnswer(TMsgBody& in) {
  if (in.U8() != 1) return Say("非创始者");
  auto builder = std::make_unique<TVor_BuildLight>();
  builder->Mode = 3;
  if (!builder->PrepareModify()) {
    WriteWarningLog("light change for art " + std::to_string(state.SkillLevel) + ", none of the own arts");
    return;
  }
  TVor_LightForm::OpenChooser(std::move(builder));
}

void OnLightChangeResult(TMsgBody& in) {
  if (in.U8() != 1) return Say("修改光影失败");
  Say("修改光影成功");
  if (!qe_Role) return;
  qe_Role->studyPoints = qe_Role->studyPoints < 10000 ? 0 : static_cast<uint16_t>(qe_Role->studyPoints - 10000);
  qe_Role->energy = 0;
  qe_Role->spirit = 0;
  qe_Role->innerPower = 0;
}

void OnRefusal(TMsgBody& in) {
  static const char* const kTexts[16] = {"",
                                         "被邀请人条件不符",
                                         "",
                                         "实战经验不足",
                                         "基本内功不足",
                                         "名声不足",
                                         "江湖历练不足",
                                         "悟性不足",
                                         "学习点数不足",
                                         "精不足",
                                         "神不足",
                                         "内力不足",
                                         "没有此种类的武功",
                                         "对方在自创武功状态",
                                         "基本武功不符或等级不足",
                                         "线上同时创合体技人数过多"};
  state.WaitingAnswer = false;
  const uint8_t reason = in.U8();
  if (reason < 16 && kTexts[reason][0] != '\0') Say(kTexts[reason]);
  if (reason >= 3 && reason <= 14 && state.InvitePending) {
    if (qe_MainWugon && qe_OKCancelForm)
      qe_OKCancelForm->Ask(0, "请邀请合体技对象", [](bool ok, int) {
        if (qe_MainWugon) qe_MainWugon->SetPartnerCursor(ok);
      });
    state.InvitePending = false;
  }
}

void OnArtCreated(TMsgBody& in) {
  const uint16_t art = in.U16();
  const uint16_t level = in.U16();
  if (!qe_Role) return;
  qe_Role->SetSkillProgress(static_cast<int16_t>(art), level, 0);
  qe_Role->studyPoints = qe_Role->studyPoints < 65200 ? 0 : static_cast<uint16_t>(qe_Role->studyPoints - 65200);
  qe_Role->energy = 1;
  qe_Role->spirit = 1;
  qe_Role->innerPower = 1;
}

void OnRecordSet(TMsgBody& in) {
  SelfArtRecord r;
  const uint16_t art = in.U16();
  r.Bytes[0] = static_cast<uint8_t>(art & 0xFF);
  r.Bytes[1] = static_cast<uint8_t>(art >> 8);
  r.Bytes[2] = in.U8();
  r.Bytes[3] = in.U8();
  for (int i = 0; i < 4; ++i) r.Bytes[4 + static_cast<size_t>(i)] = in.U8();
  r.Bytes[8] = in.U8();
  std::string name = in.Rest();
  if (name.size() > SelfArtRecord::kNameBytes) name.resize(SelfArtRecord::kNameBytes);
  r.Bytes[9] = static_cast<uint8_t>(name.size());
  std::copy(name.begin(), name.end(), r.Bytes.begin() + 10);
  if (!KFManager) return;
  const size_t count = SelfArtCount();
  if (const SelfArtRecord* found = KFManager->OwnSelfArt(art)) {
    const size_t at = static_cast<size_t>(found - KFManager->SelfArts.data());
    KFManager->SelfArts[at].Bytes = r.Bytes;
    return;
  }
  if (count == KFManager->SelfArts.size()) {
    KFManager->AppendOwnSelfArt(r);
    SetSelfArtCount(count + 1);
    return;
  }
  std::string bytes = ListBytes();
  bytes.replace(count * SelfArtRecord::kSize, SelfArtRecord::kSize,
                std::string(reinterpret_cast<const char*>(r.Bytes.data()), r.Bytes.size()));
  RebuildList(bytes, count + 1);
}

void OnSceneChangeCleared(TMsgBody&) {
  if (qe_SceneCtrl) qe_SceneCtrl->SceneChangePending = false;
}

void OnCreationOpen(TMsgBody& in) {
  static const char* const kReasons[7] = {"", "实战经验不足", "基本内功不足", "名声不足",
                                          "江湖历练不足", "悟性不足", "学习点数不足"};
  const uint8_t sets = in.U8();
  if (sets >= 3) return Say("自创武功套数已满，每个人最多3套");
  int limit = 3, reason = 0;
  for (int tier = 1; tier <= 3; ++tier) {
    int64_t value = 0;
    const int r = Tqe_CommandForm::CheckArtTierNeeds(tier, value);
    if (r != 0) {
      limit = tier - 1;
      reason = r;
      break;
    }
  }
  if (limit > sets) {
    state.Tier = static_cast<uint8_t>(std::min(sets + 1, 3));
    if (!qe_MainWugon) TVor_MainWugon::Open(1, -1);
    return;
  }
  if (reason >= 1 && reason <= 6) Say(kReasons[reason]);
}

void OnFightSkillLevels(TMsgBody& in) {
  while (!in.AtEnd()) {
    const uint32_t id = Id32(in, "combatant id");
    const uint16_t skill = in.U16();
    const uint16_t level = in.U16();
    if (!KFManager) continue;
    if (KFManager->FightSkillLevelCount >= 255) throw TNetRangeError("fight skill-level list full at 255");
    KFManager->AddFightSkillLevel(id, skill, level);
  }
}

void OnSeaZoneLock(TMsgBody& in) { state.SeaZoneLock = in.U8() == 1; }

void OnChunk(TMsgBody& in, int chunk) { StoreChunk(chunk, in.Rest()); }

struct TSubCode {
  uint8_t Sub;
  const char* Name;
  void (*Handler)(TMsgBody& in);
};

#define QE_CHUNK(n) [](TMsgBody& in) { OnChunk(in, n); }
const TSubCode kSubCodes[] = {
    {0, "EffectTalkMode", OnTalkMode},
    {1, "BaseWarFlags", OnBaseWarFlags},
    {2, "GmPlateNumber", OnGmPlate},
    {3, "SelfArtList", OnSelfArtList},
    {4, "SingleArtResult", OnSingleResult},
    {5, "CombinedInvite", OnCombinedInvite},
    {6, "CombinedInviteReply", OnInviteReply},
    {7, "SelfChallengeResult", OnChallengeResult},
    {8, "ReferenceArt", OnReferenceArt},
    {9, "LightPreview", OnLightPreview},
    {10, "CombinedArtResult", OnCombinedResult},
    {11, "CreationCancelled", OnCancelled},
    {12, "LightEditAnswer", OnLightEditAnswer},
    {13, "LightChangeResult", OnLightChangeResult},
    {14, "CombinedRefusal", OnRefusal},
    {15, "SingleArtCreated", OnArtCreated},
    {16, "SelfArtRecordSet", OnRecordSet},
    {17, "SceneChangeCleared", OnSceneChangeCleared},
    {18, "CreationOpen", OnCreationOpen},
    {19, "FightSkillLevels", OnFightSkillLevels},
    {20, "SeaZoneLock", OnSeaZoneLock},
    {21, "SelfArtListChunk", QE_CHUNK(1)},
    {22, "SelfArtListChunk", QE_CHUNK(2)},
    {23, "SelfArtListChunk", QE_CHUNK(3)},
    {24, "SelfArtListChunk", QE_CHUNK(4)},
    {25, "SelfArtListChunk", QE_CHUNK(5)},
    {26, "SelfArtListChunk", QE_CHUNK(6)},
    {27, "SelfArtListChunk", QE_CHUNK(7)},
};
#undef QE_CHUNK
static_assert(std::size(kSubCodes) == 28);

const martial_study::TMessageKind kKinds[] = {{182, "SelfWugon", HandleSelfWugon}};

}  // namespace

const char* SubCodeName(uint8_t subCode) { return subCode < std::size(kSubCodes) ? kSubCodes[subCode].Name : nullptr; }

void HandleSelfWugon(const std::string& body) {
  TMsgBody in(body);
  const uint8_t sub = in.U8();
  if (sub >= std::size(kSubCodes)) return;
  kSubCodes[sub].Handler(in);
}

void OnCombinedInviteAnswer(bool ok, int32_t inviterId) {
  const std::string id = Le32(static_cast<uint32_t>(inviterId));
  if (ok) {
    if (qe_MsgSender) qe_MsgSender->SendFightRequest(0, {1, 1, 0, 9, 1, 3}, 11002, Random() % 99999u, 0, 0);
    if (qe_SceneCtrl) qe_SceneCtrl->AwaitingFight = true;
    SendSelfWugon(6, id + '\x01');
    return;
  }
  SendSelfWugon(6, id + '\x02');
  SendSelfWugon(10);
  state.PartnerCategory = 0;
}

void EndCreation() {
  if (qe_MainWugon) qe_MainWugon->Close();
  CloseLightChooser();
  if (qe_EditLight) TSOV_KFDemo::CloseDemo();
}

// ---------------------------------------------------------------------------------------------------------
// input forwarded by the app

bool LightBuilderActive() { return qe_BuildLight && qe_SceneCtrl && qe_SceneCtrl->SceneKind == 11; }
bool DemoActive() { return qe_EditLight && qe_SceneCtrl && qe_SceneCtrl->SceneKind == 10; }

void LightBuilderMouseDown(int button, int x, int y) {
  if (qe_BuildLight && !(qe_MenuHandler && qe_MenuHandler->Modal)) qe_BuildLight->MouseDown(button, x, y);
}
void LightBuilderMouseUp(int button, int x, int y) {
  if (qe_BuildLight) qe_BuildLight->MouseUp(button, x, y);
}
void LightBuilderMouseMove(int x, int y) {
  if (qe_BuildLight) qe_BuildLight->MouseMove(x, y);
}
void DemoMouseDown(int button, int x, int y) {
  if (qe_KFDemo) qe_KFDemo->SceneMouseDown(x, y, button);
}

void AskPartnerAgain() {
  if (!qe_MainWugon || !qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(0, "请邀请合体技对象", [](bool ok, int) {
    if (qe_MainWugon) qe_MainWugon->SetPartnerCursor(ok);
  });
}

void FreeWindows() {
  if (qe_KFDemo || qe_EditLight) TSOV_KFDemo::CloseDemo();
  CloseLightChooser();
  if (qe_MainWugon) qe_MainWugon->Close();
  ResetState();
}

}  // namespace martial_create

namespace {
constexpr int kLightEditingOrder = 182;  // the passes of scene kinds 10 and 11 (no other pass draws there)
}  // namespace

void RegisterMartialCreateFeature() {
  martial_study::RegisterMessageKinds(martial_create::kKinds);
  RegisterWindow(
      TCommandWindow::MartialCreation,
      [](int mode) {
        if (mode == -1) {
          if (qe_MainWugon) qe_MainWugon->Close();
        } else if (!qe_MainWugon) {
          TVor_MainWugon::Open(1, -1);
        }
      },
      [] { return qe_MainWugon != nullptr; });
  RegisterScenePass(TSceneSlot::Frame, kLightEditingOrder, [](Tqe_SceneCtrl& scene) {
    if (scene.SceneKind == 11 && qe_BuildLight) qe_BuildLight->Animate();
    if (scene.SceneKind == 10 && qe_EditLight) qe_EditLight->Step();
  });
  RegisterScenePass(TSceneSlot::WorldKind, kLightEditingOrder, [](Tqe_SceneCtrl& scene) {
    if (scene.SceneKind == 11 && qe_BuildLight) qe_BuildLight->Draw();
    if (scene.SceneKind == 10 && qe_EditLight) qe_EditLight->Draw();
  });
}
