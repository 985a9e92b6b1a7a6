// Draws the words a player needs into the generated window pictures: the labels beside the editors
// (账号, 密码 ...), the window titles, the action of each button, the text of the refusal notes and the
// names of the command icons, at the places the windows leave free. The glyphs are GNU Unifont's, as the
// font maker draws them.
#include "sampledata_labels.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/surface.h"
#include "sampledata.h"
#include "sampledata_buttons.h"
#include "sampledata_command_faces.h"
#include "sample_pictures.h"
#include "sampledata_martialcreate.h"
#include "unifont_hex.h"
#include "windows/account/qe_accountforms.h"
#include "windows/hud/qe_hud.h"

namespace sampledata {
namespace {

enum class Place {
  Left,    // the text starts at x
  Right,   // the text ends at x
  Centre,  // the text is centred in [x, x + box)
  Button,  // the text is centred in each x-wide frame of a button strip (in its first `box` columns when set)
  Line,    // a line of an icon: centred in each box-wide frame at row y
};

struct Spec {
  std::vector<std::string> pictures;  // plain names; each also gets its simplified ("s") name
  std::u32string text;
  Place place;
  int x, y, box;
  bool note = false;           // white on a red refusal note, else cream on a window or button
  bool simplifiedToo = true;
  uint16_t ink = 0;  // a colour of its own (dark words on a light window), else by `note`
};

// Where the windows leave room (window coordinates of their pictures; see the windows' layouts): the login
// window's editors at (274, 92) and (274, 152) in fields from x 270, its buttons 48 x 20; the password
// set-up's editors at (260, 95 + 60 i) in fields from x 256; the new character window's name and nickname
// editors at (177, 85) and (177, 119), its birthday texts at (159, 158) and (278, 158) beside the buttons at
// x 190 and 309, the points at (196, 428).
const std::vector<Spec>& Specs() {
  static const std::vector<Spec> specs = {
      // The login window (591 x 284) and its buttons: confirm (the confirm picture other windows share: the
      // prize choice, the drill, the lotto exchange), re-enter, quit.
      {{"log010"}, U"账号", Place::Right, 262, 97, 0},
      {{"log010"}, U"密码", Place::Right, 262, 157, 0},
      {{"log010"}, U"账号登录", Place::Centre, 0, 34, 591},
      {{"log011"}, U"确定", Place::Button, 48, 20, 0},
      {{"log012"}, U"重填", Place::Button, 48, 20, 0},
      {{"log013"}, U"退出", Place::Button, 48, 20, 0},
      // The password set-up (591 x 588): password twice, second code twice.
      {{"xchgps"}, U"设定密码与暗码", Place::Centre, 0, 34, 591},
      {{"xchgps"}, U"密码", Place::Right, 248, 100, 0},
      {{"xchgps"}, U"再输入密码", Place::Right, 248, 160, 0},
      {{"xchgps"}, U"暗码", Place::Right, 248, 220, 0},
      {{"xchgps"}, U"再输入暗码", Place::Right, 248, 280, 0},
      // Its rules, under the fields.
      {{"xchgps"}, U"密码与暗码各须6到10个字符，不可有空白", Place::Centre, 0, 340, 591},
      {{"xchgps"}, U"每项输入两次，两次须相同，再按确定", Place::Centre, 0, 366, 591},
      // Its refusal notes (400 x 110), shown for two seconds in place of the window.
      {{"pserr"}, U"两次输入的密码不一致", Place::Centre, 0, 40, 400, true},
      {{"dpserr"}, U"两次输入的暗码不一致", Place::Centre, 0, 40, 400, true},
      {{"psscope"}, U"密码须为6到10个字符", Place::Centre, 0, 40, 400, true},
      {{"dpsscope", "dpsscops"}, U"暗码须为6到10个字符", Place::Centre, 0, 40, 400, true, false},
      {{"pserr", "dpserr", "psscope"}, U"请稍候，再重新输入", Place::Centre, 0, 66, 400, true},
      {{"dpsscope", "dpsscops"}, U"请稍候，再重新输入", Place::Centre, 0, 66, 400, true, false},
      // The birthplace map (800 x 600): what to do with its four rings, in the middle of the parchment.
      {{"map006"}, U"请点选一个圆圈作为出生地", Place::Centre, 0, 292, 800, false, true, plat::Rgb565(60, 40, 20)},
      // The birthplace each ring stands for, beside its ring and clear of the highlight drawn over it.
      {{"map006"}, U"大理", Place::Centre, 75, 158, 100, false, true, plat::Rgb565(60, 40, 20)},
      {{"map006"}, U"成都", Place::Centre, 70, 474, 100, false, true, plat::Rgb565(60, 40, 20)},
      {{"map006"}, U"杭州", Place::Centre, 692, 140, 100, false, true, plat::Rgb565(60, 40, 20)},
      {{"map006"}, U"扬州", Place::Centre, 697, 512, 100, false, true, plat::Rgb565(60, 40, 20)},
      // The new character window (707 x 579) and its buttons.
      {{"frm016"}, U"创建人物", Place::Centre, 0, 34, 707},
      {{"frm016"}, U"名字", Place::Right, 165, 87, 0},
      {{"frm016"}, U"昵称", Place::Right, 165, 121, 0},
      {{"frm016"}, U"生日", Place::Right, 151, 158, 0},
      {{"frm016"}, U"月", Place::Left, 212, 158, 0},
      {{"frm016"}, U"日", Place::Left, 331, 158, 0},
      // The organisation rank view (692 x 500): the captions of its three numbers, which the window writes
      // ending at x 615 on rows 63, 80 and 97.
      {{"org004"}, U"组织等级", Place::Left, 440, 63, 0, false, false, plat::Rgb565(60, 40, 20)},
      {{"org004"}, U"组织资金", Place::Left, 440, 80, 0, false, false, plat::Rgb565(60, 40, 20)},
      {{"org004"}, U"组织人数", Place::Left, 440, 97, 0, false, false, plat::Rgb565(60, 40, 20)},
      {{"frm016"}, U"剩余点数", Place::Right, 190, 430, 0},
      // The seven attribute rows (values at x 188, rows 34 apart from y 190), in the role's attribute order.
      {{"frm016"}, U"臂力", Place::Right, 180, 190, 0},
      {{"frm016"}, U"胆识", Place::Right, 180, 224, 0},
      {{"frm016"}, U"悟性", Place::Right, 180, 258, 0},
      {{"frm016"}, U"福缘", Place::Right, 180, 292, 0},
      {{"frm016"}, U"定力", Place::Right, 180, 326, 0},
      {{"frm016"}, U"机敏", Place::Right, 180, 360, 0},
      {{"frm016"}, U"根骨", Place::Right, 180, 394, 0},
      {{"new001", "add021"}, U"男", Place::Button, 40, 40, 0},
      {{"new002", "add022"}, U"女", Place::Button, 40, 40, 0},
      {{"new003", "add023"}, U"重掷", Place::Button, 52, 28, 0},
      {{"new004", "add024"}, U"创建", Place::Button, 80, 28, 0},
      {{"new007"}, U"<", Place::Button, 20, 18, 0},
      {{"new008"}, U">", Place::Button, 20, 18, 0},
      // The real-name form's buttons: submit, clear (the form writes its title and field names itself).
      {{"m9_002"}, U"提交", Place::Button, 48, 20, 0},
      {{"m9_001"}, U"清除", Place::Button, 48, 20, 0},
  };
  return specs;
}

}  // namespace

std::u32string FromGbk(const std::string& gbk) {
  std::u32string out;
  iconv_t cd = iconv_open("UTF-32LE", "GB18030");
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  std::string in = gbk;
  std::vector<char> buf(in.size() * 4 + 8);
  char* ip = in.data();
  char* op = buf.data();
  size_t il = in.size(), ol = buf.size();
  if (iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1))
    for (const char* q = buf.data(); q + 4 <= op; q += 4)
      out.push_back(static_cast<char32_t>(static_cast<uint8_t>(q[0]) | static_cast<uint8_t>(q[1]) << 8 |
                                          static_cast<uint8_t>(q[2]) << 16 | static_cast<uint8_t>(q[3]) << 24));
  iconv_close(cd);
  return out;
}

