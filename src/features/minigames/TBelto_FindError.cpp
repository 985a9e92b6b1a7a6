#include "features/minigames/TBelto_FindError.h"

#include <string>

#include "core/qe_fieldfmt.h"
#include "foundation/qe_file.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"

namespace {

constexpr const char* kFindErrorIntro =
    "游戏说明：请比较左右图片，用滑鼠在右边图片上点选出两图相异之处，亦可使用左下方的令牌来使用提示功能。请点选滑鼠开始游戏……";

plat::Rect Whole(const Tqe_MemSur& p) { return plat::Rect{0, 0, p.Width(), p.Height()}; }

// The top of the result text.
constexpr int32_t kFindErrorResultTop = 409;

}  // namespace

const std::array<std::array<TBelto_FindError::Point, 20>, 15> TBelto_FindError::DifferenceTable{{
    {{{467,70}, {449,113}, {438,139}, {474,140}, {455,164}, {420,178}, {454,188}, {496,203}, {429,212}, {445,239}, {501,240}, {413,244}, {373,266}, {475,260}, {477,297}, {426,317}, {494,339}, {422,362}, {447,397}, {477,392}}},
    {{{507,117}, {550,133}, {415,154}, {464,159}, {493,191}, {443,192}, {475,213}, {532,206}, {505,253}, {453,246}, {416,264}, {366,256}, {359,277}, {347,303}, {560,280}, {516,283}, {466,306}, {535,319}, {494,361}, {419,358}}},
    {{{387,100}, {427,122}, {448,113}, {468,97}, {467,127}, {520,102}, {455,161}, {520,151}, {396,212}, {424,219}, {457,224}, {504,238}, {428,254}, {391,291}, {422,293}, {513,283}, {425,359}, {490,355}, {392,382}, {492,401}}},
    {{{473,63}, {426,71}, {522,99}, {462,113}, {429,139}, {487,146}, {458,165}, {459,183}, {397,180}, {520,168}, {438,213}, {493,215}, {482,245}, {456,258}, {388,267}, {480,309}, {468,330}, {433,323}, {422,397}, {468,397}}},
    {{{456,82}, {540,82}, {356,113}, {347,174}, {410,165}, {455,166}, {539,158}, {503,194}, {491,224}, {378,232}, {455,244}, {406,257}, {540,254}, {432,277}, {380,319}, {466,320}, {523,336}, {412,356}, {448,357}, {439,383}}},
    {{{457,63}, {477,91}, {481,127}, {425,132}, {466,153}, {418,168}, {508,178}, {462,190}, {357,189}, {390,218}, {510,232}, {432,256}, {401,276}, {409,304}, {467,301}, {500,306}, {441,349}, {474,350}, {409,383}, {514,384}}},
    {{{428,97}, {538,115}, {500,129}, {442,132}, {408,146}, {364,175}, {538,151}, {495,182}, {469,179}, {439,191}, {408,199}, {476,208}, {410,249}, {456,255}, {444,300}, {406,328}, {437,330}, {487,337}, {402,361}, {503,372}}},
    {{{464,75}, {435,95}, {481,112}, {537,113}, {410,144}, {449,139}, {487,154}, {462,174}, {417,182}, {347,181}, {532,202}, {553,237}, {508,249}, {451,234}, {452,261}, {388,247}, {366,308}, {474,316}, {467,355}, {526,351}}},
    {{{354,111}, {472,100}, {537,131}, {488,146}, {442,164}, {390,192}, {426,192}, {461,217}, {497,189}, {531,194}, {391,247}, {432,270}, {521,270}, {361,319}, {443,313}, {473,338}, {496,342}, {417,354}, {384,388}, {518,380}}},
    {{{402,87}, {444,88}, {494,87}, {397,115}, {453,120}, {378,148}, {412,171}, {448,158}, {508,170}, {483,194}, {440,214}, {405,227}, {363,247}, {450,275}, {523,264}, {441,316}, {392,335}, {513,336}, {473,362}, {447,384}}},
    {{{379,69}, {452,76}, {542,84}, {444,114}, {475,115}, {450,150}, {478,151}, {553,149}, {512,160}, {404,176}, {453,184}, {436,209}, {460,241}, {385,248}, {456,277}, {363,301}, {399,357}, {491,357}, {414,388}, {483,391}}},
    {{{501,77}, {451,94}, {346,134}, {403,139}, {470,121}, {534,126}, {436,161}, {394,188}, {461,203}, {498,213}, {368,236}, {459,235}, {539,228}, {437,276}, {394,290}, {439,317}, {528,290}, {503,338}, {463,372}, {396,379}}},
    {{{429,60}, {492,78}, {537,89}, {475,110}, {366,101}, {348,165}, {392,168}, {451,149}, {504,161}, {547,171}, {477,194}, {538,219}, {421,246}, {544,277}, {506,303}, {472,272}, {430,302}, {347,288}, {471,346}, {377,375}}},
    {{{419,68}, {392,88}, {434,95}, {417,130}, {470,132}, {444,155}, {408,187}, {466,201}, {526,179}, {377,248}, {429,240}, {483,244}, {556,236}, {412,287}, {447,294}, {503,294}, {529,264}, {485,328}, {382,346}, {483,360}}},
    {{{463,103}, {402,111}, {379,134}, {403,183}, {455,181}, {490,197}, {532,187}, {456,219}, {430,214}, {456,243}, {360,233}, {397,256}, {349,284}, {548,248}, {545,283}, {487,292}, {429,297}, {412,345}, {480,345}, {552,337}}},
}};

