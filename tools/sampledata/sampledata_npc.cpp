// Sample NPCs, a hunter and the map events of the two demo maps ("map/1000.evt", "map/1001.evt"), the NPC
// table records and the generated NPC figures.
#include <algorithm>

#include "sampledata.h"
#include "testsupport/npc_sample_maps.h"

namespace sampledata {
namespace sampledata_npc {

// The town's game NPC (number 2, "游戏总管", tile 8, 10) and the event NPC (number 3, "活动使者", tile 6, 10).
// A click on the game NPC asks for the kind of game (action or scene games, the scene games in two sets);
// each set is a row of questions, one game each: the first answer starts the game through its town effect
// (26 per mode, 18 for the proficiency games), the second asks for the next game, or after the last one
// leaves. The event NPC's click
// reports effect 7590, which the test server answers with the events message's mini-game (demo account
// "gamenpc...").
void AddGameNpcs(SampleFolder& f, TMapEventFileSpec& town) {
  f.npcs.push_back(testkit::SampleNpcRecord(20010, "游戏总管", 9003, 0));
  f.npcs.push_back(testkit::SampleNpcRecord(20011, "活动使者", 9001, 0));
  std::stable_sort(f.npcs.begin() + 1, f.npcs.end(), [](const NpcRecord& a, const NpcRecord& b) { return a.Id < b.Id; });
  town.Objects.push_back({2, "游戏总管", 8 * 48 + 24, 10 * 48 + 24});
  town.Objects.push_back({3, "活动使者", 6 * 48 + 24, 10 * 48 + 24});
  town.Npcs.push_back({.Number = 2, .Code = 20010, .Name = "游戏总管", .Column = 8, .Row = 10, .Direction = 4});
  town.Npcs.push_back({.Number = 3, .Code = 20011, .Name = "活动使者", .Column = 6, .Row = 10, .Direction = 4});
  struct TGame {
    uint16_t effect;
    const char* name;
  };
  static const TGame kAction[] = {{140, "喝酒"},       {7101, "点穴"},      {7102, "绝情谷刺字"}, {7103, "对战方块"},
                                  {7104, "闪身"},      {7105, "下楼梯"},    {7106, "抓麻雀"},     {7107, "切纸"},
                                  {7108, "找玄铁令"},  {7109, "接人"}};
  static const TGame kSceneA[] = {{7401, "抓毒物"}, {7402, "拼图"},   {7403, "骑神雕"}, {7404, "气功打鱼"},
                                  {7405, "医病人"}, {7406, "采水果"}, {7407, "捉蜜蜂"}, {7408, "找错误"}};
  static const TGame kSceneB[] = {{180, "过河"},     {181, "杀刺客"}, {182, "比快刀"}, {183, "找小泥偶"},
                                  {184, "比内力"},   {185, "猜单双"}, {186, "刺苍蝇"}, {187, "找火蟾蜍"}};
  constexpr uint16_t kPlay = 7500, kNext = 7501;  // the answers of every game's question
  town.Texts1.push_back({kPlay, "玩这个"});
  town.Texts1.push_back({kNext, "下一个"});
  uint16_t text = 7510, effect = 7510, event = 7510;
  // A question event (its question effect and texts) with its two branches.
  const auto ask = [&](uint16_t object, const std::string& question, const std::string& yesText, const std::string& noText,
                       int16_t yes, int16_t no) {
    const uint16_t q = text++;
    town.Texts1.push_back({q, question});
    int32_t a = kPlay, b = kNext;
    if (!yesText.empty()) town.Texts1.push_back({a = text++, yesText});
    if (!noText.empty()) town.Texts1.push_back({b = text++, noText});
    town.Effects.push_back({.Id = effect, .Kind = 2, .Command = q, .Params = {a, b, 0}});
    TDorn_Event e;
    e.Id = event++;
    e.Object = object;
    e.Yes = yes;
    e.No = no;
    e.Effects = {effect++};
    town.Events.push_back(e);
  };
  // A row of one question a game: event ids first .. first + n - 1, their yes events play + i; the last game's
  // second answer is "离开", which ends the talk without a game.
  const auto ring = [&](const TGame* games, uint16_t n, const char* set) {
    const uint16_t first = event, play = static_cast<uint16_t>(7700 + (first - 7510) * 2);
    for (uint16_t i = 0; i < n; ++i)
      ask(0, std::string(set) + std::to_string(i + 1) + "/" + std::to_string(n) + ": " + games[i].name, "",
          i + 1 < n ? "" : "离开", static_cast<int16_t>(play + i), static_cast<int16_t>(i + 1 < n ? first + i + 1 : -1));
    for (uint16_t i = 0; i < n; ++i) {
      TDorn_Event e;
      e.Id = static_cast<uint16_t>(play + i);
      e.Effects = {games[i].effect};
      town.Events.push_back(e);
    }
    return first;
  };
  // Events 7510 (the NPC's question), 7511 (the scene sets), then the rings from 7512.
  ask(2, "想玩哪一类小游戏？", "动作小游戏", "场景小游戏", 7512, 7511);
  ask(0, "场景小游戏有两组，选哪一组？", "抓毒物到找错误", "过河到找火蟾蜍", static_cast<int16_t>(7512 + 10),
      static_cast<int16_t>(7512 + 18));
  ring(kAction, 10, "动作小游戏 ");
  ring(kSceneA, 8, "场景小游戏 ");
  ring(kSceneB, 8, "场景小游戏 ");
  // The event NPC reports its effect; the server answers with the event's mini-game.
  town.Effects.push_back({.Id = 7590, .Kind = 7});
  TDorn_Event report;
  report.Id = 7590;
  report.Object = 3;
  report.Effects = {7590};
  town.Events.push_back(report);
}

// The number lottery's three NPCs in the town's row 12 (demo account lotto1): a click on the first opens the
// purchase window (effect 90), on the second the prize window (91), on the third the three-number ticket (92).
void AddLotteryNpcs(SampleFolder& f, TMapEventFileSpec& town) {
  struct TLotteryNpc {
    uint8_t number;
    uint16_t code, figure, column, effect;
    const char* name;
  };
  static const TLotteryNpc kNpcs[] = {{4, 20012, 9002, 4, 90, "彩票掌柜"},
                                      {5, 20013, 9004, 6, 91, "兑奖先生"},
                                      {6, 20014, 9005, 8, 92, "三字彩伙计"}};
  constexpr uint16_t kRow = 12;
  town.Effects.push_back({.Id = 90, .Kind = 19, .Command = 99});
  town.Effects.push_back({.Id = 91, .Kind = 19, .Command = 100});
  town.Effects.push_back({.Id = 92, .Kind = 19, .Command = 27});
  for (const TLotteryNpc& n : kNpcs) {
    f.npcs.push_back(testkit::SampleNpcRecord(n.code, n.name, n.figure, 0));
    town.Objects.push_back({n.number, n.name, static_cast<int32_t>(n.column * 48 + 24), kRow * 48 + 24});
    town.Npcs.push_back({.Number = n.number, .Code = n.code, .Name = n.name, .Column = n.column, .Row = kRow, .Direction = 4});
    TDorn_Event click;
    click.Id = static_cast<uint16_t>(7595 + n.number - 4);
    click.Object = n.number;
    click.Effects = {n.effect};
    town.Events.push_back(click);
  }
  std::stable_sort(f.npcs.begin() + 1, f.npcs.end(), [](const NpcRecord& a, const NpcRecord& b) { return a.Id < b.Id; });
}

// One branch of a town game's outcome: its event runs the report effect (kind 7), then the host's talk (kind 1)
// of the text.
struct TOutcomeBranch {
  uint16_t event, report, talk, text;
  const char* words;
};
void AddOutcomeBranches(TMapEventFileSpec& town, const TOutcomeBranch& won, const TOutcomeBranch& lost) {
  for (const TOutcomeBranch& b : {won, lost}) {
    town.Effects.push_back({.Id = b.report, .Kind = 7});
    town.Effects.push_back({.Id = b.talk, .Kind = 1, .Command = b.text});
    TDorn_Event e;
    e.Id = b.event;
    e.Effects = {b.report, b.talk};
    town.Events.push_back(e);
    town.Texts1.push_back({b.text, b.words});
  }
}

void AddNpcContent(SampleFolder& f) {
  for (const NpcRecord& r : testkit::SampleNpcRecords()) f.npcs.push_back(r);
  std::stable_sort(f.npcs.begin() + 1, f.npcs.end(), [](const NpcRecord& a, const NpcRecord& b) { return a.Id < b.Id; });
  auto& archive = f.Archive("role/npc11.mrg");
  for (const auto& [name, bytes] : testkit::SampleNpcFigures()) archive.Add(name, bytes);
  f.shareFiles["map/1000.evt"] = WriteMapEventFile(testkit::SampleMap1000());
  f.shareFiles["map/1000.map"] = testkit::SampleMap1000Ground();
  TMapEventFileSpec town = testkit::SampleMap1001();
  town.Effects.push_back({.Id = 96, .Kind = 19, .Command = 96});  // the slot machine's prize choice (slot1)
  // The shipyard menu (163) and the harbour menu (164) of the sea (demo account yard1).
  town.Effects.push_back({.Id = 163, .Kind = 19, .Command = 63});
  town.Effects.push_back({.Id = 164, .Kind = 19, .Command = 64});
  // The drinking contest (effect 140, demo accounts "game..."): a win reports effect 143 and talks, a loss
  // reports effect 146 and talks.
  town.Effects.push_back({.Id = 140, .Kind = 26, .Command = 1, .Success = 141, .Failure = 142});
  AddOutcomeBranches(town, {141, 143, 144, 140, "好酒量！佩服佩服！"}, {142, 146, 145, 141, "不行了吧？改天再来！"});
  town.Effects.push_back({.Id = 150, .Kind = 25});  // the dice NPC's house table (demo accounts "dice...")
  // The poison .. spot-the-difference games (effects 7401..7408, demo accounts "mga1".."mga8"): each a
  // proficiency effect of its scene mode.
  {
    const uint16_t modes[8] = {7, 33, 8, 11, 16, 12, 13, 32};
    for (uint16_t i = 0; i < 8; ++i)
      town.Effects.push_back({.Id = static_cast<uint16_t>(7401 + i), .Kind = 18, .Command = modes[i]});
  }
  // The second set of scene mini-games (effects 180..187, demo accounts "mgb1".."mgb8"): river crossing (31),
  // assassin run (30), quick-blade duel (28), clay-doll hunt (23), inner force (29), odd or even (21), fly
  // swatting (27) and fire toad (15); no branch follows their outcome.
  {
    const uint16_t modes[8] = {31, 30, 28, 23, 29, 21, 27, 15};
    for (uint16_t i = 0; i < 8; ++i)
      town.Effects.push_back({.Id = static_cast<uint16_t>(180 + i), .Kind = 26, .Command = modes[i]});
  }
  // The action games (effects 7101..7109, demo accounts "act1".."act9"): acupoint hitting (2), needle
  // carving (9), the magic ball duel (20), the dodging fight (3), the light jump (4), bird grabbing (25),
  // paper cutting (26), cake grabbing (22) and catch the man (14); their outcome takes branches of their own:
  // a win (event 151) reports effect 151 and the host praises the player, a loss (event 152) reports effect
  // 153 and the host asks him back.
  {
    const uint16_t modes[9] = {2, 9, 20, 3, 4, 25, 26, 22, 14};
    for (uint16_t i = 0; i < 9; ++i)
      town.Effects.push_back(
          {.Id = static_cast<uint16_t>(7101 + i), .Kind = 26, .Command = modes[i], .Success = 151, .Failure = 152});
    AddOutcomeBranches(town, {151, 151, 152, 142, "好身手！这一关难不倒你。"}, {152, 153, 154, 143, "差了一点，再来一回吧！"});
  }
  // The shark keeper's menu (8147) and the shark arena's entry (8148) (demo accounts "shark...").
  town.Effects.push_back({.Id = 8147, .Kind = 19, .Command = 147});
  town.Effects.push_back({.Id = 8148, .Kind = 19, .Command = 148});
  AddGameNpcs(f, town);
  AddLotteryNpcs(f, town);
  f.shareFiles["map/1001.evt"] = WriteMapEventFile(town);
}

const TSampleRegistration kNpc("npc", AddNpcContent);

}  // namespace sampledata_npc
}  // namespace sampledata