namespace {

// The glyph width Unifont gives a code point: full width for the CJK range, half for the rest.
int GuessWidth(char32_t c) { return c >= 0x2E80 ? 16 : 8; }

// The end of a command's name (before any bracket) that fills one icon line of 32 pixels.
std::u32string IconTail(const std::u32string& name) {
  const std::u32string plain = name.substr(0, std::min(name.find(U'('), name.find(U'（')));
  int used = 0;
  size_t start = plain.size();
  while (start > 0 && used + GuessWidth(plain[start - 1]) <= 32) used += GuessWidth(plain[--start]);
  return plain.substr(start);
}

// A command icon's name in at most two lines of 32 pixels (the icon is 36 wide); the rest is left to the
// hint the command bar shows.
std::array<std::u32string, 2> IconLines(const std::u32string& name) {
  std::array<std::u32string, 2> lines;
  size_t line = 0;
  int used = 0;
  for (char32_t c : name) {
    if (c == U'(' || c == U'（') break;
    const int w = GuessWidth(c);
    if (used + w > 32) {
      if (++line == lines.size()) break;
      used = 0;
    }
    lines[line].push_back(c);
    used += w;
  }
  return lines;
}

// The game's window pictures: each button strip with its frame size, the words those the window itself uses
// where it names the action.
const std::vector<Spec>& GameSpecs() {
  static const std::vector<Spec> specs = [] {
    std::vector<Spec> v = {
        // The system buttons: nine frames of 44 x 61 (the menu button 44 x 65), both editions.
        {{"yu031", "yu036"}, U"武功", Place::Button, 44, 61, 0, false, false},
        {{"yu032", "yu037"}, U"人物", Place::Button, 44, 61, 0, false, false},
        {{"yu033", "yu038"}, U"物品", Place::Button, 44, 61, 0, false, false},
        {{"yu034", "yu039"}, U"指令", Place::Button, 44, 61, 0, false, false},
        {{"yu035", "yu040"}, U"系统", Place::Button, 44, 65, 0, false, false},
        // The control panel's seven status icons (16 x 16): the first character of the value each one's hint
        // names (satiety, water, money, state, good and evil, study points, combat experience).
        {{"yu041"}, U"食", Place::Left, 0, 0, 0, false, false},
        {{"yu042"}, U"水", Place::Left, 0, 0, 0, false, false},
        {{"yu043"}, U"钱", Place::Left, 0, 0, 0, false, false},
        {{"yu044"}, U"状", Place::Left, 0, 0, 0, false, false},
        {{"yu045"}, U"善", Place::Left, 0, 0, 0, false, false},
        {{"yu046"}, U"学", Place::Left, 0, 0, 0, false, false},
        {{"yu047"}, U"战", Place::Left, 0, 0, 0, false, false},
        // The sixth system button (two frames of 24 x 24) slides the column up out of view and back.
        {{"yu013"}, U"收", Place::Button, 24, 24, 0, false, false},
        // The system menu (523 x 458) and its ten buttons of 140 x 30.
        {{"sys001"}, U"系统选单", Place::Centre, 0, 70, 523, false, false},
        {{"sys002", "add031s"}, U"上线时间", Place::Button, 140, 30, 0, false, false},
        {{"sys008", "add037s"}, U"更改密码", Place::Button, 140, 30, 0, false, false},
        {{"sys004", "add033s"}, U"游戏说明", Place::Button, 140, 30, 0, false, false},
        {{"sys010", "add039s"}, U"音乐开关", Place::Button, 140, 30, 0, false, false},
        {{"sys006", "add035s"}, U"频道设定", Place::Button, 140, 30, 0, false, false},
        {{"sys007", "add036s"}, U"音效开关", Place::Button, 140, 30, 0, false, false},
        {{"sys003", "add032s"}, U"荧幕对话清除", Place::Button, 140, 30, 0, false, false},
        {{"sys011", "add040s"}, U"特殊设定", Place::Button, 140, 30, 0, false, false},
        {{"sys005", "add034s"}, U"荧幕对话开关", Place::Button, 140, 30, 0, false, false},
        {{"sys009", "add038s"}, U"离开游戏", Place::Button, 140, 30, 0, false, false},
        // The shared dialogs' buttons (48 x 20) and the two money buttons (44 x 44): the shop, the month card.
        {{"yes001"}, U"确定", Place::Button, 48, 20, 0, false, false},
        {{"yes002"}, U"取消", Place::Button, 48, 20, 0, false, false},
        {{"Btn211"}, U"商城", Place::Button, 44, 44, 0, false, false},
        {{"Btn212"}, U"月卡", Place::Button, 44, 44, 0, false, false},
        // The page arrows (36 x 20) of the talk window and the character windows.
        {{"arr201"}, U"◀", Place::Button, 36, 20, 0, false, false},
        {{"arr202"}, U"▶", Place::Button, 36, 20, 0, false, false},
        // The command bar (523 x 458).
        {{"frm001"}, U"指令", Place::Centre, 0, 70, 523, false, false},
        // The organisation's online members (469 x 370).
        {{"org031"}, U"组织上线人员", Place::Centre, 0, 34, 469, false, false},
        // The inner-elixir pages (401 x 260 and 450 x 300) and their buttons (77 x 29): train, store,
        // gather, release, and the two beads.
        {{"Back001"}, U"五行内丹", Place::Centre, 0, 12, 401, false, false},
        {{"Back002"}, U"内丹强化", Place::Centre, 0, 12, 450, false, false},
        {{"Btn201"}, U"修炼", Place::Button, 77, 29, 0, false, false},
        {{"Btn202"}, U"存蓄", Place::Button, 77, 29, 0, false, false},
        {{"Btn203"}, U"聚劲", Place::Button, 77, 29, 0, false, false},
        {{"Btn204"}, U"卸劲", Place::Button, 77, 29, 0, false, false},
        {{"Btn209"}, U"定性珠", Place::Button, 77, 29, 0, false, false},
        {{"Btn210"}, U"菩提珠", Place::Button, 77, 29, 0, false, false},
    };
    // Its six tabs (56 x 20): chat, combat and party, martial arts, emotes, organisations, system.
    const char* const tabs[6] = {"tab006", "tab005", "tab007", "tab008", "tab021", "tab009"};
    const char32_t* const tabNames[6] = {U"交谈", U"战斗", U"武功", U"动作", U"组织", U"系统"};
    for (int i = 0; i < 6; ++i) v.push_back({{tabs[i]}, tabNames[i], Place::Button, 56, 20, 0, false, true});
    // The bag's four tabs (56 x 20, up and selected), one per bag list, both editions: on the face of the first
    // 48 columns (PageTabStrip), which the next tab leaves in view.
    const char32_t* const bagTabs[4] = {U"物品一", U"物品二", U"物品三", U"物品四"};
    for (int i = 0; i < 4; ++i)
      v.push_back({{"tab00" + std::to_string(i + 1)}, bagTabs[i], Place::Button, 56, 20, kTabFaceWidth, false, true});
    // The martial-arts window: each category's background says its name in dark ink above the rows, each
    // category button its first character (the hint names it in full).
    struct Category {
      const char* background;
      const char* button;
      const char32_t* name;
    };
    const Category categories[] = {
        {"wug001", "wug021", U"刀法"}, {"wug002", "wug022", U"枪法"}, {"wug003", "wug023", U"剑法"},
        {"wug004", "wug024", U"鞭法"}, {"wug005", "wug025", U"棍法"}, {"wug009", "wug029", U"内功"},
        {"wug010", "wug030", U"刺术"}, {"wug011", "wug031", U"轻功"}, {"wug012", "wug032", U"毒术"},
        {"wug013", "wug033", U"医术"}, {"wug015", "wug035", U"阵法"}, {"wug006", "wug026", U"搏击格斗"},
        {"wug007", "wug027", U"闪躲纵跃"}, {"wug008", "wug028", U"拆招卸力"}, {"wug014", "wug034", U"暗器"},
        {nullptr, "wuspec", U"特殊技巧"}, {"wug036", "wuonly", U"绝学"}};
    const uint16_t darkInk = plat::Rgb565(60, 40, 20);
    for (const Category& c : categories) {
      if (c.background)
        v.push_back({{c.background}, c.name, Place::Centre, 0, 66, 523, false, false, darkInk});
      const bool plain = std::string(c.button).rfind("wug", 0) != 0;
      v.push_back({{c.button}, std::u32string(1, c.name[0]), Place::Button, 24, 24, 0, false, !plain});
    }
    v.push_back({{"frm002", "frm002s"}, U"武功", Place::Centre, 0, 66, 523, false, false, darkInk});
    // The pet errand window's mode titles ("pad026", six 22 x 22 cells, the traditional edition's row on top):
    // each errand's word, buy, sell, deposit, repair, deliver, find.
    const char32_t* const errandWords[2][6] = {{U"購", U"賣", U"寄", U"修", U"送", U"找"},
                                               {U"购", U"卖", U"寄", U"修", U"送", U"找"}};
    for (int row = 0; row < 2; ++row)
      for (int mode = 0; mode < 6; ++mode)
        v.push_back({{"pad026"}, errandWords[row][mode], Place::Centre, 22 * mode, 22 * row + 3, 22, false, false, darkInk});
    // Under the rows, the next step after a click has put an art in use: the fight command that deals it.
    const std::pair<const char*, const char32_t*> nextSteps[] = {
        {"wug001", U"特攻"}, {"wug002", U"特攻"}, {"wug003", U"特攻"}, {"wug004", U"特攻"}, {"wug005", U"特攻"},
        {"wug009", U"内功"}, {"wug011", U"轻功"}, {"wug012", U"毒术"}, {"wug013", U"医疗"}, {"wug015", U"阵法"},
        {"wug014", U"暗器"}, {"wug036", U"绝学"}};
    for (const auto& [background, command] : nextSteps)
      v.push_back({{background}, std::u32string(U"点选武功选用后，战斗中以「") + command + U"」施展", Place::Centre, 0,
                   410, 523, false, false, darkInk});
    // The command icons (36 x 36, two frames): each icon's words (CommandIconFace).
    std::unordered_set<std::string> done;
    for (int page = 1; page <= 6; ++page)
      for (int slot = 0;; ++slot) {
        const std::string picture = Tqe_CommandForm::PictureNameOf(page, slot);
        if (picture.empty()) break;
        if (!done.insert(picture).second) continue;
        const auto lines = CommandIconFace(page, slot);
        for (int k = 0; k < 2; ++k)
          if (!lines[static_cast<size_t>(k)].empty())
            v.push_back({{picture}, lines[static_cast<size_t>(k)], Place::Line, 0, 2 + 17 * k, 36, false, false});
      }
    return v;
  }();
  return specs;
}

}  // namespace

