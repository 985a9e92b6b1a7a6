#include "features/life/Vor_ItemNpc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/life/Mef_PermitWorkerForm.h"
#include "features/life/Mef_Radar.h"
#include "features/life/Vor_Barbecue.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "foundation/qe_itempic.h"
#include "foundation/qe_pixel.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_role.h"
#include "ui/qe_cursor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_light.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "foundation/qe_sound.h"
#include "map/Vor_Fire.h"
#include "map/qe_scenestate.h"
#include "map/qe_worldrandom.h"
#include "role/qe_org.h"
#include "world/qe_players.h"
#include "world/qe_gditem.h"
#include "world/qe_manextras.h"
#include "world/qe_mapctrl.h"
#include "world/qe_manmanager.h"
#include "windows/hud/qe_hud.h"

TVor_ItemNpcManager* qe_ItemNpcManager = nullptr;
int32_t qe_PendingCampfire = 0;

namespace {

constexpr const char* kArchive1 = "pic\\ItemNpc1.mrg";
constexpr const char* kArchive2 = "pic\\ItemNpc2.mrg";
constexpr const char* kKongFu = "pic\\KongFu.mrg";    // the martial-art effects of a finished sandcastle
constexpr const char* kKongFu6 = "pic\\KongFu6.mrg";
constexpr int32_t kCampfireReach = 100;

std::string Bytes32(int32_t v) {
  std::string s;
  for (int k = 0; k < 32; k += 8) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> k) & 0xFF));
  return s;
}

void WorkNotice(const char* text) { GameNotice(text, 0); }

// A refused work click puts the tool in hand away: the pointer is the plain arrow again and leaves the tool's
// target mode, so the next click on the world walks (in target mode with no tool every click was lost).
void PutToolAway() {
  if (!qe_Cursor) return;
  qe_Cursor->SetKind(0);
  qe_Cursor->SetTargetMode(false);
}

int32_t Div16(int32_t v) { return v / 16; }  // toward zero

const char* FirePicture(uint8_t size) { return size == 0 ? "bfire" : size == 1 ? "mfire" : "sfire"; }
const char* GrillPicture(uint8_t content) {
  static const char* kGrills[] = {"gempty", "gother", "gfish", "gchick", "gpig"};
  return content >= 1 && content <= 5 ? kGrills[content - 1] : nullptr;
}
const char* TreePicture(uint8_t variant) {
  static const char* kTrees[] = {"rTree1", "rTree2", "yTree1", "yTree2", "bTree1", "bTree2"};
  return variant >= 1 && variant <= 6 ? kTrees[variant - 1] : nullptr;
}
const char* OrePicture(uint8_t variant) {
  static const char* kOres[] = {"sun", "moon", "star"};
  return variant >= 1 && variant <= 3 ? kOres[variant - 1] : nullptr;
}
const char* SeedPicture(uint8_t variant) {
  static const char* kSeeds[] = {"rSeed", "ySeed", "bSeed"};
  return variant >= 1 && variant <= 3 ? kSeeds[variant - 1] : nullptr;
}
const char* FishPicture(uint16_t frame) { return frame == 0 || frame == 3 ? "yfish" : frame == 1 || frame == 4 ? "rfish" : "bfish"; }

std::string StallPicture(uint8_t look) {
  char name[16];
  if (look >= 1 && look <= 10) std::snprintf(name, sizeof name, "Vendor%.2d", look);
  else if (look >= 11 && look <= 20) std::snprintf(name, sizeof name, "goods%d", look);
  else return {};
  return name;
}

void DrawPicked(const void* owner, const Tqe_Mem8bit* pic, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                const plat::Rect* src) {
  if (!pic || !qe_ScreenPic.Loaded()) return;
  if (src) qe_ScreenPic.DrawPartFromAndPick(owner, mouseX, mouseY, x, y, *pic, *src, true);
  else qe_ScreenPic.DrawFromAndPick(owner, mouseX, mouseY, x, y, *pic, true);
}

// A label of the hovered item-NPC: drawn over the presented scene (the overlays come after the world picture
// has gone to the screen), as the other labels of hovered objects are.
void DrawLabel(int32_t x, int32_t y, const std::string& text, uint16_t colour) {
  const plat::SurfaceView back = UiBackSurface();
  if (!back.Valid()) return;
  UiText().DrawText(back, 0, x, y, true, text, 20, 200, 0, colour, 0);
}

Tqe_Man* OwnMan() { return qe_Mans ? qe_Mans->MyRole : nullptr; }

// Where the wish tree's lights 1..39 sit from its top-left corner.
constexpr std::array<std::array<uint16_t, 2>, 39> kTreeLightPlaces = {{
    {89, 1},    {99, 38},   {81, 44},   {116, 62},  {106, 72},  {93, 84},   {76, 89},   {60, 99},
    {131, 88},  {116, 103}, {104, 115}, {88, 123},  {66, 130},  {48, 135},  {35, 143},  {147, 133},
    {129, 143}, {114, 159}, {89, 171},  {66, 177},  {41, 181},  {17, 183},  {165, 164}, {142, 180},
    {122, 195}, {92, 208},  {63, 217},  {38, 223},  {11, 230},  {179, 210}, {158, 224}, {135, 235},
    {99, 250},  {73, 258},  {42, 261},  {14, 265},  {193, 247}, {173, 264}, {141, 274}}};

// The double hours in which a campfire lights its surroundings.
bool IsFireLitHour(uint8_t doubleHour) {
  return doubleHour <= 2 || doubleHour == 10 || doubleHour == 11;
}

// A light mask of size 1..4 (the pair's first picture on even frames) centred on (px, py) in the light map,
// only while the own figure stands on the scene's map.
void DrawLight(uint8_t size, uint16_t frame, int32_t px, int32_t py) {
  const Tqe_Man* own = OwnMan();
  if (size < 1 || size > 4 || !own || !qe_SceneState || own->NowMap != qe_SceneState->MapId) return;
  MaxIntoLightMap(qe_LightMasks[static_cast<size_t>(size - 1)][frame & 1u], px, py);
}

// A part of a picture added onto the back surface at (x, y) with per-channel saturation, kept inside the
// 800 x 490 area above the control panel.
void DrawAdditiveToScreen(const Tqe_Mem8bit* pic, int32_t x, const plat::Rect& srcRect, int32_t y) {
  plat::SurfaceView back = UiBackSurface();
  if (!pic || !pic->Loaded() || !back.Valid()) return;
  plat::Rect src = plat::Intersect(srcRect, plat::Rect{0, 0, pic->Width(), pic->Height()});
  const plat::Rect area = plat::Intersect(plat::Rect{0, 0, 800, 490}, back.clip);
  const int32_t left = std::max(area.left - x, 0), top = std::max(area.top - y, 0);
  src.left += left, src.top += top;
  src.right = std::min(src.right, src.left - left + (area.right - x));
  src.bottom = std::min(src.bottom, src.top - top + (area.bottom - y));
  if (src.Empty()) return;
  BlitAdditive565(pic->Pixels(), back.pixels, src, x + left, y + top, pic->KeyColour(), pic->Pitch(), back.pitch);
}

