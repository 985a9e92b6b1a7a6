#include "martial/SOV_SkillEffect.h"

#include <charconv>
#include <cstdlib>

#include "martial/SOV_CooperateLight.h"
#include "martial/SOV_PureShow.h"
#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_kf_fight.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_sound.h"
#include "core/qe_gameset.h"
#include "core/qe_testsettings.h"
#include "map/qe_worldrandom.h"

int32_t KFCurrentEffectArchive = 1;

const std::array<const char*, 120> SelfArtSoundNames = {
    "100602A", "100603A", "100603B", "100604A", "100604B", "100607B", "100608B", "100609B", "100701A", "100702B",
    "100703B", "100705B", "100708B", "100710B", "100801B", "100802B", "100804B", "100805B", "100806B", "100807B",
    "100808B", "100809B", "100810B", "100901A", "100901B", "100902B", "100903B", "100904B", "100905B", "100906B",
    "100907B", "100908B", "101001A", "101003B", "101004B", "101006B", "101007B", "101008B", "101010B", "101101B",
    "101102B", "101104B", "101105B", "101107B", "101108B", "101109B", "101110B", "101201A", "101201B", "101203B",
    "101204B", "101205B", "101206B", "101207B", "101208B", "101209B", "101210B", "101301A", "101301B", "101302B",
    "101303B", "101304B", "101305B", "101307B", "101308B", "101309B", "101310B", "120201B", "120202B", "120203B",
    "120204B", "120205B", "120206B", "120207B", "120208B", "120209B", "120210B", "120301B", "120303B", "120304B",
    "120305B", "120306B", "120307B", "120309B", "120402B", "120404B", "120405B", "120406B", "120408B", "120409B",
    "120501B", "120502B", "120503B", "120504B", "120505B", "120506B", "120507B", "120603B", "120605B", "120701B",
    "120702B", "120703B", "120704B", "120705B", "120901B", "120903B", "120904B", "120905B", "120906B", "120907B",
    "120908B", "120909B", "120910B", "100605A", "100605B", "100606B", "100609A", "100704B", "100707B", "100709B"};

// ---------------------------------------------------------------------------------------------------------
// services

TSkillEffectServices qe_SkillEffectServices;

namespace {
struct ServicesInit {
  ServicesInit() { ResetSkillEffectServices(); }
} servicesInit;

// Picture search order of the effect pictures: KongFu2, KongFu9 .. KongFu3, KongFu (archive index = number - 1).
constexpr std::array<int, 9> kPictureSearch = {1, 8, 7, 6, 5, 4, 3, 2, 0};
}  // namespace

void ResetSkillEffectServices() {
  qe_SkillEffectServices.PlaySound = [](std::string_view name) { PlaySoundEffect(name, true); };
  qe_SkillEffectServices.Random = [](int32_t n) { return WorldRandom(n); };
}

bool FullSkillEffects() { return qe_GameSet == nullptr || qe_GameSet->Options[71] != 0; }
bool SkillEffectFightExists() { return qe_KFFight != nullptr; }
// The player's current fight action is the own combatant's: its skill id and level are written when the
// player chooses the action (a command, a skill of the list, an item, a clay figure).
int32_t OwnFightActionSkill() {
  const TKFCombatant* own = qe_KFFight ? qe_KFFight->Player(0) : nullptr;
  return own ? own->ActionId : 0;
}
int32_t OwnFightActionLevel() {
  const TKFCombatant* own = qe_KFFight ? qe_KFFight->Player(0) : nullptr;
  return own ? static_cast<int32_t>(own->ActionLevel) : 0;
}

// ---------------------------------------------------------------------------------------------------------
// reading a definition

bool PictureNumberOf(std::string_view name, int32_t& number) {
  number = 0;
  if (name.empty()) return false;
  for (char c : name)
    if (c < '0' || c > '9') return false;
  auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (ec != std::errc() || p != name.data() + name.size()) {
    number = 0;
    return false;
  }
  return true;
}

