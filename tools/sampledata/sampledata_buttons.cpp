// The faces of the sample button pictures (see sampledata_buttons.h): the registry of every picture the
// client cuts into button frames, with the word or icon each shows, and the step that draws them.
#include "sampledata_buttons.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/bytes.h"
#include "platform/surface.h"
#include "sampledata_labels.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace {

constexpr const char* kMenu = "pic/menu.mrg";

// One row of the registry: the pictures (with their simplified names where the sample data makes them), the
// frame the client cuts, and the face.
struct FaceRow {
  const char* archive;
  std::vector<const char*> pictures;
  int w, h;
  ButtonIcon icon;
  const char32_t* word;
  int left = 0, top = 0, across = 0, down = 1;  // a cell of a table of buttons (see TButtonFace)
  bool unavailable = false;
};

FaceRow Word(std::vector<const char*> pictures, int w, int h, const char32_t* word, const char* archive = kMenu) {
  return {archive, std::move(pictures), w, h, ButtonIcon::Word, word};
}
FaceRow Icon(std::vector<const char*> pictures, int w, int h, ButtonIcon icon, const char* archive = kMenu) {
  return {archive, std::move(pictures), w, h, icon, U""};
}
// The picture of a button that cannot be pressed, its word muted.
FaceRow Unavailable(std::vector<const char*> pictures, int w, int h, const char32_t* word) {
  FaceRow row = Word(std::move(pictures), w, h, word);
  row.unavailable = true;
  return row;
}
// The round button of column c of a fight command table (cells `step` pixels apart): its normal row from y 48
// and its pointed row under it, 48 high.
FaceRow Cell(const char* picture, int column, const char32_t* word, int step = 48) {
  return {kMenu, {picture}, step, 48, ButtonIcon::Word, word, step * column, 48, 1, 2};
}