// A whole picture copied onto the back surface, its key colour left out when both useKey and the picture's
// key flag are set.
void DrawLightOnScreen(const Tqe_Mem8bit* pic, int32_t x, bool useKey, int32_t y) {
  plat::SurfaceView back = UiBackSurface();
  if (!pic || !pic->Loaded() || !back.Valid()) return;
  plat::Blit(back, x, y, pic->View(), plat::Rect{0, 0, pic->Width(), pic->Height()}, useKey && pic->UseKey(),
             pic->KeyColour());
}

// The organisation name of a builder who is in the online-player list (empty otherwise).
std::string BuilderOrgName(int32_t builderId) {
  if (!qe_PlayerManager || !qe_OrgManager) return {};
  const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(builderId));
  if (!p) return {};
  const auto org = static_cast<int16_t>(p->orgId);
  return qe_OrgManager->IndexOfId(org) < 0 ? std::string() : qe_OrgManager->NameOf(org);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Object

TVor_ItemNpc::TVor_ItemNpc(uint8_t kind) : Kind(kind) {
  switch (kind) {
    case kCampfire: FrameInterval = 120, FrameCount = 4, Frame2Count = 6, Stage = 2; break;
    case kWishTree: FrameInterval = 150, FrameCount = 2, Frame2Count = 13; break;
    case kSandcastle: FrameInterval = 80, FrameCount = 13, Frame2Count = 13; break;
    case kResourceArea: FrameInterval = 160, FrameCount = 5; break;
    case kStall: LineColour = 0xF800; break;
    default: break;
  }
}

void TVor_ItemNpc::Update(uint32_t now) {
  const bool due = now - FrameTime > FrameInterval;
  switch (Kind) {
    case kCampfire:
      if (due) {
        if (++Frame >= FrameCount) Frame = 0;
        if (++Frame2 >= Frame2Count) Frame2 = 0;
        FrameTime = now;
      }
      MainRect = {Frame * 96, 0, Frame * 96 + 96, State == 0 ? 96 : 48};
      SecondRect = {Frame2 * 144, 0, Frame2 * 144 + 144, 144};
      break;
    case kWishTree:
      if (Counter >= 300) break;
      if (due) {
        if (++Frame >= FrameCount) {
          Frame = 0;
          if (TVor_ItemNpcManager* m = qe_ItemNpcManager) {
            if (m->ChaseRunning) {
              m->StepTreeLightChase();
              FrameInterval = 40;
            } else {
              m->StartTreeLights();
              FrameInterval = 150;
            }
          }
        }
        FrameTime = now;
      }
      if (now - SecondTime >= 1001) {
        ++Counter;
        SecondTime = now;
      }
      break;
    case kResourceArea:
      if (due) {
        if (++Frame >= FrameCount) Frame = 0;
        FrameTime = now;
      }
      break;
    case kSandcastle:
      if (now - FrameTime < 81) break;
      if (Finishing) {
        if (++Frame >= FrameCount) Frame = 0;
        if (++Frame2Count > 21) {
          Finishing = 0;
          Frame = 0;
          FrameCount = 15;
          Frame2Count = 0;
          Ended = true;  // the manager removes it after this step
          break;
        }
        MainRect = {0, Frame * 150, 150, Frame * 150 + 150};
        FrameTime = now;
      }
      if (Counter != 0) {
        if (++FloatStep > 40) {
          FloatStep = 0;
          Counter = 0;
        }
        FrameTime = now;
      }
      break;
    default: break;
  }
}

void TVor_ItemNpc::Draw(int32_t camX, int32_t camY, int32_t mouseX, int32_t mouseY) const {
  const TVor_ItemNpcManager* m = qe_ItemNpcManager;
  if (!m) return;
  const int32_t sx = X - camX, sy = Y - camY;
  switch (Kind) {
    case kCampfire: {
      DrawPicked(this, m->Picture(FirePicture(State)), mouseX, mouseY, sx, State == 0 ? sy : sy + 48, &MainRect);
      if (qe_SceneState && IsFireLitHour(qe_SceneState->DoubleHour)) DrawLight(Stage, Frame, sx + 45, sy + 60);
      if (const char* grill = Variant == 255 ? nullptr : GrillPicture(Variant))
        DrawPicked(this, m->Picture(grill), mouseX, mouseY, sx - 20, sy - 30, &SecondRect);
      break;
    }
    case kWishTree:
      DrawPicked(this, m->Picture("XMasTree"), mouseX, mouseY, sx, sy, nullptr);
      if (Counter < 300) DrawLight(3, Frame, sx + 105, sy + 310);
      DrawPicked(this, m->Picture("snowpm5"), mouseX, mouseY, sx - 80, sy + 210, nullptr);
      DrawPicked(this, m->Picture("snowpm4"), mouseX, mouseY, sx + 160, sy + 210, nullptr);
      break;
    case kSandcastle: {
      if (Stage == 0 || Variant < 1 || Variant > 3) break;
      const int picture = Stage <= 2 ? 1 : Stage - 1;
      DrawPicked(this, m->Picture("ksand" + std::to_string(Variant) + std::to_string(picture)), mouseX, mouseY, sx,
                 sy, nullptr);
      break;
    }
    case kResourceArea: {
      const auto& l = TVor_ItemNpcManager::kLayouts[LayoutIndex < 6 ? LayoutIndex : 0];
      const int32_t places[3][2] = {{sx, sy}, {sx + l.Dx1, sy + l.Dy1}, {sx + l.Dx2, sy + l.Dy2}};
      if (State == 1) {
        DrawPicked(this, m->Picture(TreePicture(Variant) ? TreePicture(Variant) : ""), mouseX, mouseY, sx, sy,
                   nullptr);
        break;
      }
      for (const auto& p : places) {
        if (State == 2) {
          const plat::Rect src{0, Frame * 96, 48, Frame * 96 + 96};
          DrawPicked(this, m->Picture(FishPicture(Frame)), mouseX, mouseY, p[0], p[1], &src);
        } else if (State == 3) {
          const plat::Rect src{0, Frame * 48, 96, Frame * 48 + 48};
          if (const char* ore = OrePicture(Variant)) DrawPicked(this, m->Picture(ore), mouseX, mouseY, p[0], p[1], &src);
        } else if (State == 4) {
          if (const char* seed = SeedPicture(Variant)) DrawPicked(this, m->Picture(seed), mouseX, mouseY, p[0], p[1], nullptr);
        }
      }
      break;
    }
    case kStall: {
      const std::string look = StallPicture(Variant);
      if (look.empty() || !qe_ScreenPic.Loaded()) break;
      if (const Tqe_Mem8bit* pic = m->Picture(look)) qe_ScreenPic.DrawFrom(sx, sy, *pic, true);
      if (const Tqe_Mem8bit* sign = m->Picture("Vendor22"); sign && (SignX || SignY))
        qe_ScreenPic.DrawFrom(SignX - camX, SignY - camY, *sign, true);
      break;
    }
    default: break;
  }
}