std::array<std::u32string, 2> CommandIconFace(int page, int slot) {
  const std::string picture = Tqe_CommandForm::PictureNameOf(page, slot);
  if (picture.empty()) return {};
  // An icon that serves several commands names none of them: the command bar writes each one's name on it.
  std::map<std::string, int> uses;
  for (int p = 1; p <= 6; ++p)
    for (int s = 0; !Tqe_CommandForm::PictureNameOf(p, s).empty(); ++s) ++uses[Tqe_CommandForm::PictureNameOf(p, s)];
  if (uses[picture] > 1) return {};
  std::map<std::array<std::u32string, 2>, int> starts;
  for (int p = 1; p <= 6; ++p)
    for (int s = 0; !Tqe_CommandForm::PictureNameOf(p, s).empty(); ++s)
      if (uses[Tqe_CommandForm::PictureNameOf(p, s)] == 1) ++starts[IconLines(FromGbk(Tqe_CommandForm::NameOf(p, s)))];
  // The start of its name in two lines; where two icons would read the same ("取消雇用书僮", "取消雇用脚夫";
  // "查看组织上线人员", "查看组织干部"), the second line shows the end of the name, which tells them apart.
  const std::u32string name = FromGbk(Tqe_CommandForm::NameOf(page, slot));
  auto lines = IconLines(name);
  if (starts[lines] > 1) lines[1] = IconTail(name);
  return lines;
}

