// The card collection window's frame against the 20 ms game tick: 400 card sets of 14 cards listed (their
// lines rewritten every frame from the server's flags), 300 bag entries of bag list 3, 250 of them cards,
// laid out in the card grid, the selected set's slots and rewards, drawn with the real text renderer on fake
// pictures. The counter share_of_20ms_tick is the frame's time divided by the tick (goal: under 0.02).
#include <benchmark/benchmark.h>

#include "bench_text.h"
#include "bench_tick.h"

#include <memory>
#include <string>

#include "features/service/Card_System.h"
#include "platform/surface.h"
#include "role/qe_role.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_menu.h"

namespace bench_service_cards {

void BM_CardWindowFrame(benchmark::State& state) {
  static const bool installed = (benchkit::InstallTextRenderer(), true);
  (void)installed;
  testkit::UiFakePictures pictures;
  pictures.Add("Card_BG", 700, 500, 0x2104);
  testkit::UiFakeItems items;
  plat::Surface back{800, 600};
  SetUiPictures(&pictures);
  SetUiItems(&items);
  SetUiBackSurface(&back);
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  for (int i = 0; i < 300; ++i) {
    Tqe_BagEntry& e = role->bag[2][static_cast<size_t>(i)];
    e.itemCode = static_cast<int16_t>(i < 250 ? 16101 + i : 11001 + i);
    e.amount = 1;
  }
  role->listLength[2] = 300;
  TCardFlagHooks::cardFlag = [](int n) { return n % 3 == 0; };
  TCardFlagHooks::rewardFlag = [](int n) { return n % 5 == 0; };
  auto form = std::make_unique<TCard_System>();
  form->Visible = 1;
  for (int s = 0; s < 400; ++s) {
    CardSetRecord r;
    r.Id = static_cast<uint16_t>(s + 1);
    r.Name = "set" + std::to_string(s + 1);
    for (int k = 0; k < 14; ++k) r.Cards[static_cast<size_t>(k)] = static_cast<uint16_t>(16101 + (s + k * 29) % 400);
    r.Reward1 = 16013;
    r.Count1 = 1;
    r.Description = "the cards of set " + std::to_string(s + 1) + " bring a reward when all fourteen are in";
    form->Sets.push_back(r);
  }
  form->FillSetList();
  Tqe_MenuHandler manager;
  for (auto _ : state) {
    form->Update(manager);
    benchmark::DoNotOptimize(back.Pixels());
  }
  form.reset();
  qe_Role = nullptr;
  TCardFlagHooks::cardFlag = nullptr;
  TCardFlagHooks::rewardFlag = nullptr;
  SetUiPictures(nullptr);
  SetUiItems(nullptr);
  SetUiBackSurface(nullptr);
  benchkit::TickShare(state);
}
BENCHMARK(BM_CardWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace bench_service_cards