void TVor_ItemNpc::DrawOverlay(int32_t camX, int32_t camY) const {
  const TVor_ItemNpcManager* m = qe_ItemNpcManager;
  if (!m) return;
  const int32_t sx = X - camX, sy = Y - camY;
  if (Kind == kWishTree) {
    if (Counter >= 300) return;
    // Light 1 blinks with the frame; the others are the lit ones of the current pattern.
    if (Frame == 1) {
      if (const Tqe_Mem8bit* first = m->Picture("TL01"))
        DrawAdditiveToScreen(first, sx + m->LightX[0], plat::Rect{0, 0, first->Width(), first->Height()},
                             sy + m->LightY[0]);
    }
    for (int n = 2; n <= 39; ++n) {
      const std::string number = std::to_string(n);
      if (std::find(m->TreeLights.begin(), m->TreeLights.end(), number) == m->TreeLights.end()) continue;
      char name[8];
      std::snprintf(name, sizeof name, "TL%.2d", n);
      DrawLightOnScreen(m->Picture(name), sx + m->LightX[static_cast<size_t>(n - 1)], true,
                        sy + m->LightY[static_cast<size_t>(n - 1)]);
    }
    return;
  }
  if (Kind != kSandcastle) return;
  plat::SurfaceView back = UiBackSurface();
  if (Counter != 0 && back.Valid()) {
    const int32_t tx = sx + 57, ty = sy - FloatStep + 70;
    if (Counter >= 20) UiText().DrawText(back, 2, tx, ty, true, "+" + std::to_string(Counter), 20, 200, 0, 0x07FF, 0);
    else if (Counter > 0) UiText().DrawText(back, 0, tx, ty, true, "+" + std::to_string(Counter), 20, 200, 0, 0x07E0, 0);
    else UiText().DrawText(back, 0, tx, ty, true, std::to_string(Counter), 20, 200, 0, 0xF800, 0);
  }
  if (Finishing)
    for (const char* effect : {"012", "374", "014"}) DrawAdditiveToScreen(m->Picture(effect), sx + 80, MainRect, sy + 40);
}

void TVor_ItemNpc::DrawHoverLabel(int32_t camX, int32_t camY) const {
  const int32_t sx = X - camX, sy = Y - camY;
  switch (Kind) {
    case kCampfire:
      if (qe_Cursor && qe_Cursor->Kind == 51) qe_Cursor->SetKind(52);
      DrawLabel(sx + 25, sy + 90, "营火堆", 0xFFE0);
      break;
    case kWishTree: DrawLabel(sx + 70, sy + 330, "圣诞许愿树", 0xFFE0); break;
    case kSandcastle:
      DrawLabel(sx + 24, sy + 85, Name, 0xF81F);
      DrawLabel(sx + 24, sy + 105, "完成度:" + std::to_string(State) + "%", 0xFFE0);
      break;
    case kResourceArea: DrawLabel(sx + 32, sy + 25, Name, 0xFFE0); break;
    default: break;
  }
}

void TVor_ItemNpc::Click(int32_t camX, int32_t camY, int32_t mouseX, int32_t mouseY) {
  const int32_t sx = X - camX, sy = Y - camY;
  const int cursor = qe_Cursor ? qe_Cursor->Kind : 0;
  if (Kind == kCampfire) {
    if (mouseX < sx || mouseX >= sx + 96 || mouseY < sy || mouseY >= sy + 96) return;
    const Tqe_Man* own = OwnMan();
    if (!own) return;
    const double dx = own->GetX() - (X + 52.0), dy = own->GetY() - (Y + 76.0);
    const auto d = static_cast<int64_t>(std::sqrt(dx * dx + dy * dy));
    if (d > kCampfireReach) return WorkNotice("距离太远");
    if (qe_Barbecue || Variant == 255 || Variant == 0) return;
    if (qe_MsgSender) qe_MsgSender->SendKind98(18, Bytes32(Id));
    qe_PendingCampfire = Id;
    return;
  }
  if (Kind == kWishTree) {
    if (cursor == 58 && qe_MsgSender) qe_MsgSender->SendKind98(162, qe_CommandForm ? qe_CommandForm->WishText : "");
    return;
  }
  if (Kind == kSandcastle) {
    if (cursor != 102) return;
    if (qe_Cursor->ShortcutSlot != 255 && qe_Role) qe_Role->RemoveShortcut(qe_Cursor->ShortcutSlot);
    if (qe_MsgSender) qe_MsgSender->SendKind98(91, Bytes32(Id));
    return;
  }
  if (Kind != kResourceArea) return;
  Tmef_HighLevelSkill* skill = qe_HighLevelSkill;
  if (!skill || !qe_ItemNpcManager) return;
  const uint8_t category = State;
  if (category == 3 && !qe_ItemNpcManager->IsOnItemNpcFootprint(camX + mouseX, camY + mouseY)) return;
  if (!skill->IsInWorkRange(mouseX, mouseY)) {
    WorkNotice("距离太远，无法工作或授权");
    PutToolAway();
    return;
  }
  if (!skill->HasWorkEnergy()) {
    WorkNotice("(精力不足)无法工作");
    PutToolAway();
    return;
  }
  const Tqe_Man* own = OwnMan();
  const bool owner = own && own->Id == OwnerId;
  const bool authorised = skill->AuthorisedArea == static_cast<uint16_t>(Id) && Id != 0;
  if (authorised && cursor != 0 && Tmef_HighLevelSkill::IsToolForCategory(skill->ToolCode, category))
    skill->SetWorkState(0);
  if (!authorised && !owner) return WorkNotice("你无法在此资源区工作");
  if (owner) {
    if (cursor == 0) {
      if (category == 4) {
        skill->StartWork(4, static_cast<uint16_t>(Id), 0, 0, 0);
      } else if (category == 2) {
        return;
      } else if (!qe_PermitWorkerForm) {
        qe_PendingWorkArea = static_cast<uint16_t>(Id);
        if (qe_MsgSender) {
          std::string body;
          body.push_back(static_cast<char>(Id & 0xFF));
          body.push_back(static_cast<char>((Id >> 8) & 0xFF));
          qe_MsgSender->SendKindA0(7, body);
        }
      }
    } else if (category == 4) {
      return;
    } else if (Tmef_HighLevelSkill::IsToolForCategory(skill->ToolCode, category)) {
      skill->SetWorkState(0);
    }
  }
  if (skill->WorkState != 0) return;
  InputHooks().SetTimedActionStart(CurrentTimeMs);
  InputHooks().SetTimedActionFlag(true);
  skill->WorkCategory = category;
  skill->AreaId = static_cast<uint16_t>(Id);
  skill->StartWork(category, static_cast<uint16_t>(Id), skill->ToolCode, skill->ToolAmount, skill->ToolVariant);
}

