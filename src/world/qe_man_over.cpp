// Texts and animations over a man, drawn in the overlay pass onto the back surface: status marker, chat
// bubble, name plate, emote and effect animations, the FGT002 mark; and the operations that start them.
#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "foundation/qe_cachepic.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_pixel.h"
#include "net/qe_msgsend.h"
#include "net/qe_sendhooks.h"
#include "platform/clock.h"
#include "world/qe_players.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_uiservices.h"
#include "world/qe_emotes.h"
#include "world/qe_man.h"
#include "world/qe_foreignsect.h"
#include "world/qe_manmanager.h"
#include "world/qe_manpics.h"
#include "world/qe_mapctrl.h"
#include "world/qe_worldhelp.h"

std::vector<std::pair<int32_t, int32_t>> GmLineAccountRanges;
int32_t GmLineKeptId = 0;
std::map<int32_t, std::string> GmLineValues;

namespace {

void Text(int32_t x, int32_t y, uint16_t colour, int32_t wrap, int32_t lineHeight, const std::string& text,
          uint8_t style = 0, uint16_t back = 0) {
  if (!qe_Chinese || text.empty()) return;
  plat::SurfaceView dst = UiBackSurface();
  if (!dst.Valid()) return;
  qe_Chinese->DrawText(x, y, style, colour, back, wrap, lineHeight, text, dst, back == 0);
}

void Picture(int32_t index, int32_t x, int32_t y, const plat::Rect& src) {
  plat::Surface* back = UiBackSurfaceObject();
  if (!qe_CachePicDB || !back || index < 0) return;
  qe_CachePicDB->DrawPicturePart(index, *back, x, y, src, true);
}

// Adds a frame of an effect picture onto the back surface, clipped to the 800 x 490 view above the panel;
// key colour 0 is skipped.
void BlitEffectFrame(const Tqe_MemSur& pic, int32_t x, plat::Rect src, int32_t y) {
  plat::Surface* back = UiBackSurfaceObject();
  if (!back || !pic.Pixels()) return;
  plat::SurfaceView dst = back->View();
  src = plat::Intersect(src, plat::MakeRect(0, 0, pic.Width(), pic.Height()));
  if (x < 0) {
    src.left -= x;
    x = 0;
  }
  if (y < 0) {
    src.top -= y;
    y = 0;
  }
  const int32_t w = std::min({src.Width(), 800 - x, dst.width - x}), h = std::min({src.Height(), 490 - y, dst.height - y});
  if (w <= 0 || h <= 0) return;
  src.right = src.left + w;
  src.bottom = src.top + h;
  BlitAdditive565(pic.Pixels(), dst.pixels, src, x, y, 0, pic.Pitch(), dst.pitch);
}

bool OwnIdOpensGmLine(int32_t ownId) {
  for (auto [lo, hi] : GmLineAccountRanges)
    if (ownId >= lo && ownId <= hi) return true;
  return false;
}

}  // namespace

uint16_t Tqe_Man::NameColour() const {
  if (KillerMark > 0) return 0xF800;
  if (GoodEvil > 350) return 0xFFFF;
  if (GoodEvil < -350) return 0x07FF;
  return 0xFFE0;
}

uint16_t Tqe_Man::BubbleNameColour() const {
  if (KillerMark > 0) return 0xF800;
  if (GoodEvil > 0) return 0xFFFF;
  if (GoodEvil == 0) return 0xFFE0;
  return 0x07FF;
}

std::string Tqe_Man::EmoteLine(int e, int32_t targetId) const {
  if (e < 0 || e > 27) return {};
  const TEmoteRow& row = EmoteTextTable[static_cast<size_t>(e)];
  const std::string a = GetDisplayName();
  std::string t;
  if (qe_Mans) {
    const int32_t slot = qe_Mans->IndexOfId(targetId);
    if (const Tqe_Man* m = slot >= 0 ? qe_Mans->GetMan(slot) : nullptr) t = m->GetDisplayName();
  }
  const int32_t own = qe_Mans ? qe_Mans->OwnId() : 0;
  const auto col = [&](int c) { return std::string(row.Texts[static_cast<size_t>(c)]); };
  if (IsOwnMan()) {
    if (targetId == own) return col(7);
    if (targetId == 0) return col(0);
    return col(2) + t + col(3);
  }
  // Another man's line: an empty text adds nothing, so the line is the actor's name alone.
  if (targetId == own) return a + col(6);
  if (targetId == 0) return a + col(1);
  if (targetId == Id) return a + col(8);
  std::string line = a + col(4) + t + col(5);
  if (e == 4) line += t + "的肩膀都哭湿了。";
  return line;
}