TBelto_FindError::TBelto_FindError() {
  digits_.x = 86;
  digits_.y = 16;
  LoadJpegPicture("pic\\VorGB3.mrg", "GMIST", 640, 480, background_);
  Tqe_MrgFile mrg("pic\\VorGame4.mrg", MrgMissing::Empty);
  for (Tqe_Mem8bit& icon : chanceIcons_) {
    LoadGameSprite(mrg, "GCH", icon);
    icon.SetUseKey(false);
  }
  LoadGameSprite(mrg, "GOO", found_);
  LoadGameSprite(mrg, "GXX", wrong_);
}

TBelto_FindError::~TBelto_FindError() = default;

TBelto_FindError::Point TBelto_FindError::DifferenceAt(int32_t number) const {
  if (number < 0 || number >= 20 || picture >= 15) return Point{};
  return DifferenceTable[picture][static_cast<size_t>(number)];
}

// A missing entry leaves the picture empty (never the one read before).
void TBelto_FindError::LoadEntry(const std::string& name, Tqe_Mem8bit& target, bool key) {
  target.FreePixels();
  LoadGameSprite(*archive_, name, target);
  target.SetUseKey(key);
}

void TBelto_FindError::LoadPicture() {
  int p = FeatureRandom().Below(15);
  for (int tries = 0; pictureUsed[static_cast<size_t>(p)] && tries < 1000; ++tries) p = FeatureRandom().Below(15);
  while (pictureUsed[static_cast<size_t>(p)]) p = (p + 1) % 15;  // never: five of fifteen are used at most
  pictureUsed[static_cast<size_t>(p)] = true;
  picture = static_cast<uint8_t>(p);
  numberUsed.fill(false);
  missAge.fill(0);
  lastMiss = -1;
  slotCount = remaining = static_cast<int8_t>(10 - 2 * level);
  const size_t n = static_cast<size_t>(slotCount + 1);
  chosen.assign(n, 0);
  open.assign(n, false);
  foundOrder.assign(n, 0);
  if (!archive_) archive_ = std::make_unique<Tqe_MrgFile>("pic\\VorGame4.mrg", MrgMissing::Empty);
  LoadEntry("GB" + std::to_string(picture + 1), puzzle_, false);
  LoadEntry("GDO", token_, false);
  while (questions_.size() < n) questions_.push_back(std::make_unique<Tqe_Mem8bit>());
  while (patches_.size() < n) patches_.push_back(std::make_unique<Tqe_Mem8bit>());
  for (size_t i = 0; i < n; ++i) {
    LoadEntry("GQU", *questions_[i], false);
    int number = FeatureRandom().Below(20);
    while (numberUsed[static_cast<size_t>(number)]) number = FeatureRandom().Below(20);
    chosen[i] = static_cast<uint8_t>(number);
    numberUsed[static_cast<size_t>(number)] = true;
    const std::string two = number + 1 < 10 ? "0" + std::to_string(number + 1) : std::to_string(number + 1);
    LoadEntry("G" + std::to_string(picture + 1) + two, *patches_[i], false);
    open[i] = true;
  }
  loadedLevel = static_cast<uint8_t>(level);
}

void TBelto_FindError::Step() {
  if (level != static_cast<int8_t>(loadedLevel) && level >= 0) LoadPicture();
}

int32_t TBelto_FindError::SlotOfDifference(int32_t number) const {
  for (size_t i = 0; i < chosen.size(); ++i)
    if (chosen[i] == number) return static_cast<int32_t>(i);
  return -1;
}

void TBelto_FindError::UseHint() {
  bool anyOpen = false;
  for (bool o : open) anyOpen = anyOpen || o;
  if (!anyOpen || hints < 0) return;
  size_t slot = static_cast<size_t>(FeatureRandom().Below(slotCount + 1));
  while (!open[slot]) slot = static_cast<size_t>(FeatureRandom().Below(slotCount + 1));
  const Point t = DifferenceAt(chosen[slot]);
  const Tqe_Mem8bit& patch = *patches_[slot];
  hintPoint = Point{t.x + patch.Width() / 2 - found_.Width() / 2, t.y + patch.Height() / 2 - found_.Height() / 2};
  hintTime = CurrentTimeMs;
  --hints;
}