void TVor_ItemNpc::PlaceRack() {
  if (Kind != kCampfire || Variant != 255) return;
  const Tqe_Man* own = OwnMan();
  if (own && own->Id == Id) {
    if (qe_MsgSender) qe_MsgSender->SendKind98(17, Bytes32(Id));
  } else {
    WorkNotice("不是自个儿的营火堆");
  }
}

// ---------------------------------------------------------------------------------------------------------
// Manager

TVor_ItemNpcManager::TVor_ItemNpcManager() = default;
TVor_ItemNpcManager::~TVor_ItemNpcManager() { Clear(); }

bool TVor_ItemNpcManager::GroupLoaded(uint8_t group) const { return group < loaded_.size() && loaded_[group]; }

void TVor_ItemNpcManager::LoadPictureGroup(uint8_t group) {
  if (group >= loaded_.size()) return;
  std::vector<std::pair<const char*, std::string>> names;  // archive, entry
  auto add = [&](const char* archive, const std::string& name) { names.emplace_back(archive, name); };
  switch (group) {
    case kCampfire:
      for (const char* n : {"bfire", "mfire", "sfire", "gempty", "gother", "gfish", "gchick", "gpig"}) add(kArchive1, n);
      break;
    case kWishTree:
      add(kArchive1, "XMasTree");
      for (int i = 1; i <= 39; ++i) {
        char n[8];
        std::snprintf(n, sizeof n, "TL%.2d", i);
        add(kArchive1, n);
      }
      for (int i = 1; i <= 5; ++i) add(kArchive1, "snowpm" + std::to_string(i));
      for (size_t i = 0; i < kTreeLightPlaces.size(); ++i) LightX[i] = kTreeLightPlaces[i][0], LightY[i] = kTreeLightPlaces[i][1];
      break;
    case kSandcastle:
      for (int look = 1; look <= 3; ++look)
        for (int p = 1; p <= 6; ++p) add(kArchive2, "ksand" + std::to_string(look) + std::to_string(p));
      add(kKongFu, "012");
      add(kKongFu, "014");
      add(kKongFu6, "374");
      break;
    case kResourceArea:
      for (const char* n : {"sun", "moon", "star", "rTree1", "rTree2", "yTree1", "yTree2", "bTree1", "bTree2", "yfish",
                            "rfish", "bfish"})
        add(kArchive1, n);
      for (const char* n : {"rSeed", "ySeed", "bSeed"}) add(kArchive2, n);
      break;
    case kStall:
      for (int look = 1; look <= 20; ++look) add(kArchive2, StallPicture(static_cast<uint8_t>(look)));
      add(kArchive2, "Vendor22");
      break;
    default: return;
  }
  std::unique_ptr<Tqe_MrgFile> first, second, effects, effects6;
  for (const auto& [archive, name] : names) {
    if (Picture(name)) continue;
    auto& file = archive == kArchive1 ? first : archive == kArchive2 ? second : archive == kKongFu ? effects : effects6;
    if (!file) file = std::make_unique<Tqe_MrgFile>(archive, MrgMissing::Empty);
    if (auto pic = LoadArchivePicture(*file, name)) pictures_.emplace_back(name, std::move(pic));
  }
  loaded_[group] = true;
}

const Tqe_Mem8bit* TVor_ItemNpcManager::Picture(std::string_view name) const {
  for (const auto& [n, pic] : pictures_)
    if (n == name) return pic.get();
  return nullptr;
}

void TVor_ItemNpcManager::Clear() {
  for (auto& s : Slots) {
    if (s && qe_MapCtrl) qe_MapCtrl->ForgetObject(s.get());
    s.reset();
  }
  pictures_.clear();
  loaded_.fill(false);
  index_.clear();
  firstFree_ = 0;
  Count = 0;
  HighWater = 0;
}

TVor_ItemNpc* TVor_ItemNpcManager::GetItemNpc(int32_t slot) const {
  return slot >= 0 && slot < kSlots ? Slots[static_cast<size_t>(slot)].get() : nullptr;
}

int32_t TVor_ItemNpcManager::FindFreeSlot() const {
  for (int32_t i = firstFree_; i < kSlots; ++i)
    if (!Slots[static_cast<size_t>(i)]) return i;
  return -1;
}

int32_t TVor_ItemNpcManager::FindItemNpc(int32_t id, uint8_t kind) const {
  const auto it = index_.find(IndexKey(id, kind));
  return it == index_.end() || it->second.empty() ? -1 : it->second.front();
}

int32_t TVor_ItemNpcManager::AddItemNpc(int32_t id, uint8_t kind, int32_t x, int32_t y, uint8_t variant,
                                        uint8_t state) {
  const int32_t slot = FindFreeSlot();
  if (slot < 0) return -1;
  ++Count;
  if (slot == HighWater) ++HighWater;
  auto o = std::make_unique<TVor_ItemNpc>(kind);
  o->Id = id;
  o->Variant = variant;
  o->State = state;
  switch (kind) {
    case kCampfire:
      o->X = x - 52, o->Y = y - 76, o->AnchorX = x, o->AnchorY = y;
      o->Stage = state == 0 ? 2 : state == 1 ? 3 : 1;
      break;
    case kWishTree:
      o->X = x, o->Y = y, o->AnchorX = x + 110, o->AnchorY = y + 320;
      o->Counter = static_cast<int16_t>(variant + state);
      o->Variant = 0, o->State = 0;
      break;
    case kSandcastle:
      o->X = x - 40, o->Y = y - 146, o->AnchorX = x + 12, o->AnchorY = y - 70;
      o->Stage = state <= 20 ? 1 : state <= 40 ? 2 : state <= 60 ? 3 : state <= 80 ? 4 : state <= 99 ? 5 : 6;
      o->Name = BuilderOrgName(id);
      break;
    case kResourceArea:
      if (state == 1) {
        o->X = x - 96, o->Y = y - 220, o->AnchorX = x - 96, o->AnchorY = y + 15, o->LayoutIndex = 0;
        o->Cells[0] = {static_cast<int16_t>(Div16(x - 16)), static_cast<int16_t>(Div16(y - 12)), true};
      } else if (state == 2) {
        o->X = x - 32, o->Y = y - 25, o->AnchorX = x, o->AnchorY = y - 25, o->LayoutIndex = 2;
        o->FrameInterval = 250;
      } else if (state == 3 || state == 4) {
        o->X = x - 25, o->Y = y - 32, o->AnchorX = x - 25, o->AnchorY = y;
        o->LayoutIndex = state == 3 ? 2 : 0;
        const TLayout& l = kLayouts[o->LayoutIndex];
        o->Cells[0] = {static_cast<int16_t>(Div16(x)), static_cast<int16_t>(Div16(y)), true};
        o->Cells[1] = {static_cast<int16_t>(Div16(x + l.Dx1)), static_cast<int16_t>(Div16(y + l.Dy1)), true};
        o->Cells[2] = {static_cast<int16_t>(Div16(x + l.Dx2)), static_cast<int16_t>(Div16(y + l.Dy2)), true};
      }
      break;
    case kStall: {
      const int32_t left = x - 140, top = y - 70;
      o->X = left, o->Y = top, o->AnchorX = left, o->AnchorY = top;
      o->Cells[0] = {static_cast<int16_t>(Div16(left)), static_cast<int16_t>(Div16(top)), true};
      static const int32_t kSigns[11][2] = {{0, 0},     {140, -42}, {162, -26}, {151, -46}, {174, -50}, {174, -50},
                                            {172, -47}, {151, -46}, {151, -46}, {150, -30}, {168, -57}};
      if (variant >= 1 && variant <= 10) o->SignX = left + kSigns[variant][0], o->SignY = top + kSigns[variant][1];
      break;
    }
    default: break;
  }
  Slots[static_cast<size_t>(slot)] = std::move(o);
  std::vector<int32_t>& same = index_[IndexKey(id, kind)];
  same.insert(std::lower_bound(same.begin(), same.end(), slot), slot);
  firstFree_ = slot + 1;
  return slot;
}