namespace {

std::u32string TopicTitle(int topic) {
  if (topic < 0 || topic >= Tqe_NewInfoForm::kTopicCount) return {};
  return FromGbk(Tqe_NewInfoForm::kTopicTitles[static_cast<size_t>(topic)]);
}

// The help pages' bodies, by topic; topic 2's three pages follow each other in its list, the other topics
// have one page each.
const std::vector<std::vector<std::u32string>>& HelpBodies() {
  static const std::vector<std::vector<std::u32string>> bodies = {
      {U"请勿将帐号、密码与暗码告诉任何人。", U"交易前请看清楚物品与金额，确认后才按确定。",
       U"离开游戏请用系统选单里的「离开游戏」。"},
      {U"欢迎来到江湖！先学会下面几件事：", U"一、滑鼠左键点地面，人物就走到那里。",
       U"二、左键点NPC与他交谈；按住地上的物品拖到自己身上放开，就把它拾起。",
       U"三、右边的五个按钮：武功、人物、物品、指令、系统。",
       U"四、指令窗的每个图示都写着名称，左键点选就执行。", U"五、Ctrl+M 打开世界地图。",
       U"六、战斗中先点指令列的按钮，再点要打的对手。",
       U"七、系统选单的「游戏说明」随时可以再看本页。", U"左键或右键点一下，回到说明目录。"},
      {U"门派介绍（一）：各门派各有所长，", U"拜入门派后可向师父学习本门武功。", U"左键点一下看下一页。"},
      {U"门派介绍（二）：门派武功分拳、掌、剑、刀等类，", U"在武功窗按分类页查看。", U"左键点一下看下一页。"},
      {U"门派介绍（三）：出师后可自创武功，", U"或收徒传授本门所学。", U"左键点一下回到说明目录。"},
      {U"武功介面：右边的「武功」按钮打开武功窗，", U"上方的分类页列出该类的武功。"},
      {U"装备介面：在「物品」窗把装备拖到人物身上，", U"右键点物品可以使用它。"},
      {U"指令介面：「指令」按钮打开指令窗，", U"上方的分页切换各组指令。"},
      {U"系统介面：「系统」按钮打开系统选单，", U"可更改密码、设定频道与音乐。"},
      {U"学习武功：向师父或用武功秘笈学习，", U"修练可提升武功的等级。"},
      {U"生活技能：砍树、采矿、钓鱼与炼药，", U"先把工具拿在手上，再点工作的地方。"},
      {U"安全交易：双方都按确定后，", U"交易才会完成。"},
      {U"商店买卖：左键点NPC商店的物品购买，", U"右键可输入数量。"},
      {U"物品拍卖：在拍卖所出价，", U"出价最高的人得到物品。"},
      {U"组织说明：组织的首领可以招收会员，", U"在指令窗的组织页查看组织。"}};
  return bodies;
}

const std::unordered_map<uint32_t, unifont::HexGlyph>& Glyphs() {
  static const std::unordered_map<uint32_t, unifont::HexGlyph> glyphs = [] {
    std::unordered_set<uint32_t> wanted;
    auto want = [&wanted](const std::u32string& text) {
      for (char32_t c : text) wanted.insert(static_cast<uint32_t>(c));
    };
    for (const Spec& s : Specs()) want(s.text);
    for (const Spec& s : GameSpecs()) want(s.text);
    for (const TButtonFace& b : OwnButtonFaces()) want(b.caption);
    want(OpeningPrompt());
    want(U"0123456789");  // the lottery's number tiles
    want(U"路线目的地票种价");  // the cart ticket window's captions (sampledata_transport.cpp)
    want(U"随身物品");  // the bag's picture's title (sampledata_role.cpp)
    for (const std::u32string& title : kMartialChooserTitles) want(title);  // the light chooser's title strips
    for (const std::u32string& word : SlotCellWords()) want(word);
    for (int t = 0; t < Tqe_NewInfoForm::kTopicCount; ++t) want(TopicTitle(t));
    for (const auto& body : HelpBodies())
      for (const std::u32string& line : body) want(line);
    std::error_code ec;
    if (!std::filesystem::exists(unifont::kDefaultHexPath, ec)) return std::unordered_map<uint32_t, unifont::HexGlyph>{};
    return unifont::LoadHex(unifont::kDefaultHexPath, &wanted);
  }();
  return glyphs;
}

int TextWidth(const std::u32string& text) {
  int w = 0;
  for (char32_t c : text) {
    auto it = Glyphs().find(static_cast<uint32_t>(c));
    w += it == Glyphs().end() ? 16 : it->second.width;
  }
  return w;
}

void DrawText(SamplePicture& p, int x, int y, const std::u32string& text, uint16_t ink) {
  DrawLabelText(p, x, y, text, ink, 0, 0, p.width, p.height);
}

std::vector<TWindowLabel> BuildLabels(const std::vector<Spec>& specs) {
  std::vector<TWindowLabel> labels;
  if (Glyphs().empty()) return labels;
  for (const Spec& s : specs) {
    TWindowLabel l;
    l.text = s.text;
    l.width = TextWidth(s.text);
    l.button = s.place == Place::Button || s.place == Place::Line;
    l.frameWidth = s.place == Place::Button ? s.x : s.place == Place::Line ? s.box : 0;
    l.colour = s.ink != 0 ? s.ink : s.note ? plat::Rgb565(255, 255, 255) : plat::Rgb565(250, 240, 200);
    switch (s.place) {
      case Place::Left: l.x = s.x, l.y = s.y; break;
      case Place::Right: l.x = s.x - l.width, l.y = s.y; break;
      case Place::Centre: l.x = s.x + (s.box - l.width) / 2, l.y = s.y; break;
      case Place::Button: l.x = ((s.box > 0 ? s.box : s.x) - l.width) / 2, l.y = (s.y - 16) / 2; break;
      case Place::Line: l.x = (s.box - l.width) / 2, l.y = s.y; break;
    }
    for (const std::string& name : s.pictures) {
      l.picture = name;
      labels.push_back(l);
      if (s.simplifiedToo) {
        l.picture = name + "s";
        labels.push_back(l);
      }
    }
  }
  return labels;
}

}  // namespace