bool ParseSkillEffectEntry(std::span<const uint8_t> entry, TFileType& out, std::array<uint8_t, 3>& reserved) {
  plat::ByteReader in(entry);
  TFileType d;
  std::array<uint8_t, 3> res{};
  for (auto& b : res) b = in.U8();
  d.LeadInLast = in.U8();
  d.MotionKind = in.U8();
  d.LastPage = in.U8();
  // Each page needs at least its two count bytes; a page list longer than the entry can hold is refused before
  // anything is allocated.
  if (in.Failed() || static_cast<size_t>(d.LastPage) + 1 > in.Remaining() / 2) return false;
  d.Pages.resize(static_cast<size_t>(d.LastPage) + 1);
  for (TPageData& page : d.Pages) {
    page.FrameCount = in.U8();
    page.ExtraCount = in.U8();
    const size_t need = page.ExtraCount * EffectExtraRecord::kSize + page.FrameCount * EffectFrameRecord::kSize;
    if (in.Failed() || need > in.Remaining()) return false;
    page.Frames.resize(page.FrameCount);
    page.Extras.resize(page.ExtraCount);
    for (EffectExtraRecord& x : page.Extras) {
      x.A = in.U16();
      x.B = in.U16();
      x.C = in.U8();
      x.Text = in.ShortString(60);
      x.D = in.U16();
      x.E = in.U8();
      x.F = in.U32();
      x.G = in.U32();
    }
    for (EffectFrameRecord& f : page.Frames) {
      f.OffsetX = in.I16();
      f.OffsetY = in.I16();
      f.HasPicture = in.U8();
      f.PictureName = in.ShortString(EffectFrameRecord::kNameBytes);
      f.PictureIndex = in.U16();
      f.Reserved = in.U8();
      f.Left = in.I32();
      f.Top = in.I32();
      f.Right = in.I32();
      f.Bottom = in.I32();
    }
  }
  d.Pace = in.I16();
  d.Sound1 = in.ShortString(TFileType::kSoundBytes);
  d.Sound2 = in.ShortString(TFileType::kSoundBytes);
  d.Sound1Page = in.I16();
  d.Sound2Page = in.I16();
  d.Reserved[0] = in.U8();
  d.Reserved[1] = in.U8();
  if (in.Failed()) return false;
  out = std::move(d);
  reserved = res;
  return true;
}

ZQW_KFHandle::ZQW_KFHandle(ZQW_KFManager* owner) : owner_(owner) {
  Def.Pages.resize(1);
  ClearPictureMap();
}

ZQW_KFHandle::~ZQW_KFHandle() = default;

ZQW_KFManager* ZQW_KFHandle::Owner() const { return owner_ ? owner_ : KFManager; }

void ZQW_KFHandle::SetEmptyDefinition() {
  Def = TFileType{};
  Def.Pages.resize(1);
  ReservedHeader = {};
  Pictures.clear();
  PaceDelay = -1;
}

void ZQW_KFHandle::LoadDefinitionBytes(std::span<const uint8_t> entry, std::string_view name) {
  if (ParseSkillEffectEntry(entry, Def, ReservedHeader)) {
    PaceDelay = Def.Pace;
  } else {
    SetEmptyDefinition();
  }
  AlwaysResolve = IsAlwaysResolved(name) ? 1 : 0;
  ResolvePictures();
}

void ZQW_KFHandle::LoadDefinition(int32_t entryIndex, std::string_view name) {
  const int32_t n = KFCurrentEffectArchive;
  Tqe_MrgFile* mrg = n >= 1 && n <= ZQW_KFManager::kEffectArchives ? KFEffectArchives[static_cast<size_t>(n - 1)].get()
                                                                    : nullptr;
  if (!mrg || entryIndex < 0 || entryIndex >= mrg->EntryCount) {
    SetEmptyDefinition();
    AlwaysResolve = IsAlwaysResolved(name) ? 1 : 0;
    return;
  }
  const std::vector<uint8_t> bytes = mrg->ReadAllBytes(entryIndex);
  LoadDefinitionBytes(bytes, name);
}

bool ZQW_KFHandle::IsAlwaysResolved(std::string_view name) {
  static constexpr std::array<std::string_view, 7> kNames = {"900001", "900004", "900005", "900011",
                                                              "900012", "900013", "900014"};
  for (auto n : kNames)
    if (n == name) return true;
  return false;
}

void ZQW_KFHandle::ClearPictureMap() {
  for (auto& e : PictureMap) e = {-1, -1};
}

int32_t ZQW_KFHandle::FindPictureInMap(int32_t newIndex, std::string_view name) {
  int32_t n = 0;
  PictureNumberOf(name, n);
  for (const auto& e : PictureMap)
    if (e[1] == n) return e[0];
  PictureMap[static_cast<size_t>(MapCursor)] = {newIndex, n};
  MapCursor = (MapCursor + 1) % kMapEntries;
  return -1;
}