void TVor_ItemNpcManager::RemoveItemNpc(int32_t id, uint8_t kind) {
  const int32_t slot = FindItemNpc(id, kind);
  if (slot < 0) return;
  auto& s = Slots[static_cast<size_t>(slot)];
  if (s->Kind == kSandcastle && s->Finishing) return;
  --Count;
  if (qe_MapCtrl) qe_MapCtrl->ForgetObject(s.get());
  if (qe_MenuHandler && qe_MenuHandler->Hover == s.get()) qe_MenuHandler->Hover = nullptr;
  s.reset();
  if (const auto it = index_.find(IndexKey(id, kind)); it != index_.end()) {
    std::erase(it->second, slot);
    if (it->second.empty()) index_.erase(it);
  }
  firstFree_ = std::min(firstFree_, slot);
  while (HighWater > 0 && !Slots[static_cast<size_t>(HighWater - 1)]) --HighWater;
}

bool TVor_ItemNpcManager::IsOnItemNpcFootprint(int32_t px, int32_t py, uint8_t kind) const {
  auto in = [&](int32_t l, int32_t t, int32_t r, int32_t b) { return px >= l && px < r && py >= t && py < b; };
  for (int32_t i = 0; i < HighWater; ++i) {
    const TVor_ItemNpc* o = Slots[static_cast<size_t>(i)].get();
    if (!o || (kind != 0 && o->Kind != kind)) continue;
    if (o->Kind == kSandcastle && in(o->X - 35, o->Y - 35, o->X + 165, o->Y + 165)) return true;
    if (o->Kind == kResourceArea && o->State == 3 && in(o->X - 60, o->Y, o->X + 120, o->Y + 80)) return true;
    if (o->Kind == kStall) {
      const int32_t l = std::max(o->X + 15, px - 125), r = std::min(o->X + 265, px + 125);
      const int32_t t = std::max(o->Y + 10, py), b = std::min(o->Y + 140, py + 150);
      if (l < r && t < b) return true;
    }
  }
  return false;
}

bool TVor_ItemNpcManager::IsOnResourceAreaCells(int32_t cellX, int32_t cellY) const {
  for (int32_t i = 0; i < HighWater; ++i) {
    const TVor_ItemNpc* o = Slots[static_cast<size_t>(i)].get();
    if (!o || o->Kind != kResourceArea) continue;
    for (const TCellPair& c : o->Cells)
      if (c.Set && cellX >= c.X && cellX < c.X + 5 && cellY >= c.Y && cellY < c.Y + 2) return true;
  }
  return false;
}

void TVor_ItemNpcManager::AddVisibleToDrawList(int32_t camX, int32_t camY, int32_t sceneKind) const {
  if ((sceneKind != 0 && sceneKind != 1) || !qe_MapCtrl) return;
  for (int32_t i = 0; i < HighWater; ++i) {
    const TVor_ItemNpc* o = Slots[static_cast<size_t>(i)].get();
    if (!o) continue;
    if (o->AnchorX >= camX - 150 && o->AnchorX < camX + 950 && o->AnchorY >= camY - 150 && o->AnchorY < camY + 690)
      qe_MapCtrl->AddToDrawList(o, TDrawKind::ItemNpc, o->AnchorX, o->AnchorY);
  }
}

void TVor_ItemNpcManager::UpdateAll(uint32_t now) {
  const void* hover = qe_MenuHandler ? qe_MenuHandler->Hover : nullptr;
  bool hovered = false;
  for (int32_t i = 0; i < HighWater; ++i) {
    TVor_ItemNpc* o = Slots[static_cast<size_t>(i)].get();
    if (!o) continue;
    o->Update(now);
    if (o->Ended) {  // a sandcastle's finishing effect is over
      RemoveItemNpc(o->Id, o->Kind);
      continue;
    }
    if (o == hover) hovered = true;
  }
  if (!hovered && qe_Cursor && qe_Cursor->Kind == 52) qe_Cursor->SetKind(51);
  if (qe_Barbecue && !GetItemNpc(qe_Barbecue->CampfireSlot)) qe_Barbecue->Close();
}

void TVor_ItemNpcManager::SetGrill(int32_t id, uint8_t content) {
  if (TVor_ItemNpc* o = GetItemNpc(FindItemNpc(id, kCampfire))) o->Variant = content == 0 ? 255 : content;
}

void TVor_ItemNpcManager::SetFireState(int32_t id, uint8_t state) {
  if (TVor_ItemNpc* o = GetItemNpc(FindItemNpc(id, kCampfire))) {
    o->State = state;
    o->Stage = state == 1 ? 3 : 1;
  }
}

bool TVor_ItemNpcManager::IsRoastable(uint16_t c) {
  return (c >= 44252 && c <= 44269) || (c >= 44051 && c <= 44067) || c == 44212 || c == 44270 || c == 44354 ||
         c == 44355;
}