void DrawWindowLabels(SampleFolder& f) {
  auto& menu = f.pictures["pic/menu.mrg"];
  for (const auto* list : {&LoginRoadLabels(), &GameWindowLabels()})
    for (const TWindowLabel& l : *list) {
      auto it = menu.find(l.picture);
      if (it == menu.end()) continue;
      SamplePicture& p = it->second;
      if (!l.button) {
        DrawText(p, l.x, l.y, l.text, l.colour);
        continue;
      }
      for (int x = 0; x + l.frameWidth <= p.width; x += l.frameWidth) DrawText(p, x + l.x, l.y, l.text, l.colour);
    }
}

const std::vector<TWindowLabel>& LoginRoadLabels() {
  static const std::vector<TWindowLabel> labels = BuildLabels(Specs());
  return labels;
}

const std::vector<TWindowLabel>& GameWindowLabels() {
  static const std::vector<TWindowLabel> labels = BuildLabels(GameSpecs());
  return labels;
}

std::u32string HelpPageTitle(int topic) { return TopicTitle(topic); }

std::vector<std::u32string> HelpPageBody(int topic, int page) {
  if (topic < 0 || topic >= Tqe_NewInfoForm::kTopicCount) return {};
  const size_t at = static_cast<size_t>(topic < 2 ? topic : topic == 2 ? 2 + std::clamp(page, 0, 2) : topic + 2);
  return at < HelpBodies().size() ? HelpBodies()[at] : std::vector<std::u32string>{};
}