// The button pictures, by the windows that use them. Where one picture serves several windows its word
// fits them all (pad020 sends, buys and confirms: 确定).
const std::vector<FaceRow>& Rows() {
  using I = ButtonIcon;
  static const std::vector<FaceRow> rows = {
      // Shared by many windows: close, confirm and cancel, scroll and page arrows, plus and minus.
      Icon({"cls002"}, 16, 16, I::Close),
      Icon({"seaf08", "seaf20"}, 23, 23, I::Close),
      Icon({"scr007", "scr008", "scr009"}, 12, 12, I::Drawn),
      // The scroll bars' knob, which the mail's compose window shows alone as its friend button.
      Icon({"scr003"}, 24, 20, I::Drawn),
      Icon({"map011", "map012", "map013", "map014"}, 25, 25, I::Drawn),
      Word({"flw002", "flw002s", "ivt003", "ivt003s", "org007", "org007s", "Skl004", "Skl004s"}, 48, 20, U"确定"),
      Word({"flw003", "flw003s", "ivt004", "ivt004s", "org008", "org008s"}, 48, 20, U"取消"),
      Word({"saf001", "Buy002"}, 56, 30, U"确定"),
      Word({"saf002", "Buy003"}, 56, 30, U"取消"),
      Word({"pad015"}, 76, 30, U"确定"),
      // The pet trade closes the deal with it, the repair window and the home stall's visitor leave with it.
      Word({"pad016"}, 76, 30, U"结束"),
      Word({"pad020"}, 74, 30, U"确定"),
      // The vehicle buttons of the carts and the deck view: inside or out, and getting off.
      Word({"ctg006"}, 36, 36, U"内外"),
      Word({"ctg007"}, 36, 36, U"下车"),
      Word({"pad021"}, 74, 30, U"取消"),
      // The house attribute window: rent, sell, authorise and revoke, the loan and the signboard, the two
      // stalls (selling, buying).
      Word({"home01", "home01s"}, 48, 20, U"出租"),
      Word({"home02", "home02s"}, 48, 20, U"卖屋"),
      Word({"home03", "home03s"}, 48, 20, U"授权"),
      Word({"home04", "home04s"}, 48, 20, U"撤权"),
      Word({"home06", "home06s"}, 48, 20, U"还贷"),
      Word({"home08", "home08s"}, 48, 20, U"招牌"),
      Word({"Market14", "Market15"}, 48, 20, U"出售"),
      Word({"home09", "home09s"}, 48, 20, U"收购"),
      // The resource radar's apply and cancel buttons (two frames of 40 x 20 each).
      Word({"AppRes", "AppRes_s"}, 40, 20, U"申请"),
      Word({"CanSer", "CanSer_s"}, 40, 20, U"取消"),
      Word({"famark24"}, 70, 30, U"确定"),
      Word({"clr002"}, 97, 30, U"确定"),
      Word({"clr003"}, 97, 30, U"取消"),
      Word({"advskl01"}, 70, 30, U"取消"),
      // The top-up windows: the payment channels, the refresh buttons, the game-time window's card kinds.
      Word({"dianka"}, 48, 20, U"点卡"),
      Word({"an_zhifubao"}, 65, 20, U"支付宝"),
      Word({"an_weixin"}, 48, 20, U"微信"),
      Word({"shuaxin"}, 48, 20, U"刷新"),
      Word({"mcdfresh"}, 66, 28, U"刷新"),
      Word({"Mcd001"}, 128, 64, U"ATM"),
      Word({"Mcd003"}, 128, 64, U"MyCard"),
      Icon({"Scr001", "pad018"}, 17, 20, I::Up),
      Icon({"Scr002", "pad019"}, 17, 20, I::Down),
      Icon({"pad002"}, 16, 20, I::Up),
      // The shark keeper's item rows scroll by these.
      // The shark menu's commands: training, feeding, the feeding game, the points, renaming, letting it go.
      Word({"BixB011"}, 72, 28, U"训练"),
      Word({"BixB012"}, 72, 28, U"喂食"),
      Word({"BixB013"}, 72, 28, U"游戏"),
      Word({"BixB014"}, 72, 28, U"点数"),
      Word({"BixB015"}, 72, 28, U"改名"),
      Word({"BixB016"}, 72, 28, U"放生"),
      Icon({"BixB017U"}, 20, 18, I::Up),
      Icon({"BixB009U"}, 20, 18, I::Up),  // the mall cart's scroll buttons
      Icon({"BixB009D"}, 20, 18, I::Down),
      Icon({"scr078"}, 27, 28, I::Up),
      Icon({"npg001"}, 15, 15, I::Up),
      Icon({"npg002"}, 15, 15, I::Down),
      Icon({"scr077"}, 27, 29, I::Down),
      Icon({"BixB017D"}, 20, 18, I::Down),
      Icon({"pad003"}, 16, 20, I::Down),
      Icon({"lrn001"}, 20, 18, I::Up),
      Icon({"lrn002"}, 20, 18, I::Down),
      Icon({"cwugon8"}, 21, 31, I::Up),
      Icon({"cwugon9"}, 21, 31, I::Down),
      Icon({"cwugon22"}, 15, 15, I::Up),
      Icon({"cwugon23"}, 15, 15, I::Down),
      Icon({"new005", "new005s", "seaf13"}, 15, 15, I::Plus),
      Icon({"new006", "new006s", "seaf14"}, 15, 15, I::Minus),
      Icon({"lottery2"}, 11, 11, I::Plus),
      Icon({"lottery3"}, 11, 11, I::Minus),
      Icon({"org021"}, 12, 12, I::Plus),
      Icon({"org020"}, 12, 12, I::Minus),
      Icon({"lottery4"}, 18, 16, I::Left),
      Icon({"lottery5"}, 18, 16, I::Right),
      Icon({"pad004"}, 21, 18, I::Left),
      Icon({"pad005"}, 21, 18, I::Right),
      Icon({"pad013"}, 21, 17, I::Left),
      Icon({"pad014"}, 21, 17, I::Right),
      Icon({"BixB010L"}, 20, 18, I::Left),
      Icon({"BixB010R"}, 20, 18, I::Right),
      Icon({"org032"}, 36, 20, I::Left),
      Icon({"org033"}, 36, 20, I::Right),
      Icon({"ivt005"}, 17, 20, I::Down),
      Icon({"new010", "new010s"}, 18, 20, I::Down),
      Icon({"org010"}, 16, 20, I::Down),
      Icon({"Ctg003"}, 25, 25, I::Down),
      // The pet trade's choose-goods button, tall and narrow: its word stands one character a line.
      Word({"pad23"}, 24, 38, U"选物"),
      Icon({"tnd004"}, 16, 18, I::Down),
      Icon({"yu026", "cser_7"}, 18, 18, I::Up),
      Icon({"gif004"}, 16, 18, I::Up),
      Icon({"gif005"}, 16, 18, I::Down),
      Icon({"tnd002"}, 13, 12, I::Up),
      Icon({"tnd003"}, 13, 12, I::Down),
      Icon({"lvr004"}, 13, 13, I::Up),
      Icon({"lvr005"}, 13, 13, I::Down),
      Icon({"lvr008"}, 12, 12, I::Up),
      Icon({"lvr009"}, 12, 12, I::Down),
      Icon({"seaf25"}, 10, 11, I::Up),
      Icon({"seaf26"}, 10, 11, I::Down),
      Icon({"seaf74"}, 29, 29, I::Dot),
      // The control panel's toggles and page buttons: the mini buttons, the shortcut rows, the chat view, the
      // mail bird, the tag and shortcut pages.
      Icon({"yu011"}, 19, 19, I::Dot),
      Icon({"yu004"}, 21, 31, I::Up),
      Word({"yu007"}, 19, 19, U"聊"),
      Word({"yu006"}, 18, 19, U"信"),
      Icon({"yu024"}, 17, 18, I::Up),
      Icon({"yu025"}, 17, 18, I::Down),
      Icon({"yu027"}, 13, 11, I::Up),
      Icon({"yu028"}, 13, 11, I::Down),
      // The card and board tables' lobby: join, leave, start (and their blinking faces).
      Word({"amuse04", "amuse05"}, 48, 20, U"加入"),
      Word({"amuse06"}, 48, 20, U"离开"),
      Word({"amuse07", "amuse08", "amuse09", "amuse10"}, 48, 20, U"开始"),
      Word({"BixCk1", "BixCk2", "BixCk1s", "BixCk2s"}, 48, 20, U"准备"),
      // The poker table: play, pass, clear, leave; the chess-tile table: eat, draw, leave; the shared
      // confirmation box and the result window.
      Word({"Btn_pork", "Btn_porks"}, 55, 34, U"出牌", "pic/BixGame.mrg"),
      Word({"Btn_pass"}, 55, 34, U"过", "pic/BixGame.mrg"),
      Word({"Btn_Rec", "Btn_Recs"}, 55, 34, U"清除", "pic/BixGame.mrg"),
      Word({"Btn_bleave", "Btn_bleaves"}, 55, 34, U"离开", "pic/BixGame.mrg"),
      Word({"Btn_Eat", "Btn_Eats"}, 70, 34, U"吃", "pic/BixGame.mrg"),
      Word({"Btn_Get", "Btn_Gets"}, 70, 34, U"摸牌", "pic/BixGame.mrg"),
      Word({"Btn_Leave", "Btn_Leaves"}, 70, 34, U"离开", "pic/BixGame.mrg"),
      Word({"Btn_LYes"}, 70, 34, U"确定", "pic/BixGame.mrg"),
      Word({"Btn_LNO"}, 70, 34, U"取消", "pic/BixGame.mrg"),
      Word({"Btn_Again"}, 70, 34, U"再来", "pic/BixGame.mrg"),
      Word({"Btn_Over"}, 70, 34, U"结束", "pic/BixGame.mrg"),
      // Go and five-in-a-row: resign, ask for a draw, pass, abort.
      Word({"chess3", "chess3s"}, 86, 48, U"认输", "pic/VorGame4.mrg"),
      Word({"chess2", "chess2s"}, 86, 48, U"和棋", "pic/VorGame4.mrg"),
      Word({"BWHand", "BWHands"}, 86, 48, U"虚手", "pic/VorGame4.mrg"),
      Word({"BWStop", "BWStops"}, 86, 48, U"中止", "pic/VorGame4.mrg"),
      // Mahjong: the claims (ready, win, kong, pung, chow, pass), leave and start, the dice button.
      Word({"tin", "tinBG"}, 50, 30, U"听", "pic/VorGame4.mrg"),
      Word({"hu"}, 50, 30, U"胡", "pic/VorGame4.mrg"),
      Word({"gang", "gangBG"}, 50, 30, U"杠", "pic/VorGame4.mrg"),
      Word({"pen"}, 50, 30, U"碰", "pic/VorGame4.mrg"),
      Word({"eat"}, 50, 30, U"吃", "pic/VorGame4.mrg"),
      Word({"fang", "fangGB"}, 50, 30, U"过", "pic/VorGame4.mrg"),
      Word({"mjleave", "mjleaveBG"}, 50, 30, U"离开", "pic/VorGame4.mrg"),
      Word({"mjstart", "mjstartBG"}, 50, 30, U"开始", "pic/VorGame4.mrg"),
      Word({"mjdice", "mjdiceGB"}, 58, 28, U"掷骰", "pic/VorGame4.mrg"),
      // The dice house: bet, repeat the bet, leave (up and pressed pictures); the team dice: confirm, throw.
      Word({"BtnDice1a", "BtnDice1b", "BtnDice1as", "BtnDice1bs"}, 138, 43, U"下注", "pic/Gamble1.mrg"),
      Word({"BtnDice2a", "BtnDice2b", "BtnDice2as", "BtnDice2bs"}, 138, 43, U"续押", "pic/Gamble1.mrg"),
      Word({"Leavea", "Leaveb", "Leaveas", "Leavebs"}, 138, 43, U"离开", "pic/Gamble1.mrg"),
      Word({"Con1", "Con1s", "Con2", "Con2s"}, 138, 43, U"确定", "pic/Gamble2.mrg"),
      Word({"Throw1", "Throw1s", "Throw2", "Throw2s"}, 138, 43, U"投掷", "pic/Gamble2.mrg"),
      // The odd-or-even game's choices; the river crossing's sail button (a window picture or the game's own).
      Word({"gbl001", "gbl002", "gbl001s", "gbl002s"}, 70, 45, U"单"),
      Word({"gbl003", "gbl004", "gbl003s", "gbl004s"}, 70, 45, U"双"),
      Word({"RPBtns"}, 42, 42, U"渡河"),
      Word({"RPButton"}, 42, 42, U"渡河", "pic/VorGame4.mrg"),
      // The prize choice: take, give up.
      Word({"gif002"}, 97, 30, U"领取"),
      Word({"gif003"}, 97, 30, U"放弃"),
      // Lottery, slot machine, treasure boxes, quiz.
      Word({"LabaB4"}, 40, 40, U"开始"),
      // The slot machine's strips: collect, and the double-up's right and left sides (lit and dim halves).
      Word({"LabaB1"}, 92, 41, U"领取"),
      Word({"LabaB2"}, 92, 41, U"押右"),
      Word({"LabaB3"}, 92, 41, U"押左"),
      Word({"m10_003", "m10_009"}, 108, 34, U"开启"),
      Word({"m10_004", "m10_010"}, 108, 34, U"加码开启"),
      Word({"m10_005", "m10_011"}, 108, 34, U"再玩一次"),
      Word({"m10_006", "m10_012"}, 108, 34, U"加码"),
      Word({"m10_007", "m10_013"}, 108, 34, U"领取"),
      Word({"m10_008", "m10_014"}, 108, 34, U"自动开启"),
      Word({"trbox04"}, 24, 24, U"开"),
      Word({"Ctg005"}, 97, 30, U"取消"),
      Word({"Ctg004"}, 97, 30, U"购买"),
      Word({"lote11", "lote11s"}, 86, 30, U"兑奖"),
      Word({"lote12", "lote12s"}, 86, 30, U"查询"),
      Word({"lote13", "lote13s"}, 86, 30, U"重选"),
      Word({"lote14", "lote14s"}, 86, 30, U"停止"),
      Word({"lote15", "lote15s"}, 86, 30, U"计算"),
      Word({"lote16", "lote16s"}, 86, 30, U"购买"),
      Word({"clrball6", "clrball7"}, 70, 30, U"确定"),
      Word({"clrball1", "clrball2"}, 70, 30, U"交易"),
      // The pets: scold, punish, release, rename, skills, points, bank, play.
      Word({"pad006", "pad006s"}, 48, 20, U"训斥"),
      Word({"pad007", "pad007s"}, 48, 20, U"惩罚"),
      Word({"pad008", "pad008s"}, 48, 20, U"放生"),
      Word({"pad022", "pad022s"}, 48, 20, U"改名"),
      Word({"pad010", "pad010s"}, 48, 20, U"技能"),
      Word({"pad011", "pad011s"}, 48, 20, U"加点"),
      Word({"pet002", "pet002s"}, 48, 20, U"寄存"),
      Word({"pet003", "pet003s"}, 48, 20, U"玩耍"),
      Word({"sil001", "sil001s"}, 38, 23, U"金钱"),
      // The sects and organisations.
      Word({"org018"}, 59, 28, U"同意"),
      Word({"org019"}, 59, 28, U"拒绝"),
      Word({"org014"}, 48, 20, U"编辑"),
      Word({"org015"}, 48, 20, U"增加"),
      Word({"bok010"}, 48, 20, U"拆除"),
      Word({"bok002", "bok002s"}, 48, 20, U"关闭"),
      Word({"org002"}, 148, 28, U"保存"),
      Word({"org003"}, 148, 28, U"解散"),
      Word({"org005"}, 148, 28, U"查看规章"),
      Word({"org006"}, 148, 28, U"变更职位"),
      // Shops and stalls: buy and sell tabs.
      Word({"Buy004", "Buy004s"}, 56, 30, U"买入"),
      Word({"Buy005", "Buy005s"}, 56, 30, U"卖出"),
      // The world contest's lobby: join, create, leave, start.
      Word({"cser_9", "cser_15"}, 95, 32, U"加入"),
      Word({"cser_10", "cser_16"}, 95, 32, U"创建"),
      Word({"cser_11", "cser_17"}, 95, 32, U"离开"),
      Word({"cser_12", "cser_20"}, 95, 32, U"开始"),
      // Life skills: compose, auto, furnaces, stones.
      Word({"ato001", "ato001s"}, 48, 20, U"自动"),
      Word({"MDanB", "MDanB_s"}, 112, 36, U"开始"),
      Word({"gstove4", "gstove4s"}, 90, 40, U"配方"),
      Word({"seaf46"}, 35, 17, U"付费"),
      Word({"seaf12"}, 64, 28, U"关闭"),
      // The god window: offer, flowers, follow, unfollow, possess, release, points.
      Word({"m9_006"}, 77, 29, U"供奉"),
      Word({"m9_007"}, 77, 29, U"献花"),
      Word({"m9_008"}, 77, 29, U"信奉"),
      Word({"m9_009", "m9_010"}, 77, 29, U"背弃"),
      Word({"m9_011", "m9_012"}, 77, 29, U"附身"),
      Word({"m9_013"}, 77, 29, U"解除"),
      Word({"m9_014", "m9_015"}, 50, 29, U"点数"),
      // The martial-art maker and the light editor: create, listen, preview, replay, close.
      Word({"cwugon11", "cwugon12"}, 90, 25, U"创建"),
      Word({"cwugon17", "cwugon18"}, 90, 25, U"聆听"),
      Word({"cwugon13", "cwugon14"}, 90, 25, U"预览"),
      Word({"cwugon10"}, 90, 25, U"重播"),
      Word({"cwugon19", "cwugon20"}, 50, 25, U"关闭"),
      // The combined art's step drawn for the partner: his OK and create, which only the creator presses.
      Unavailable({"cwugon25"}, 48, 20, U"确定"),
      Unavailable({"cwugon16"}, 90, 25, U"创建"),
      // Flowers and lanterns: pick the receiver by a click or by name.
      Word({"lvr002", "lvr002s"}, 90, 25, U"点选对象"),
      Word({"lvr003", "lvr003s"}, 90, 25, U"输入名字"),
      // The sect rules: edit the rules, the punishments.
      Word({"myteam01", "myteam02"}, 148, 28, U"编辑门规"),
      Word({"myteam09", "myteam10"}, 148, 28, U"门派惩罚"),
      // The escort agency, the auction: take, bid, lots.
      Word({"get002"}, 50, 20, U"领取"),
      Word({"saf003", "saf003s"}, 60, 24, U"出价"),
      Word({"saf004", "saf004s"}, 60, 24, U"拍品"),
      // Home and headquarters decoration: finish, undo, delete, move, grid, save and load a layout.
      Word({"Mef002", "Mef002s"}, 57, 20, U"完成"),
      Word({"Mef003", "Mef003s"}, 57, 20, U"复原"),
      Word({"Mef004", "Mef004s"}, 57, 20, U"删除"),
      Word({"Mef005", "Mef005s"}, 57, 20, U"移动"),
      Word({"Mef006", "Mef006s"}, 130, 20, U"网格"),
      Word({"Btn_AR", "Btn_ARS"}, 57, 20, U"存档"),
      Word({"Btn_AL", "Btn_ALS"}, 57, 20, U"读档"),
      // The item mall: check out, clear the cart, put into it, its cart arrows.
      Word({"BixB001"}, 102, 28, U"结帐"),
      Word({"BixB002"}, 102, 28, U"清空"),
      Word({"BixB008"}, 86, 18, U"放入"),
      // Its tabs: the bulletin, then the catalogue's brackets in their order.
      Word({"BixB003"}, 74, 23, U"公告"),
      Word({"BixB004"}, 74, 23, U"分类一"),
      Word({"BixB005"}, 74, 23, U"分类二"),
      Word({"BixB006"}, 74, 23, U"分类三"),
      Word({"BixB007"}, 74, 23, U"分类四"),
      // The sea: the chat pop-up, confirm, hire, make, turn the page.
      Icon({"btn001"}, 20, 20, I::Up),
      Word({"seaf11"}, 64, 28, U"确定"),
      Word({"seaf34", "seaf34s"}, 64, 28, U"雇用"),
      Word({"seaf35", "seaf35s"}, 64, 28, U"制造"),
      Icon({"seaf15"}, 39, 37, I::Left),
      Icon({"seaf16"}, 39, 37, I::Right),
      // The boat's controls: fight, anchor, sail, help, allot, row, repair, land; aim, load, the ammunition,
      // turn left and right, confirm and cancel the heading; the shipyard's finish and arrows.
      Word({"seaf61"}, 36, 36, U"肉搏"),
      Word({"seaf62"}, 36, 36, U"起锚"),
      Word({"seaf60"}, 36, 36, U"扬帆"),
      Word({"seaf59"}, 36, 36, U"援助"),
      Word({"seaf58"}, 36, 36, U"分配"),
      Word({"seaf57"}, 36, 36, U"划船"),
      Word({"seaf73"}, 25, 25, U"修"),
      Word({"seaf70"}, 25, 25, U"登"),
      // The log icon of the ship and ferry panels (the fifth station icon): "志", the log.
      Word({"seaf69"}, 18, 18, U"志"),
      // The four station icons above them, one 18-pixel cell each down the strip: mast, gun deck, repair room,
      // standby.
      {kMenu, {"seaf63"}, 18, 18, I::Word, U"桅", 0, 0, 1, 1},
      {kMenu, {"seaf63"}, 18, 18, I::Word, U"炮", 0, 18, 1, 1},
      {kMenu, {"seaf63"}, 18, 18, I::Word, U"修", 0, 36, 1, 1},
      {kMenu, {"seaf63"}, 18, 18, I::Word, U"待", 0, 54, 1, 1},
      // The war HUD's commands (attack, move, stop, hero abilities) and its learning mode's attribute bonus
      // and cancel.
      Word({"Dota50"}, 36, 36, U"攻击"),
      Word({"Dota114"}, 36, 36, U"移动"),
      Word({"Dota53"}, 36, 36, U"停止"),
      Word({"Dota51"}, 36, 36, U"能力"),
      Word({"Dota52"}, 36, 36, U"属性"),
      Word({"Dota113"}, 36, 36, U"取消"),
      Word({"seaf47", "seaf47s"}, 17, 35, U"瞄"),
      Word({"seaf76"}, 17, 35, U"装"),
      Icon({"seaf48"}, 17, 20, I::Left),
      Icon({"seaf49"}, 17, 20, I::Right),
      Icon({"seaf50"}, 19, 19, I::Left),
      Icon({"seaf51"}, 19, 19, I::Right),
      Word({"seaf52", "seaf53"}, 19, 19, U"确"),
      Icon({"seaf54"}, 19, 19, I::Close),
      Word({"seaf21"}, 55, 26, U"完成"),
      Icon({"seaf29"}, 28, 28, I::Left),
      Icon({"seaf30"}, 28, 28, I::Right),
      Icon({"seaf27"}, 16, 16, I::Left),
      Icon({"seaf28"}, 16, 16, I::Right),
      // The martial-arts window's column and row arrows; the mail: reply, write, send, archive, scroll.
      Icon({"arr003"}, 24, 16, I::Up),
      Icon({"arr004"}, 24, 16, I::Down),
      Icon({"arr005", "bok003"}, 12, 12, I::Up),
      Icon({"arr006", "bok004"}, 12, 12, I::Down),
      Word({"bok001", "bok001s", "bok009", "bok009s"}, 48, 20, U"回信"),
      Word({"bok011", "bok011s"}, 48, 20, U"写信"),
      Word({"bok010s"}, 48, 20, U"删除"),
      Word({"bok007", "bok007s"}, 48, 20, U"发送"),
      Word({"rea001", "rea001s"}, 48, 20, U"存档"),
      // Life skills' tabs; the training tabs.
      Word({"teach08"}, 88, 20, U"基本技能"),
      Word({"teach03"}, 88, 20, U"已学武功"),
      Word({"skl002", "skl002s"}, 80, 20, U"生活技能"),
      Word({"Skl003", "Skl003s"}, 80, 20, U"武功技能"),
      Word({"Card_b3"}, 114, 35, U"套卡"),
      Word({"Card_b4"}, 114, 35, U"已完成"),
      // The card collection: search, claim.
      Word({"Card_b1"}, 34, 34, U"搜"),
      Word({"Card_b5"}, 126, 35, U"领取"),
      // The fight's command bar: each command's round button in the bar strip (its column is the command's
      // number less one; the simplified edition shows 闪躲 and 医疗 from columns 14 and 15), the separate tables
      // (the traditional edition's column, then the simplified one's), the kill board's button, the four
      // special commands and the peace toggle (its three states, normal and pointed).
      Cell("Table2", 0, U"移动"),
      Cell("Table2", 1, U"攻击"),
      Cell("Table2", 2, U"特攻"),
      Cell("Table2", 3, U"暗器"),
      Cell("Table2", 4, U"毒术"),
      Cell("Table2", 5, U"医疗"),
      Cell("Table2", 6, U"防御"),
      Cell("Table2", 7, U"闪躲"),
      Cell("Table2", 8, U"养精"),
      Cell("Table2", 9, U"逃跑"),
      Cell("Table2", 10, U"自动"),
      Cell("Table2", 11, U"装备"),
      Cell("Table2", 12, U"武功"),
      Cell("Table2", 13, U"系统"),
      Cell("Table2", 14, U"闪躲"),
      Cell("Table2", 15, U"医疗"),
      Cell("Table4", 0, U"属性"),
      Cell("Table4", 1, U"属性"),
      Cell("Table4", 2, U"阵法"),
      Cell("Table4", 3, U"阵法"),
      Cell("Table7", 0, U"内功"),
      Cell("Table7", 1, U"内功"),
      Cell("Table7", 2, U"轻功"),
      Cell("Table7", 3, U"轻功"),
      Cell("Table7", 4, U"封穴"),
      Cell("Table7", 5, U"封穴"),
      Cell("Table8", 0, U"驯服"),
      Cell("Table8", 1, U"驯服"),
      Cell("Table9", 0, U"佣兵"),
      Cell("Table9", 1, U"佣兵"),
      Cell("Table10", 0, U"绝学"),
      Cell("Table10", 1, U"绝学"),
      Cell("KBut28", 0, U"人斩"),
      Cell("Table30s", 0, U"跌", 44),
      Cell("Table30s", 1, U"留", 44),
      Cell("Table30s", 2, U"召", 44),
      Cell("Table30s", 3, U"酬", 44),
      {kMenu, {"m9_004"}, 82, 33, ButtonIcon::Word, U"和平", 0, 0, 2, 3},
  };
  return rows;
}