void Tqe_Man::PlayEmote(int e, int32_t targetId) {
  if (e < 0 || e > 27) return;
  char name[8];
  std::snprintf(name, sizeof name, e + 1 <= 9 ? "fce00%d" : "fce0%d", e + 1);
  EmotePicture = qe_CachePicDB ? qe_CachePicDB->IndexOfPicture(name) : -1;
  EmoteFrames = (e <= 15 || e == 22 || e == 25) ? 4 : 5;
  EmoteShown = 1;
  EmoteStart = CurrentTimeMs;
  const std::string line = EmoteLine(e, targetId);
  if (qe_SendHooks) qe_SendHooks->AddChatLine(line, 7, 1, -1);
}

void Tqe_Man::ShowChatBubble(const std::string& text, int linkMode) {
  BubbleDx = -83;
  BubbleDy = -118;
  BubbleShown = 1;
  BubbleStart = CurrentTimeMs;
  BubbleText = ExpandItemLinks(text, linkMode == 1);
}

void Tqe_Man::DrawStatusMarker(int32_t vx, int32_t vy) {
  const int k = StatusByte1 & 0x3F;
  if (k == 0 || k == 1 || k == 7 || k == 8 || k == 9 || k == 10 || k == 14) return;
  if (k == 12 && CartId) return;
  if (AtSea && !((k == 2 && AtSea == static_cast<uint32_t>(Id)) || k == 4)) return;
  int frames = 0;
  switch (k) {
    case 2: frames = 6; break;
    case 3: case 4: case 5: case 6: case 11: case 15: frames = 3; break;
    case 13: frames = 2; break;
    case 12: frames = 1; break;
    default: return;  // an unlisted kind draws nothing
  }
  const uint32_t now = CurrentTimeMs;
  if (now - MarkerClock > 240) {
    MarkerClock = now;
    ++MarkerFrame;
    if (MarkerFrame >= frames) MarkerFrame = 0;
  }
  const int kind = CurrentSceneKind();
  const int32_t x = (AtSea ? SeaX : X) - vx, y = (AtSea ? SeaY : Y) - vy;
  plat::Rect dst;
  if (kind == 0) dst = AtSea ? plat::MakeRect(x - 16, y - 140, k == 2 ? 40 : 32, k == 2 ? 30 : 32)
                             : plat::MakeRect(x - 16, y - 120, k == 2 ? 40 : 32, k == 2 ? 30 : 32);
  else if (kind == 1 || kind == 6 || kind == 8)
    dst = k == 2 ? plat::MakeRect(x - 24, y - 150, 60, 45) : k == 11 ? plat::MakeRect(x - 16, y - 150, 32, 32) : plat::MakeRect(x - 24, y - 150, 48, 48);
  else return;
  if (k == 12 || !qe_Mans || !qe_Mans->Pictures) return;
  TManPictures& pics = *qe_Mans->Pictures;
  if (!pics.MarkersLoaded) pics.LoadMarkers();
  const Tqe_Mem8bit* pic = k >= 1 && k <= 6 ? &pics.MarkerPictures[static_cast<size_t>(k)] : nullptr;
  plat::Surface* back = UiBackSurfaceObject();
  if (!pic || !pic->Loaded() || !back) return;
  const plat::Rect src = k == 2 ? plat::MakeRect(80 * MarkerFrame, 0, 80, 60) : plat::MakeRect(64 * MarkerFrame, 0, 64, 64);
  plat::StretchBlit(back->View(), dst, pic->View(), src, true, pic->KeyColour());
}