void TVor_ItemNpcManager::RequestRoast(int32_t campfireId, uint16_t itemCode, uint16_t amount, uint8_t variant) {
  if (!IsRoastable(itemCode)) return WorkNotice("此物品不能烤");
  if (!qe_MsgSender) return;
  std::string body = Bytes32(campfireId);
  body.push_back(static_cast<char>(itemCode & 0xFF));
  body.push_back(static_cast<char>(itemCode >> 8));
  body.push_back(static_cast<char>(amount & 0xFF));
  body.push_back(static_cast<char>(amount >> 8));
  body.push_back(static_cast<char>(variant));
  qe_MsgSender->SendKind98(20, body);
}

void TVor_ItemNpcManager::ResourceKindOf(uint16_t code, uint8_t& category, uint8_t& variant) {
  auto in = [code](int a, int b) { return code >= a && code <= b; };
  if (in(59301, 59330)) category = 1, variant = static_cast<uint8_t>(1 + WorldRandom(2));
  else if (in(59334, 59363)) category = 1, variant = static_cast<uint8_t>(3 + WorldRandom(2));
  else if (in(59367, 59396)) category = 1, variant = static_cast<uint8_t>(5 + WorldRandom(2));
  else if (in(59501, 59530)) category = 2, variant = 9;
  else if (in(59601, 59630)) category = 4, variant = 1;
  else if (in(59634, 59663)) category = 4, variant = 2;
  else if (in(59667, 59696)) category = 4, variant = 3;
  else if (in(59034, 59063)) category = 3, variant = 2;
  else if (in(59067, 59096)) category = 3, variant = 3;
  else category = 3, variant = 1;
}

bool TVor_ItemNpcManager::UpdateResourceAreas(std::string_view entries) {
  constexpr size_t kEntry = 13;
  for (size_t at = 0; at + kEntry <= entries.size(); at += kEntry) {
    TMsgBody in(entries, at);
    const uint16_t code = in.U16();
    const int32_t owner = in.I32();
    const uint16_t area = in.U16(), x = in.U16(), y = in.U16();
    const uint8_t operation = in.U8();
    const Tqe_Man* own = OwnMan();
    if (own && own->Id == owner && qe_Radar && qe_Radar->AreaNumber == area) FreeRadar();
    if (operation == 1) {
      uint8_t category = 0, variant = 0;
      ResourceKindOf(code, category, variant);
      EnsureGroup(kResourceArea);
      if (TVor_ItemNpc* o = GetItemNpc(AddItemNpc(area, kResourceArea, x, y, variant, category))) {
        o->ResourceCode = code;
        o->OwnerId = owner;
        o->Name = ItemRecordOfCode(code).Name;
      }
    } else if (operation == 2) {
      Tmef_HighLevelSkill* skill = qe_HighLevelSkill;
      if (skill && (skill->AuthorisedArea == area || (skill->WorkState == 0 && skill->AreaId == area))) {
        skill->AuthorisedArea = 0;
        skill->SetWorkState(1);
        if (qe_Cursor) {
          qe_Cursor->SetKind(0);
          qe_Cursor->SetTargetMode(false);
        }
        InputHooks().SetTimedActionFlag(false);
        skill->ResultSlot = 0;
        WorkNotice("你的工作区已被回收了");
        if (qe_Role) qe_Role->workState = 0;
      }
      RemoveItemNpc(area, kResourceArea);
    }
  }
  return entries.size() % kEntry == 0;
}

// ---------------------------------------------------------------------------------------------------------

bool TVor_ItemNpcManager::HandleSandcastleMessage(uint8_t subCode, std::string_view body) {
  TMsgBody in(body);
  switch (subCode) {
    case 90:
      AddItemNpcList(kSandcastle, body);
      return body.size() % 10 == 0;
    case 91: {
      const int32_t id = in.I32();
      const uint8_t progress = in.U8();
      UpdateProgress(kSandcastle, id, 100, progress);
      return true;
    }
    case 92: {
      const int32_t id = in.I32();
      const uint16_t x = in.U16(), y = in.U16();
      const uint8_t look = in.U8();
      AddItemNpc(id, kSandcastle, x, y, look, 15);
      const Tqe_Man* own = OwnMan();
      if (own && own->Id == id && qe_Cursor) qe_Cursor->Cancel();
      return true;
    }
    case 93: {
      const int32_t id = in.I32();
      RemoveItemNpc(id, kSandcastle);
      return true;
    }
    case 94: {
      const uint8_t result = in.U8();
      if (result == 1) {
        if (qe_Role) qe_Role->RemoveBagItem(63012, 0, 0, 200);
      } else {
        WorkNotice("堆沙堡失败");
      }
      return true;
    }
    case 95: {
      const int32_t id = in.I32();
      const uint32_t total = in.U32();
      if (TVor_ItemNpc* o = GetItemNpc(FindItemNpc(id, kSandcastle))) o->Finishing = 1;
      const Tqe_Man* own = OwnMan();
      if (own && own->Id == id) PlaySoundEffect("sg16", true);
      std::string name;
      if (KnownPlayerName(id, name))
        GameChatLine("<沙堡讯息>" + name + "堆好沙堡，目前组织累计沙堡数为" + std::to_string(total / 100) + "个", 14);
      return true;
    }
    default: return true;
  }
}

void TVor_ItemNpcManager::AddItemNpcList(uint8_t kind, std::string_view entries) {
  for (size_t at = 0; at + 10 <= entries.size(); at += 10) {
    TMsgBody e(entries, at);
    const int32_t id = e.I32();
    const uint16_t x = e.U16(), y = e.U16();
    const uint8_t b8 = e.U8(), b9 = e.U8();
    AddItemNpc(id, kind, x, y, b8, b9);
  }
}

void TVor_ItemNpcManager::UpdateProgress(uint8_t kind, int32_t id, int threshold, uint8_t value) {
  const int32_t slot = FindItemNpc(id, kind);
  TVor_ItemNpc* o = GetItemNpc(slot);
  if (!o) return;
  o->Counter = static_cast<int16_t>(value - o->State);
  o->State = value;
  if (kind == kSandcastle) SetSandcastleStage(slot, value);
  if (value < threshold || !qe_Role || !qe_OrgManager) return;
  const int16_t own = static_cast<int16_t>(qe_Role->GetOrganizationId());
  if (qe_OrgManager->IndexOfId(own) != -1 && o->Name != qe_OrgManager->NameOf(own)) o->Finishing = 1;
}

void TVor_ItemNpcManager::SetSandcastleStage(int32_t slot, uint8_t p) {
  TVor_ItemNpc* o = GetItemNpc(slot);
  if (!o || p > 120) return;
  o->Stage = p <= 20 ? 1 : p <= 40 ? 2 : p <= 60 ? 3 : p <= 80 ? 4 : p <= 99 ? 5 : 6;
}