// The glyph-free faces keep to the frame: an inset box of at least two pixels.
struct Box {
  int x, y, w, h;
};

uint16_t MostCommon(const SamplePicture& p, const Box& b) {
  std::unordered_map<uint16_t, int> count;
  for (int y = b.y; y < b.y + b.h; ++y)
    for (int x = b.x; x < b.x + b.w; ++x) ++count[p.pixels[static_cast<size_t>(y) * p.width + x]];
  uint16_t best = 0;
  int most = -1;
  for (const auto& [c, n] : count)
    if (n > most || (n == most && c < best)) best = c, most = n;
  return best;
}

// Light ink on a dark body, dark ink on a light one (never the key colour 0).
uint16_t InkFor(uint16_t body) {
  const int r = (body >> 11) * 255 / 31, g = ((body >> 5) & 63) * 255 / 63, b = (body & 31) * 255 / 31;
  const int light = (299 * r + 587 * g + 114 * b) / 1000;
  return light > 140 ? plat::Rgb565(40, 24, 16) : plat::Rgb565(250, 240, 200);
}

// The colour half way between two (never the key colour 0).
uint16_t Halfway(uint16_t a, uint16_t b) {
  const int r = ((a >> 11) + (b >> 11)) / 2, g = (((a >> 5) & 63) + ((b >> 5) & 63)) / 2, bl = ((a & 31) + (b & 31)) / 2;
  const uint16_t c = static_cast<uint16_t>(r << 11 | g << 5 | bl);
  return c == 0 ? 0x0841 : c;
}