void Tqe_Man::DrawChatBubble(int32_t vx, int32_t vy) {
  if ((StatusByte1 & 0x3F) == 10) return;
  const int32_t x = X - vx, y = Y - vy;
  if (!BubbleText.empty()) {
    const int32_t bx = (AtSea ? SeaX - vx : x) + BubbleDx, by = (AtSea ? SeaY - vy : y) + BubbleDy;
    Text(bx + 10, by + 8, BubbleNameColour(), 128, 18, GetName());
    Text(bx + 6, by + 26, 0xFFFF, 168, 18, BubbleText);
  }
  if (FaceFlashTrigger) {
    FaceFlashTrigger = 0;
    FaceFlashShown = 1;
    FaceFlashStart = CurrentTimeMs;
  }
  if (FaceFlashShown) {
    const uint32_t t = CurrentTimeMs - FaceFlashStart;
    if (t >= 15000) FaceFlashShown = 0;
    else if (qe_CachePicDB) Picture(qe_CachePicDB->IndexOfPicture("ptface1"), x - 50, y - 200, plat::MakeRect(88 * ((t / 200) % 4), 0, 88, 88));
  }
}

namespace {

// The foot of a name plate from line y down: the organisation's name (when asked), the title, the second
// name and the given name.
void DrawPlateFoot(const Tqe_Man& m, int32_t t, int32_t y, bool organisation, const std::string& name) {
  const Tqe_Player* p = m.GetPlayer();
  if (organisation && p && p->orgId && !p->orgName.empty()) {
    Text(t, y, 0xF800, 200, 15, p->orgName, 1);
    y += 18;
  }
  if (m.TitleIndex >= 1 && m.TitleIndex <= 100) {
    Text(t, y, 0xFE04, 200, 15, std::string(kTitleProfessions[(m.TitleIndex - 1) / 10]) + kTitleGrades[(m.TitleIndex - 1) % 10]);
    y += 18;
  }
  Text(t, y, m.NameColour(), 200, 15, m.GetNickName());
  Text(t, y + 18, m.NameColour(), 200, 15, name);
}

}  // namespace

TPlateBadges NamePlateBadges(const std::array<int32_t, 9>& badges, int32_t x, int32_t y, bool cartPlate) {
  struct TPlace {
    int16_t Dx, Dy;
  };
  static constexpr TPlace kTilePlaces[8] = {{-28, -78}, {-5, -78}, {14, -60}, {-50, -60},
                                            {30, -42},  {-71, -42}, {49, -24}, {-90, -24}};
  static constexpr TPlace kCartPlaces[5] = {{-18, -78}, {-40, -60}, {4, -60}, {-56, -42}, {20, -42}};
  const int slots = cartPlate ? 8 : 9;
  const int places = cartPlate ? 5 : 8;
  int n = 0;
  for (int k = 0; k < slots; ++k) n += badges[static_cast<size_t>(k)] >= 0 ? 1 : 0;
  // More badges than places: the first ones drawn take the highest places there are.
  n = std::min(n, places);
  TPlateBadges out;
  if (n == 0) return out;
  const int32_t row = y - 74 - 18 * (n / 2);
  const auto put = [&](int32_t picture) {
    if (n < 1) return;
    const TPlace& at = (cartPlate ? kCartPlaces : kTilePlaces)[n - 1];
    out.Badges[static_cast<size_t>(out.Count++)] = {picture, x + at.Dx, row + at.Dy};
    --n;
  };
  for (int k = 7; k >= 0; --k)
    if (badges[static_cast<size_t>(k)] >= 0) put(badges[static_cast<size_t>(k)]);
  if (!cartPlate && badges[8] >= 0) put(badges[8]);
  return out;
}