bool TVor_ItemNpcManager::AddWishTree(std::string_view record) {
  TMsgBody in(record);
  const uint16_t map = in.U16(), x = in.U16(), y = in.U16(), seconds = in.U16();
  uint8_t first = 0, second = 0;
  if (seconds == 0) first = 255, second = 46;
  else if (seconds < 256) first = static_cast<uint8_t>(seconds);
  else first = 255, second = static_cast<uint8_t>(std::min(seconds - 255, 255));
  AddItemNpc(map, kWishTree, x - 110, y - 290, first, second);
  return true;
}

bool TVor_ItemNpcManager::ShowChristmasWish(std::string_view body) {
  TMsgBody in(body);
  const int32_t wisher = in.I32();
  TVor_ItemNpc* tree = GetItemNpc(FindItemNpc(qe_SceneState ? qe_SceneState->MapId : 0, kWishTree));
  if (!tree) return true;
  // The wish is a peer's text: bounded and cut at a character boundary, shown as text only.
  const std::string wish = CutGbkText(body.substr(4), 100);
  std::string name;
  KnownPlayerName(wisher, name);
  ShowFireworkText(tree->X + 100 + WorldRandom(30) - 15, tree->Y + 300 + WorldRandom(60) - 30, wish);
  const Tqe_Man* own = OwnMan();
  if (qe_Role && own && own->Id == wisher) qe_Role->RemoveBagItem(58108, 0, 0, 200);
  tree->Counter = 1;
  GameChatLine("<圣诞心愿>" + name + ":" + wish, 14);
  return true;
}

void TVor_ItemNpcManager::StartTreeLights() {
  TreeLights.clear();
  const int n = WorldRandom(39);
  if (n == 1 || n == 11 || n == 21) {
    const bool down = WorldRandom(40) % 2 == 0;
    TreeLights = {down ? "39" : "1"};
    ChaseDirection = down ? 2 : 1;
    ChaseRunning = 1;
    return;
  }
  for (int i = 0; i <= n; ++i) TreeLights.push_back(std::to_string(WorldRandom(39) + 1));
}

void TVor_ItemNpcManager::StepTreeLightChase() {
  const int n = TreeLights.empty() ? 0 : std::atoi(TreeLights.front().c_str());
  if (ChaseDirection == 1 ? n >= 40 : n < 2) {
    ChaseRunning = 0;
    ChaseDirection = 0;
    return;
  }
  if (ChaseDirection == 1) TreeLights = {std::to_string(n + 1), std::to_string(n + 2), std::to_string(n + 3)};
  else TreeLights = {std::to_string(n - 1), std::to_string(n), std::to_string(n + 1)};
}

namespace {
// The goods places of a stall by layout row (looks 1, 2, 3/4/6/7/8, 5, 9, 10).
constexpr int16_t kGoodsRows[6][10][2] = {
    {{47, 13}, {28, 47}, {87, 21}, {135, 4}, {73, 63}, {127, 44}, {182, 22}, {128, 83}, {176, 63}, {221, 45}},
    {{40, 31}, {87, 14}, {122, 0}, {95, 40}, {134, 19}, {134, 53}, {171, 39}, {140, 75}, {192, 62}, {219, 35}},
    {{21, 34}, {67, 9}, {109, 3}, {151, 3}, {191, 16}, {230, 36}, {188, 57}, {145, 72}, {102, 66}, {61, 54}},
    {{35, 53}, {76, 34}, {118, 24}, {160, 6}, {203, 0}, {106, 74}, {146, 63}, {183, 47}, {222, 37}, {208, 88}},
    {{37, 35}, {81, 19}, {121, 8}, {74, 56}, {118, 46}, {162, 28}, {123, 85}, {164, 67}, {203, 34}, {207, 72}},
    {{89, 0}, {140, 0}, {188, 4}, {228, 28}, {217, 74}, {173, 91}, {125, 94}, {75, 87}, {32, 61}, {42, 15}}};
int GoodsRow(uint8_t look) {
  switch (look) {
    case 1: return 0;
    case 2: return 1;
    case 3: case 4: case 6: case 7: case 8: return 2;
    case 5: return 3;
    case 9: return 4;
    case 10: return 5;
    default: return -1;  // other looks lay no goods
  }
}

// The first ten goods on the ground around the stall point (X, Y); later entries are read and skipped.
void LayGoods(int32_t ownerId, uint16_t x, uint16_t y, uint8_t look, std::string_view goods) {
  const int row = GoodsRow(look);
  if (row < 0 || !qe_GdItemManager) return;
  for (size_t n = 0; n < 10 && (n + 1) * 3 <= goods.size(); ++n) {
    TMsgBody e(goods, n * 3);
    const uint8_t ownerKind = e.U8();
    const uint16_t code = e.U16();
    if (ownerKind > 255 - 20) continue;  // its kind byte would wrap below the stall goods' range
    qe_GdItemManager->AddOwnedItem(code, 0, static_cast<uint16_t>(x - 255 + kGoodsRows[row][n][0]),
                                   static_cast<uint16_t>(y - 105 + kGoodsRows[row][n][1]), 200, ownerId,
                                   static_cast<uint8_t>(ownerKind + 20));
  }
}
}  // namespace

void TVor_ItemNpcManager::AddStall(int32_t ownerId, int32_t manX, int32_t manY, uint8_t look, uint8_t state,
                                   std::string_view goods) {
  const auto x = static_cast<uint16_t>(manX + 140), y = static_cast<uint16_t>(manY + 130);
  LayGoods(ownerId, x, y, look, goods);
  AddItemNpc(ownerId, kStall, x - 140, y - 70, look, state);
}

void TVor_ItemNpcManager::AddTemplateStall(int32_t ownerId, int32_t px, int32_t py, uint8_t look, uint8_t state,
                                           std::string_view goods) {
  const auto x = static_cast<uint16_t>(px + 140), y = static_cast<uint16_t>(py + 130);
  LayGoods(ownerId, x, y, look, goods);
  AddStallObject(ownerId, kStall, x - 140, y - 70, look, state);
}

int32_t TVor_ItemNpcManager::AddStallObject(int32_t ownerId, uint8_t kind, int32_t x, int32_t y, uint8_t look,
                                            uint8_t state) {
  const int32_t slot = AddItemNpc(ownerId, kind, x, y, look, state);
  TVor_ItemNpc* o = GetItemNpc(slot);
  if (!o) return -1;
  o->Lines = StallTemplate.Lines;
  o->LineCount = StallTemplate.LineCount;
  o->CurrentLine = StallTemplate.CurrentLine;
  o->LineTime = StallTemplate.LineTime;
  o->LineColour = StallTemplate.LineColour;
  o->OwnerName = StallTemplate.OwnerName;
  return slot;
}

void TVor_ItemNpcManager::RemoveStall(int32_t ownerId) {
  RemoveItemNpc(ownerId, kStall);
  if (qe_GdItemManager) qe_GdItemManager->RemoveItems(ownerId, -1);
}