void Put(SamplePicture& p, const Box& clip, int x, int y, uint16_t ink) {
  if (x >= clip.x && y >= clip.y && x < clip.x + clip.w && y < clip.y + clip.h)
    p.pixels[static_cast<size_t>(y) * p.width + x] = ink;
}

void DrawIcon(SamplePicture& p, const Box& frame, ButtonIcon icon, uint16_t ink) {
  const int m = std::max(2, std::min(frame.w, frame.h) / 5);
  const int s = std::max(3, std::min(frame.w, frame.h) - 2 * m);  // the icon's square
  const int left = frame.x + (frame.w - s) / 2, top = frame.y + (frame.h - s) / 2;
  const int t = std::max(1, s / 5);  // stroke
  for (int j = 0; j < s; ++j)
    for (int i = 0; i < s; ++i) {
      bool on = false;
      const int c = s / 2;
      switch (icon) {
        case ButtonIcon::Close: on = std::abs(i - j) < t || std::abs(i + j - (s - 1)) < t; break;
        case ButtonIcon::Up: on = std::abs(i - c) * 2 <= j; break;
        case ButtonIcon::Down: on = std::abs(i - c) * 2 <= s - 1 - j; break;
        case ButtonIcon::Left: on = std::abs(j - c) * 2 <= i; break;
        case ButtonIcon::Right: on = std::abs(j - c) * 2 <= s - 1 - i; break;
        case ButtonIcon::Plus: on = std::abs(i - c) < (t + 1) / 2 + (t > 1) || std::abs(j - c) < (t + 1) / 2 + (t > 1); break;
        case ButtonIcon::Minus: on = std::abs(j - c) < (t + 1) / 2 + (t > 1); break;
        case ButtonIcon::Dot: on = (2 * i - s + 1) * (2 * i - s + 1) + (2 * j - s + 1) * (2 * j - s + 1) <= s * s; break;
        default: break;
      }
      if (on) Put(p, frame, left + i, top + j, ink);
    }
}