namespace {

// Draws the badges of the man's organisation over his name plate (he stands at screen point (x, y)).
void DrawPlateBadges(const Tqe_Man& man, int32_t x, int32_t y, bool cartPlate) {
  const Tqe_Player* p = man.GetPlayer();
  if (!p || p->orgId == 0) return;
  const TPlateBadges b = NamePlateBadges(ManHooks().OrganisationBadges(p->orgId), x, y, cartPlate);
  plat::Surface* back = UiBackSurfaceObject();
  if (!qe_CachePicDB || !back) return;
  for (int i = 0; i < b.Count; ++i) {
    const auto& d = b.Badges[static_cast<size_t>(i)];
    qe_CachePicDB->DrawPicture(d.Picture, *back, d.X, d.Y, true);
  }
}

}  // namespace

void Tqe_Man::DrawNamePlate(int32_t vx, int32_t vy) {
  if (HideFigure || (StatusByte1 & 0x3F) == 10) return;
  const int32_t px = (AtSea ? SeaX : X) - vx, py = (AtSea ? SeaY : Y) - vy;
  const int32_t t = px - 40;
  int32_t y = py - 118;
  DrawPlateBadges(*this, px, py, false);
  const bool idDisplay = ManHooks().IdDisplayFlag();
  if (idDisplay) {
    const int32_t own = qe_Mans ? qe_Mans->OwnId() : 0;
    const bool status2 = (StatusByte1 & 0x3F) == 2;
    if (OwnIdOpensGmLine(own) && status2 && !IsOwnMan()) {
      // Asked once per man while he stays in view; the answer is kept by id.
      if (!GmLineRequested && GmLineKeptId != Id && qe_MsgSender) {
        qe_MsgSender->SendKind96Short(2, static_cast<uint32_t>(Id));
        GmLineKeptId = Id;
      }
      GmLineRequested = 1;
      auto it = GmLineValues.find(Id);
      if (it != GmLineValues.end()) Text(t, y - 18, 0xFFE0, 200, 15, "第 " + it->second + " 驹初");
    } else if (!status2) {
      GmLineRequested = 0;
    }
    Text(t, y, 0xFFE0, 200, 15, std::to_string(Id));
    y += 18;
  }
  const Tqe_Player* p = GetPlayer();
  if (p && qe_PlayerManager && qe_PlayerManager->SelfCreatedFirstId != 0 && qe_PlayerManager->SelfCreatedFirstId == Id) {
    const auto& firsts = qe_PlayerManager->TitleHolderIds;
    const bool alsoFirst = std::find(firsts.begin(), firsts.end(), Id) != firsts.end();
    Text(t, y, alsoFirst ? 0x07FF : 0xFE04, 200, 15, "自创第一人", 1);
    y += 18;
  }
  if (p && qe_PlayerManager) {
    for (size_t i = 0; i < 3; ++i)
      if (qe_PlayerManager->TitleHolderIds[i] != 0 && qe_PlayerManager->TitleHolderIds[i] == Id) {
        Text(t, y, 0xFE04, 200, 15, kRankedTitles[i], 1);
        y += 18;
      }
  }
  const bool topOrg = p && qe_PlayerManager && p->orgId != 0 && p->orgId == qe_PlayerManager->TopOrgId;
  if (topOrg) {
    Text(t, y, 0xFE04, 200, 15, "天下第一帮", 1);
    y += 18;
    Text(t, y, 0xF800, 200, 15, p->orgName, 1);
    y += 18;
  }
  if (p && p->sectId) {
    std::string sect;
    if (p->sectId > 99) {
      std::string name = ForeignSectNameHook ? ForeignSectNameHook(HomeServer, p->sectId) : std::string();
      sect = (name.empty() ? p->sectName : name) + " " + p->sectTitle;
    }
    else if (p->sectId >= 10 && p->sectId <= 41) sect = kBuiltInSectNames[p->sectId - 10u];
    if (!sect.empty()) {
      Text(t, y, 0x07E0, 200, 15, sect);
      y += 18;
    }
  }
  DrawPlateFoot(*this, t, y, !topOrg, GetDisplayName());
}