bool TVor_ItemNpcManager::HasStalls() const {
  for (int32_t i = 0; i < HighWater; ++i)
    if (const TVor_ItemNpc* o = Slots[static_cast<size_t>(i)].get(); o && o->Kind == kStall) return true;
  return false;
}

void TVor_ItemNpcManager::DrawStallBubbles(int32_t camX, int32_t camY, int32_t sceneKind, uint32_t now,
                                           bool showOwner) {
  for (int32_t i = 0; i < HighWater; ++i)
    if (TVor_ItemNpc* o = Slots[static_cast<size_t>(i)].get(); o && o->Kind == kStall)
      o->DrawStallBubble(camX, camY, sceneKind, now, showOwner);
}

void TVor_ItemNpc::TurnStallLine(uint32_t now) {
  if (now - LineTime <= 3000) return;
  LineTime = now;
  const int from = CurrentLine >= 4 ? 0 : CurrentLine + 1;
  for (int i = from; i <= 4; ++i)
    if (!Lines[static_cast<size_t>(i)].empty()) return void(CurrentLine = static_cast<uint8_t>(i));
  for (int i = 0; i <= std::min<int>(CurrentLine, 4); ++i)
    if (!Lines[static_cast<size_t>(i)].empty()) return void(CurrentLine = static_cast<uint8_t>(i));
}

void TVor_ItemNpc::DrawStallBubble(int32_t camX, int32_t camY, int32_t sceneKind, uint32_t now, bool showOwner) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  const int32_t sx = X - camX, sy = Y - camY;
  if (showOwner && !OwnerName.empty())
    UiText().DrawText(view, 0, sx + 110, sy - 70, true, OwnerName + " " + "的摊位", 15, 200, 0, 0xFFE0, 0);
  if (LineCount == 0 || sx < -200 || sx > 1000 || sy < -120 || sy > 720) return;
  const int32_t by = sceneKind == 0 ? sy - 140 : sceneKind == 1 ? sy - 155 : sy;
  int32_t textX = 0;
  if (sx > 399) {
    UiDrawPicture(qe_VendorPictures[0], sx - 10, by, true);
    textX = sx;
  } else {
    UiDrawPicture(qe_VendorPictures[1], sx + 140, by, true);
    textX = sx + 162;
  }
  TurnStallLine(now);
  const std::string& line = Lines[std::min<size_t>(CurrentLine, 4)];
  if (!line.empty()) UiText().DrawText(view, 0, textX, by + 15, true, line, 25, 100, 0, LineColour, 0);
}

TVor_ItemNpcManager& ItemNpcManager() {
  if (!qe_ItemNpcManager) qe_ItemNpcManager = new TVor_ItemNpcManager();
  return *qe_ItemNpcManager;
}

void FreeItemNpcManager() {
  delete qe_ItemNpcManager;
  qe_ItemNpcManager = nullptr;
  qe_PendingCampfire = 0;
}

TVor_ItemNpc* ItemNpcOf(const void* object) {
  if (!object || !qe_ItemNpcManager) return nullptr;
  for (int32_t i = 0; i < qe_ItemNpcManager->HighWater; ++i)
    if (qe_ItemNpcManager->Slots[static_cast<size_t>(i)].get() == object) return qe_ItemNpcManager->GetItemNpc(i);
  return nullptr;
}

void ItemNpcAction(const void* object, TWorldAction action, int x, int y) {
  TVor_ItemNpc* o = ItemNpcOf(object);
  if (!o) return;
  if (action == TWorldAction::Click) {
    o->Click(qe_MapCtrl ? qe_MapCtrl->OriginX : 0, qe_MapCtrl ? qe_MapCtrl->OriginY : 0, x, y);
  } else if (action == TWorldAction::ClickInRange) {
    o->PlaceRack();
  }
}

namespace {
void WarnItemNpc(int kind, int sub, const char* what) {
  WriteWarningLog("kind " + std::to_string(kind) + " sub-code " + std::to_string(sub) + ": " + what +
                  ", message dropped");
}
}  // namespace

bool HandleCampfireMessage(const std::string& body) {
  if (body.empty()) return false;
  const auto sub = static_cast<uint8_t>(body[0]);
  if (sub >= 90 && sub <= 95) {
    TVor_ItemNpcManager& m = ItemNpcManager();
    m.EnsureGroup(kSandcastle);
    if (!m.HandleSandcastleMessage(sub, std::string_view(body).substr(1))) WarnItemNpc(184, sub, "short sandcastle message");
    return true;
  }
  if (sub == 162) {
    TVor_ItemNpcManager& m = ItemNpcManager();
    m.EnsureGroup(kWishTree);
    if (!m.AddWishTree(std::string_view(body).substr(1))) WarnItemNpc(184, sub, "short wish-tree record");
    return true;
  }
  if (sub == 163) {
    if (qe_ItemNpcManager && !qe_ItemNpcManager->ShowChristmasWish(std::string_view(body).substr(1)))
      WarnItemNpc(184, sub, "no wisher");
    return true;
  }
  if (sub < 20 || sub > 25) return false;
  const std::string_view rest = std::string_view(body).substr(1);
  TMsgBody in(rest);
  TVor_ItemNpcManager& m = ItemNpcManager();
  m.EnsureGroup(kCampfire);
  switch (sub) {
    case 20:
      for (size_t at = 0; at + 10 <= rest.size(); at += 10) {
        TMsgBody e(rest, at);
        const int32_t id = e.I32();
        const uint16_t x = e.U16(), y = e.U16();
        const uint8_t grill = e.U8(), size = e.U8();
        if (m.FindItemNpc(id, kCampfire) < 0) m.AddItemNpc(id, kCampfire, x, y, grill == 0 ? 255 : grill, size);
      }
      if (rest.size() % 10 != 0) WarnItemNpc(184, sub, "part of a campfire entry");
      return true;
    case 21: {
      const int32_t id = in.I32();
      const uint16_t x = in.U16(), y = in.U16();
      if (m.FindItemNpc(id, kCampfire) < 0) m.AddItemNpc(id, kCampfire, x, y, 255, 0);
      return true;
    }
    case 22: case 25: {
      const int32_t id = in.I32();
      if (sub == 22) m.SetGrill(id, 1);
      else m.RemoveItemNpc(id, kCampfire);
      return true;
    }
    default: {  // 23 fire size, 24 grill content
      const int32_t id = in.I32();
      const uint8_t value = in.U8();
      if (sub == 23) m.SetFireState(id, value);
      else m.SetGrill(id, value);
      return true;
    }
  }
}

bool HandleResourceAreaMessage(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 2) return false;
  if (!ItemNpcManager().UpdateResourceAreas(std::string_view(body).substr(1)))
    WarnItemNpc(189, 2, "part of a resource-area entry");
  return true;
}