const TPageData* ZQW_KFHandle::PageAt(int32_t page) const {
  if (page < 0 || static_cast<size_t>(page) >= Def.Pages.size()) return nullptr;
  return &Def.Pages[static_cast<size_t>(page)];
}

void ZQW_KFHandle::ResolvePictures() {
  const TPageData* current = PageAt(CurrentPage);
  if (current && !current->Frames.empty() && !FullSkillEffects() && !AlwaysResolve &&
      current->Frames[0].PictureName != "160")
    return;
  ClearPictureMap();
  Pictures.clear();
  for (TPageData& page : Def.Pages) {
    for (EffectFrameRecord& f : page.Frames) {
      f.Resolved = false;
      if (f.PictureName.empty() && f.HasPicture == 0) continue;
      const int32_t k = static_cast<int32_t>(Pictures.size());
      int32_t number = 0;
      if (!PictureNumberOf(f.PictureName, number) || number == 0) {
        // Not a picture number: a missing picture of its own.
        Pictures.push_back(EffectPictureRecord{});
        f.PictureIndex = static_cast<uint16_t>(k);
        f.Resolved = k <= 0xFFFF;
        continue;
      }
      const int32_t r = FindPictureInMap(k, f.PictureName);
      if (r >= 0) {
        f.PictureIndex = static_cast<uint16_t>(r);
        f.Resolved = true;
        continue;
      }
      EffectPictureRecord rec;
      for (int a : kPictureSearch) {
        Tqe_MrgFile* mrg = KFPictureArchives[static_cast<size_t>(a)].get();
        if (!mrg) continue;
        const int32_t e = mrg->IndexOf(f.PictureName);
        if (e < 0) continue;
        rec.Ref.Key = number;
        rec.Ref.Archive = mrg;
        rec.Ref.EntryIndex = e;
        int32_t w = 0;
        mrg->ReadAt(e, &w, 4, 0);
        rec.Width = w;
        break;
      }
      Pictures.push_back(rec);
      f.PictureIndex = static_cast<uint16_t>(k);
      f.Resolved = k <= 0xFFFF;
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// playback

void ZQW_KFHandle::Rewind() {
  CurrentPage = 0;
  StepX = StepY = 0;
  PathIndex = 0;
  NeedPath = 1;
  Distance = 0.0f;
  StepCount = 0;
  MirrorPhase = 0;
}

bool ZQW_KFHandle::DrawStep(int32_t x, int32_t y, int32_t targetX, int32_t targetY) {
  const TPageData* page = PageAt(CurrentPage);
  const bool starts160 = page && !page->Frames.empty() && page->Frames[0].PictureName == "160";
  if (CurrentPage <= Def.LeadInLast && InLeadIn && !starts160) {
    if (Def.MotionKind == 98 || Def.MotionKind == 99) return DrawPage(targetX, targetY, targetX, targetY);
    return DrawPage(x, y, x, y);
  }
  return MotionPhase(x, y, targetX, targetY, false);
}

bool ZQW_KFHandle::DrawStepKeyed(int32_t x, int32_t y, int32_t targetX, int32_t targetY) {
  if (CurrentPage <= Def.LeadInLast && InLeadIn) return DrawPageKeyed(x, y);
  return MotionPhase(x, y, targetX, targetY, true);
}

void ZQW_KFHandle::DrawFrames(const TPageData& page, int32_t x, int32_t y, bool keyed, bool& visible) {
  for (const EffectFrameRecord& f : page.Frames) {
    if (f.HasPicture && f.PictureIndex >= Pictures.size()) break;
    if (!f.Resolved || f.PictureIndex >= Pictures.size()) continue;
    EffectPictureRecord& rec = Pictures[f.PictureIndex];
    if (rec.Number() == 0) continue;
    const int32_t h = f.Bottom - f.Top;
    const int32_t px = x + f.OffsetX - rec.Width / 2;
    const int32_t py = y + f.OffsetY - h / 2;
    if (!ZQW_KFManager::IsOnScreen(px, py)) {
      if (!keyed) visible = false;
      continue;
    }
    if (!qe_CachePictures || !ScreenPicture.Loaded()) continue;
    Tqe_Mem8bit* pic = qe_CachePictures->GetPicture(rec.Ref);
    if (!pic) continue;
    const plat::Rect src{f.Left, f.Top, f.Right, f.Bottom};
    if (keyed) {
      pic->SetUseKey(true);
      ScreenPicture.DrawPartFrom(px, py, *pic, src, true);
    } else {
      ScreenPicture.DrawPartAdditive(px, py, *pic, src, true);
    }
    ++LastPageDrawn;
  }
}

void ZQW_KFHandle::PageSounds(const TPageData* page, bool visible) {
  auto play = [](const std::string& s) { qe_SkillEffectServices.PlaySound(s); };
  const EffectFrameRecord* first = page && !page->Frames.empty() ? &page->Frames[0] : nullptr;
  if (first && !first->PictureName.empty()) {
    int32_t n = 0;
    PictureNumberOf(first->PictureName, n);
    if (n >= 1000) {
      if (OnceSound == 0) {
        play(Def.Sound1);
        OnceSound = 1;
      }
    } else if (first->PictureName == "990" || first->PictureName == "991") {
      if (visible) {
        SoundWatch.Start();
        if (SoundWatch.Expired(static_cast<uint32_t>(30 + qe_SkillEffectServices.Random(20))) &&
            qe_SkillEffectServices.Random(8) == 1)
          play(Def.Sound1);
      }
    } else {
      if (CurrentPage <= 0) SoundDone = 0;
      if (visible && OnceSound == 0) {
        if (CurrentPage == Def.Sound1Page) {
          play(Def.Sound1);
          SoundDone = 1;
        }
        if (CurrentPage == Def.Sound2Page) {
          play(Def.Sound2);
          SoundDone = 1;
        }
        if (CurrentPage == Def.Sound1Page - 1 && SoundDone == 0 && !Def.Sound1.empty()) {
          play(Def.Sound1);
          SoundDone = 1;
        } else if (CurrentPage == Def.Sound2Page - 1 && SoundDone == 0 && !Def.Sound2.empty()) {
          play(Def.Sound2);
          SoundDone = 1;
        } else if (Def.Sound1.empty() && Def.Sound2.empty() && SoundDone == 0) {
          play("801201");
          SoundDone = 1;
        }
      }
    }
  } else if (visible) {
    if (CurrentPage == Def.Sound1Page) play(Def.Sound1);
    if (CurrentPage == Def.Sound2Page) play(Def.Sound2);
  }
}

bool ZQW_KFHandle::DrawPage(int32_t x, int32_t y, int32_t lightX, int32_t lightY) {
  LastPageDrawn = 0;
  if (CooperateLight && CooperateLight->Active) {
    CooperateLight->X = lightX;
    CooperateLight->Y = lightY;
  }
  const TPageData* page = PageAt(CurrentPage);
  bool visible = true;
  const bool gateOpen = FullSkillEffects() ||
                        (page && !page->Frames.empty() && page->Frames[0].PictureName == "160");
  if (page && gateOpen) DrawFrames(*page, x, y, false, visible);
  PageSounds(page, visible);
  return AdvanceFrame();
}

bool ZQW_KFHandle::DrawPageKeyed(int32_t x, int32_t y) {
  LastPageDrawn = 0;
  const TPageData* page = PageAt(CurrentPage);
  bool visible = true;
  if (page) DrawFrames(*page, x, y, true, visible);
  if (CurrentPage == Def.Sound1Page) qe_SkillEffectServices.PlaySound(Def.Sound1);
  if (CurrentPage == Def.Sound2Page) qe_SkillEffectServices.PlaySound(Def.Sound2);
  return AdvanceFrame();
}

bool ZQW_KFHandle::AdvanceFrame() {
  FrameWatch.Start();
  const int32_t d = std::abs(PaceDelay - 20);
  ZQW_KFManager* m = Owner();
  static uint8_t loneFactor = 10;
  uint8_t& factor = m ? m->EffectSpeedFactor : loneFactor;
  if (qe_TestSettings.KongFuFSPLV > 0) factor = qe_TestSettings.KongFuFSPLV;
  const int64_t leadIn = TotalPages >= 25 ? 0 : 3 * static_cast<int64_t>(factor);
  if (InLeadIn) {
    if (FrameWatch.Expired(static_cast<uint32_t>(leadIn))) ++CurrentPage;
  } else {
    if (FrameWatch.Expired(static_cast<uint32_t>(static_cast<int64_t>(d) * factor / 10))) ++CurrentPage;
  }
  // A definition longer than the page limit ends its run at the limit.
  bool ended = false;
  if (Def.LastPage <= CurrentPage || CurrentPage > kPageLimit) {
    ended = true;
    OnceSound = 0;
    CurrentPage = Def.LeadInLast + 1;
  }
  if (CurrentPage > kPageLimit) CurrentPage = kPageLimit;
  return ended;
}