void Tqe_Man::DrawCartNamePlate(int32_t vx, int32_t vy) {
  if ((StatusByte1 & 0x3F) == 10) return;
  const int32_t t = X - vx - 40;
  int32_t y = Y - vy - 118;
  DrawPlateBadges(*this, X - vx, Y - vy, true);
  if (ManHooks().IdDisplayFlag()) {
    Text(t, y, 0xFFE0, 200, 15, std::to_string(Id));
    y += 18;
  }
  const Tqe_Player* p = GetPlayer();
  if (p && p->sectId >= 10 && p->sectId <= 41) {
    Text(t, y, 0x07E0, 200, 15, kBuiltInSectNames[p->sectId - 10u]);
    y += 18;
  }
  DrawPlateFoot(*this, t, y, true, GetName());
}

void Tqe_Man::DrawOverhead(int32_t vx, int32_t vy) {
  const uint32_t now = CurrentTimeMs;
  const int32_t x = X - vx, y = Y - vy;
  TManPictures* pics = qe_Mans && qe_Mans->Pictures ? qe_Mans->Pictures.get() : nullptr;
  auto stepFrame = [&](int frames) {
    if (static_cast<uint32_t>(EffectFrameInterval) * static_cast<uint32_t>(EffectSteps) < now - EffectStart) {
      EffectFrame = static_cast<uint8_t>(EffectFrame + 1 >= frames ? 0 : EffectFrame + 1);
      ++EffectSteps;
    }
  };
  if (EffectBits & 1) {
    if (now - EffectStart > 15000) {
      EffectBits = static_cast<uint8_t>(EffectBits & ~1);
    } else {
      stepFrame(15);
      if ((EffectKind == 1 || EffectKind == 2) && pics)
        BlitEffectFrame(pics->MarkerPictures[4u + EffectKind], x - 50, plat::MakeRect(0, 110 * EffectFrame, 100, 110), y - 100);
    }
  }
  if (EffectBits & 16) {
    if (now - EffectStart > 10000) {
      EffectBits = static_cast<uint8_t>(EffectBits & ~16);
    } else if (EffectKind >= 1 && EffectKind <= 4) {
      const int size = EffectKind <= 2 ? 150 : EffectKind == 3 ? 230 : 200;
      const int frames = EffectKind <= 2 ? 10 : EffectKind == 3 ? 16 : 14;
      const int dx = EffectKind <= 2 ? 75 : EffectKind == 3 ? 130 : 100, dy = EffectKind <= 2 ? 110 : EffectKind == 3 ? 140 : 120;
      stepFrame(frames);
      if (pics) BlitEffectFrame(pics->MarkerPictures[EffectKind], x - dx, plat::MakeRect(0, size * EffectFrame, size, size), y - dy);
    }
  }
  if ((EffectBits & 2) && RideTogether) Text((Aboard ? SeaX : X) - vx - 50, (Aboard ? SeaY : Y) - vy, NameColour(), 200, 15, GetDisplayName());
  EmoteShown = CartId && !Tqe_MapCtrl::CartSceneRuns() ? 0 : EmoteShown;
  if (EmoteShown) {
    if (now - EmoteStart > 4000) EmoteShown = 0;
    else if ((StatusByte1 & 0x3F) != 10 && EmoteFrames > 0)
      Picture(EmotePicture, x - 50, y - 200, plat::MakeRect(88 * static_cast<int32_t>(((now - EmoteStart) / 120) % EmoteFrames), 0, 88, 88));
  }
}

void Tqe_Man::DrawMark(int32_t vx, int32_t vy) {
  if (!MarkShown) return;
  const uint32_t t = CurrentTimeMs - MarkStart;
  if (t > 8000) {
    MarkShown = 0;
    return;
  }
  if ((StatusByte1 & 0x3F) == 10 || !qe_Mans || !qe_Mans->Pictures) return;
  TManPictures& pics = *qe_Mans->Pictures;
  if (!pics.HeartAndMarkLoaded) pics.LoadHeartAndMark();
  plat::Surface* back = UiBackSurfaceObject();
  if (!back || !pics.MarkPicture.Loaded()) return;
  const plat::Rect src = plat::MakeRect(80 * static_cast<int32_t>((t / 120) % 6), 0, 80, 40);
  plat::Blit(back->View(), X - vx - 40, Y - vy - 140, pics.MarkPicture.View(), src, true, pics.MarkPicture.KeyColour());
}