// Draws the face into each frame of the picture.
void DrawFace(SamplePicture& p, const TButtonFace& face) {
  if (face.icon == ButtonIcon::Drawn) return;
  for (const TButtonFrame& f : ButtonFaceFrames(face, p.width, p.height)) {
    const Box frame{f.x, f.y, f.w, f.h};
    const int inset = std::min(3, std::min(f.w, f.h) / 4);
    const uint16_t body = MostCommon(p, {f.x + inset, f.y + inset, f.w - 2 * inset, f.h - 2 * inset});
    const uint16_t ink = face.unavailable ? Halfway(body, InkFor(body)) : InkFor(body);
    if (face.icon != ButtonIcon::Word) {
      DrawIcon(p, frame, face.icon, ink);
      continue;
    }
    const int width = LabelWidth(face.caption);
    const int lines = static_cast<int>(face.caption.size());
    if (width > f.w && lines > 1 && 16 * lines <= f.h) {
      // Too wide for the frame but tall enough: one character a line, top to bottom.
      for (int i = 0; i < lines; ++i) {
        const std::u32string one(1, face.caption[static_cast<size_t>(i)]);
        DrawLabelText(p, f.x + (f.w - LabelWidth(one)) / 2, f.y + (f.h - 16 * lines) / 2 + 16 * i, one, ink, f.x, f.y,
                      f.x + f.w, f.y + f.h);
      }
      continue;
    }
    DrawLabelText(p, f.x + (f.w - width) / 2, f.y + (f.h - 16) / 2, face.caption, ink, f.x, f.y, f.x + f.w, f.y + f.h);
  }
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Two frames (up, pressed) of a brown button with a light top-left and a dark bottom-right edge.
SamplePicture PlainStrip(int w, int h) {
  SamplePicture p{2 * w, h, std::vector<uint16_t>(static_cast<size_t>(2) * w * h)};
  const uint16_t light = plat::Rgb565(230, 200, 140), dark = plat::Rgb565(70, 50, 30);
  for (int f = 0; f < 2; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint16_t c = f == 0 ? plat::Rgb565(150, 110, 60) : plat::Rgb565(114, 86, 48);
        if (x < 2 || y < 2) c = f == 0 ? light : dark;
        if (x >= w - 2 || y >= h - 2) c = f == 0 ? dark : light;
        p.pixels[static_cast<size_t>(y) * p.width + f * w + x] = c;
      }
  return p;
}

// The entry's format, to write a redrawn picture back in it.
struct Entry {
  SamplePicture picture;
  std::vector<uint16_t> palette;  // empty for a plain picture
};

bool Decode(std::string_view bytes, Entry& e) {
  plat::ByteReader in(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  const int32_t w = in.I32(), h = in.I32();
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
  const size_t n = static_cast<size_t>(w) * h;
  e.picture = SamplePicture{w, h, {}};
  e.palette.clear();
  if (bytes.size() == 12 + 2 * n) {  // plain: the byte count, then the pixels
    if (static_cast<size_t>(in.I32()) != 2 * n) return false;
    for (size_t i = 0; i < n; ++i) e.picture.pixels.push_back(in.U16());
    return !in.Failed();
  }
  in.I32();
  in.I32();
  const int32_t paletteBytes = in.I32();
  if (paletteBytes <= 0 || paletteBytes > 512 || paletteBytes % 2) return false;
  for (int32_t i = 0; i < paletteBytes / 2; ++i) e.palette.push_back(in.U16());
  if (static_cast<size_t>(in.I32()) != static_cast<size_t>(h) * (w + 1)) return false;
  for (int32_t y = 0; y < h; ++y) {
    if (in.U8() != 0) return false;  // only rows stored literally
    for (int32_t x = 0; x < w; ++x) {
      const uint8_t index = in.U8();
      e.picture.pixels.push_back(index < e.palette.size() ? e.palette[index] : 0);
    }
  }
  return !in.Failed() && in.Remaining() == 0;
}

std::string Encode(const Entry& e) {
  const SamplePicture& p = e.picture;
  if (e.palette.empty()) return testkit::PlainPicEntryBytes(p.width, p.height, p.pixels);
  std::vector<uint16_t> palette = e.palette;
  std::vector<uint8_t> indices;
  indices.reserve(p.pixels.size());
  for (uint16_t c : p.pixels) {
    auto at = std::find(palette.begin(), palette.end(), c);
    if (at == palette.end() && palette.size() < 256) at = palette.insert(palette.end(), c);
    if (at == palette.end()) at = palette.begin() + 1;  // a full palette: its first colour after the key
    indices.push_back(static_cast<uint8_t>(at - palette.begin()));
  }
  return testkit::Mem8bitEntryBytes(p.width, p.height, palette, indices);
}

}  // namespace

const std::vector<TButtonFace>& OwnButtonFaces() {
  static const std::vector<TButtonFace> faces = [] {
    std::vector<TButtonFace> v;
    for (const FaceRow& r : Rows())
      for (const char* name : r.pictures)
        v.push_back({r.archive, name, r.w, r.h, r.icon, r.word, r.left, r.top, r.across, r.down, r.unavailable});
    return v;
  }();
  return faces;
}

const std::vector<TButtonFace>& ButtonFaces() {
  static const std::vector<TButtonFace> faces = [] {
    std::vector<TButtonFace> v;
    std::set<std::string> seen;
    for (const auto* list : {&LoginRoadLabels(), &GameWindowLabels()})
      for (const TWindowLabel& l : *list)
        if (l.button && l.frameWidth > 0 && seen.insert(l.picture).second)
          v.push_back({kMenu, l.picture, l.frameWidth, 0, ButtonIcon::Word, l.text});
    v.insert(v.end(), OwnButtonFaces().begin(), OwnButtonFaces().end());
    return v;
  }();
  return faces;
}

int ButtonFrameCount(int pictureWidth, int frameWidth) {
  if (pictureWidth <= 0) return 0;
  if (frameWidth <= 0) return 1;
  return std::max(1, (2 * pictureWidth + frameWidth) / (2 * frameWidth));
}

std::vector<TButtonFrame> ButtonFaceFrames(const TButtonFace& face, int pictureWidth, int pictureHeight) {
  std::vector<TButtonFrame> frames;
  if (face.across <= 0) {
    const int n = ButtonFrameCount(pictureWidth, face.frameWidth);
    const int fh = face.frameHeight > 0 ? std::min(face.frameHeight, pictureHeight) : pictureHeight;
    for (int f = 0; f < n; ++f) frames.push_back({f * (pictureWidth / n), 0, pictureWidth / n, fh});
    return frames;
  }
  for (int d = 0; d < face.down; ++d)
    for (int a = 0; a < face.across; ++a) {
      const TButtonFrame f{face.left + a * face.frameWidth, face.top + d * face.frameHeight, face.frameWidth,
                           face.frameHeight};
      if (f.x >= 0 && f.y >= 0 && f.w > 0 && f.h > 0 && f.x + f.w <= pictureWidth && f.y + f.h <= pictureHeight)
        frames.push_back(f);
    }
  return frames;
}

void DrawButtonFacesOn(std::string_view archive, std::string_view picture, SamplePicture& p) {
  if (archive == kMenu && (SameName(picture, "map006") || SameName(picture, "map006s"))) DrawBirthplaceMarks(p);
  if (LabelInkPixels(U"确") == 0) return;  // no glyphs without Unifont
  for (const TButtonFace& face : OwnButtonFaces())
    if (archive == face.archive && SameName(picture, face.picture)) DrawFace(p, face);
}

bool DecodePictureEntry(std::string_view bytes, SamplePicture& out) {
  Entry e;
  if (!Decode(bytes, e)) return false;
  out = std::move(e.picture);
  return true;
}

void DrawButtonFaces(SampleFolder& f) {
  DrawWindowLabels(f);
  const bool glyphs = LabelInkPixels(U"确") > 0;  // none without Unifont: the words stay out
  for (const TButtonFace& face : OwnButtonFaces()) {
    if (face.icon == ButtonIcon::Word && !glyphs) continue;
    // Names are matched without regard to letter case, as the archives match them.
    auto& pictures = f.pictures[face.archive];
    auto it = std::find_if(pictures.begin(), pictures.end(),
                           [&face](const auto& p) { return SameName(p.first, face.picture); });
    if (it != pictures.end()) {
      DrawFace(it->second, face);
      continue;
    }
    auto archive = f.archives.find(face.archive);
    std::string* bytes = archive == f.archives.end() ? nullptr : archive->second.Find(face.picture);
    Entry e;
    if (!bytes && face.archive == std::string(kMenu) && face.across == 0 && face.frameWidth > 0 &&
        face.frameHeight > 0) {
      // A button the windows use that no topic makes: a plain strip, so that the button shows at all.
      DrawFace(pictures[face.picture] = PlainStrip(face.frameWidth, face.frameHeight), face);
      continue;
    }
    if (!bytes || !Decode(*bytes, e)) continue;
    DrawFace(e.picture, face);
    *bytes = Encode(e);
  }
}

}  // namespace sampledata