const std::u32string& OpeningPrompt() {
  static const std::u32string text = U"按任意键继续";
  return text;
}

int LabelWidth(const std::u32string& text) { return TextWidth(text); }

void DrawLabelText(SamplePicture& p, int x, int y, const std::u32string& text, uint16_t ink, int left, int top,
                   int right, int bottom) {
  left = std::max(left, 0), top = std::max(top, 0), right = std::min(right, p.width), bottom = std::min(bottom, p.height);
  for (char32_t c : text) {
    auto it = Glyphs().find(static_cast<uint32_t>(c));
    if (it == Glyphs().end()) {
      x += 16;
      continue;
    }
    const unifont::HexGlyph& g = it->second;
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < g.width; ++col) {
        const int px = x + col, py = y + row;
        if (unifont::Ink(g, col, row) && px >= left && py >= top && px < right && py < bottom)
          p.pixels[static_cast<size_t>(py) * p.width + px] = ink;
      }
    x += g.width;
  }
}


void DrawLabelRgb(std::vector<uint8_t>& rgb, int w, int h, int x, int y, const std::u32string& text,
                  const uint8_t colour[3], int scale) {
  for (char32_t c : text) {
    auto it = Glyphs().find(static_cast<uint32_t>(c));
    if (it == Glyphs().end()) {
      x += 16 * scale;
      continue;
    }
    const unifont::HexGlyph& g = it->second;
    for (int row = 0; row < 16 * scale; ++row)
      for (int col = 0; col < g.width * scale; ++col) {
        const int px = x + col, py = y + row;
        if (!unifont::Ink(g, col / scale, row / scale) || px < 0 || py < 0 || px >= w || py >= h) continue;
        uint8_t* p = &rgb[(static_cast<size_t>(py) * w + px) * 3];
        p[0] = colour[0], p[1] = colour[1], p[2] = colour[2];
      }
    x += g.width * scale;
  }
}

int LabelInkPixels(const std::u32string& text) {
  int n = 0;
  for (char32_t c : text) {
    auto it = Glyphs().find(static_cast<uint32_t>(c));
    if (it == Glyphs().end()) continue;
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < it->second.width; ++col) n += unifont::Ink(it->second, col, row);
  }
  return n;
}

}  // namespace sampledata