void TBelto_FindError::MouseDown(int button, uint8_t, int x, int y) {
  if (button != 0) return;
  if (state == 0) {
    state = 1;
    startTime = CurrentTimeMs;
    return;
  }
  // After the end (also before the frame that notices it) clicks are ignored, so no marker or chance is
  // spent past the fifth miss.
  if (ended || state >= 2 || chosen.empty()) return;
  if (InBox(x, y, 414, 55, 414 + puzzle_.Width(), 55 + puzzle_.Height())) {
    bool hit = false;
    for (size_t i = 0; i < chosen.size(); ++i) {
      const Point t = DifferenceAt(chosen[i]);
      const Tqe_Mem8bit& patch = *patches_[i];
      if (!InBox(x, y, 74 + t.x, 4 + t.y, 74 + t.x + patch.Width(), 4 + t.y + patch.Height())) continue;
      hit = true;
      if (!open[i]) continue;
      foundOrder[static_cast<size_t>(slotCount - remaining)] = chosen[i];
      if (--remaining == -1) {
        if (level > 0) --level;
        else state = 3;
      }
      open[i] = false;
    }
    if (hit) return;
    if (--chances == -1) state = 2;
    if (lastMiss + 1 < kMisses) {
      ++lastMiss;
      missPoint[static_cast<size_t>(lastMiss)] = Point{x - wrong_.Width() / 2, y - wrong_.Height() / 2};
      missAge[static_cast<size_t>(lastMiss)] = 0;
    }
    return;
  }
  if (InBox(x, y, 88, 319, 88 + token_.Width(), 319 + token_.Height() * (hints + 1))) UseHint();
}

void TBelto_FindError::Frame() {
  const uint32_t now = CurrentTimeMs;
  DrawGamePart(74, 4, background_, plat::Rect{0, 0, 640, 480}, false);
  if (state == 0) {
    // Blue on the picture itself: blue letters on red cells of their own (the back colour drawn under them) do
    // not read at this size.
    DrawGameText(244, 164, 0, 0x001F, 300, 40, kFindErrorIntro);
    return;
  }
  DrawGamePart(128, 55, puzzle_, Whole(puzzle_), false);
  DrawGamePart(414, 55, puzzle_, Whole(puzzle_), false);
  for (int i = 0; i <= chances && i < 5; ++i) DrawGamePart(88, 98 + 38 * i, chanceIcons_[static_cast<size_t>(i)], Whole(chanceIcons_[0]), false);
  for (int i = 0; i <= hints; ++i) DrawGamePart(88, 319 + 38 * i, token_, Whole(token_), false);
  for (int i = 0; i <= remaining && i < static_cast<int>(questions_.size()); ++i)
    DrawGamePart(180 + 40 * i, 12, *questions_[static_cast<size_t>(i)], Whole(*questions_[static_cast<size_t>(i)]), false);
  for (size_t i = 0; i < chosen.size(); ++i) {
    const Point t = DifferenceAt(chosen[i]);
    DrawGamePart(74 + t.x, 4 + t.y, *patches_[i], Whole(*patches_[i]), false);
  }
  for (int i = 0; i < slotCount - remaining && i < static_cast<int>(foundOrder.size()); ++i) {
    const int32_t slot = SlotOfDifference(foundOrder[static_cast<size_t>(i)]);
    if (slot < 0) continue;
    const Point t = DifferenceAt(foundOrder[static_cast<size_t>(i)]);
    const Tqe_Mem8bit& patch = *patches_[static_cast<size_t>(slot)];
    DrawGamePart(74 + t.x + patch.Width() / 2 - found_.Width() / 2, 4 + t.y + patch.Height() / 2 - found_.Height() / 2, found_, Whole(found_));
  }
  for (int i = 0; i <= lastMiss; ++i) {
    uint16_t& age = missAge[static_cast<size_t>(i)];
    if (age <= 5 || (age >= 10 && age <= 15) || (age >= 20 && age <= 25))
      DrawGamePart(missPoint[static_cast<size_t>(i)].x, missPoint[static_cast<size_t>(i)].y, wrong_, Whole(wrong_));
    if (age <= 25) ++age;
  }
  const uint32_t sinceHint = now - hintTime;
  if (hints < 2 && (sinceHint <= 250 || (sinceHint >= 500 && sinceHint <= 750) || (sinceHint >= 1000 && sinceHint <= 1250)))
    DrawGamePart(74 + hintPoint.x, 4 + hintPoint.y, found_, Whole(found_));
  if (state >= 2) {
    // Under the pictures' seam, but clear of the control panel's top (its bar begins at 462, where the text's
    // place of (369, 439) would put the foot of its letters).
    DrawGameTextLargeOn(369, kFindErrorResultTop, 0xF800, 0x001F, 300, 20, state == 3 ? "胜利!" : "失败!");
    qe_SceneHosting.MiniGameResult = state == 3 ? 1 : 0;
    if (!ended) {
      ended = 1;
      endTime = now;
    }
  }
  if (!ended) {
    secondsLeft = 99 - static_cast<int32_t>((now - startTime) / 1000);
    if (secondsLeft <= 0) {
      secondsLeft = 0;
      ended = 1;
      state = 4;
      endTime = now;
      qe_SceneHosting.MiniGameResult = 0;
    }
  }
  digits_.Draw(secondsLeft);
  if (ended && now - endTime > 3000 && qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
}
