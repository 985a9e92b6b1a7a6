// Sample pictures of the trade windows, at the sizes the windows place them, in both editions: the NPC
// shop ("buy001", its tabs, confirm and clear), the secure trade ("frm005", the money, points and coins
// buttons, the number boxes, confirm and withdraw), the bank and reward bag lists, the auction house and the
// card market. Pictures another topic already made (the bag tabs, the
// scroll arrows, the close button) are kept as they are.
#include <cctype>
#include <string>

#include "sample_faces.h"
#include "sample_pictures.h"
#include "testsupport/npc_sample_maps.h"
#include "sampledata.h"
#include "sampledata_trade.h"

namespace sampledata {
namespace sampledata_trade {

// A framed block of `frames` frames of one body colour (the pressed frame a little darker).
SamplePicture Strip(int w, int h, int frames, uint16_t body) {
  SamplePicture p = FramedPanelPicture(w * frames, h, body, 0xFFFF, 0x2104);
  for (int f = 1; f < frames; ++f)
    for (int y = 2; y < h - 2; ++y)
      for (int x = 2; x < w - 2; ++x) p.pixels[static_cast<size_t>(y) * p.width + f * w + x] = static_cast<uint16_t>(body >> 1 & 0x7BEF);
  return p;
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace sampledata_trade

TMapEventFileSpec TradeStreetMap() {
  TMapEventFileSpec s;
  s.MapId = kTradeStreetMap;
  s.Objects = {{kShopkeeper, "杂货商", 384, 576}, {kBanker, "钱庄老板", 576, 576}, {kBankClerk, "钱庄伙计", 672, 576}};
  s.Npcs = {{.Number = kShopkeeper, .Code = 20001, .Name = "杂货商", .Column = 8, .Row = 12, .Direction = 4},
            {.Number = kBanker, .Code = 20005, .Name = "钱庄老板", .Column = 12, .Row = 12, .Direction = 4},
            {.Number = kBankClerk, .Code = 20003, .Name = "钱庄伙计", .Column = 14, .Row = 12, .Direction = 4}};
  // Kind 10: the shop of the command's number; kind 19: the services (7 the deposit, 9 the item deposit).
  s.Effects = {{.Id = 1, .Kind = 10, .Command = 1}, {.Id = 2, .Kind = 19, .Command = 7}, {.Id = 3, .Kind = 19, .Command = 9}};
  for (int32_t n : {kShopkeeper, kBanker, kBankClerk}) {
    TDorn_Event e;
    e.Id = static_cast<uint16_t>(10 + n);
    e.Object = static_cast<uint16_t>(n);
    e.Effects = {static_cast<uint16_t>(n)};
    s.Events.push_back(e);
  }
  return s;
}

namespace sampledata_trade {

void AddTradeContent(SampleFolder& f) {
  f.shareFiles["map/1050.evt"] = WriteMapEventFile(TradeStreetMap());
  f.shareFiles["map/1050.map"] = testkit::SampleMap1000Ground();
  auto& pictures = f.pictures["pic/menu.mrg"];
  const testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  const auto put = [&](const std::string& name, const SamplePicture& p) {
    if (menu.Has(name)) return;
    for (const auto& [have, picture] : pictures)
      if (SameName(have, name)) return;
    pictures[name] = p;
  };
  const auto both = [&](const std::string& name, const std::string& simplified, const SamplePicture& p) {
    put(name, p);
    put(simplified, p);
  };
  // The NPC shop.
  // Its two lists' thumbs run down grooves between their arrow buttons (x 277 and 525, y 129 and 268).
  SamplePicture shop = FramedPanelPicture(737, 408, kShopBodyColour, 0xFFFF, 0x2104);
  for (const int gx : {280, 528})
    for (int y = 149; y < 268; ++y)
      for (int x = gx; x < gx + 12; ++x) shop.pixels[static_cast<size_t>(y) * shop.width + x] = kScrollFaceGrooveColour;
  both("buy001", "buy001s", shop);
  both("Buy004", "Buy004s", Strip(56, 30, 2, kShopButtonColour));
  both("Buy005", "Buy005s", Strip(56, 30, 2, kShopButtonColour));
  put("Buy002", Strip(56, 30, 2, kShopButtonColour));
  put("Buy003", Strip(56, 30, 2, kShopButtonColour));
  // The secure trade.
  {
    // Its bag list's scroll bar at (257, 130) right of the bag's 5 x 4 icons.
    SamplePicture trade = FramedPanelPicture(549, 433, kTradeBodyColour, 0xFFFF, 0x2104);
    PaintScrollBarFace(trade, 257, 130, 166);
    both("frm005", "frm005s", trade);
  }
  both("sil001", "sil001s", Strip(38, 23, 2, kShopButtonColour));
  both("TrainP", "TrainP_s", Strip(76, 23, 2, kShopButtonColour));
  both("Bix_Coin", "Bix_Coins", Strip(76, 23, 2, kShopButtonColour));
  put("NumBx", FramedPanelPicture(100, 22, 0x0841, 0x8410, 0x2104));
  put("saf001", Strip(56, 30, 2, kShopButtonColour));
  put("saf002", Strip(56, 30, 2, kShopButtonColour));
  // The bank: the item-deposit window, the withdrawal list (also the reward bag's) and its leave button.
  put("frm004", FramedPanelPicture(523, 458, kTradeBodyColour, 0xFFFF, 0x2104));
  // "get003" (the withdrawal list and the reward bag) is the shared list picture of the character windows.
  put("bok002", Strip(48, 20, 2, kShopButtonColour));
  put("yes001", Strip(48, 20, 2, kShopButtonColour));
  put("yes002", Strip(48, 20, 2, kShopButtonColour));
  // The auction house: the channel window, bid and lot buttons, the lot-selection window.
  both("Frm008", "Frm008s", FramedPanelPicture(800, 548, kAuctionBodyColour, 0xFFFF, 0x2104));
  both("saf003", "saf003s", Strip(60, 24, 2, kShopButtonColour));
  both("saf004", "saf004s", Strip(60, 24, 2, kShopButtonColour));
  {
    // The bag item windows (the pet bank and item selection, the donation, medicine box and sect item windows)
    // keep the bag's scroll bar at (269, 205) right of its 5 x 4 icons.
    SamplePicture itemWindow = FramedPanelPicture(549, 435, kTradeBodyColour, 0xFFFF, 0x2104);
    PaintScrollBarFace(itemWindow, 269, 205, 166);
    // Right of them the 4 x 6 cells of what the player chooses (40 apart from (320, 80)) show as dark wells,
    // so that the empty window says where the chosen goods go.
    for (int row = 0; row < 6; ++row)
      for (int column = 0; column < 4; ++column) {
        const int x = 320 + 40 * column, y = 80 + 40 * row;
        FillFaceRect(itemWindow, x - 1, y - 1, x + 37, y + 37, kItemWindowCellColour);
        FrameFaceRect(itemWindow, x - 2, y - 2, x + 38, y + 38, kItemWindowCellEdgeColour);
      }
    put("ivt001", itemWindow);
  }
  // The card market and its sale input.
  put("cser_1", FramedPanelPicture(500, 450, kListBodyColour, 0xFFFF, 0x2104));
  put("cser_2", Strip(15, 27, 1, kShopButtonColour));
  // The inner panel is a plain field without edges: the item exchange lays it out of four overlapping parts,
  // where any edge of it would cross the window. It is tall enough for the fourteen rows (21 apart from 40
  // below its top) that the lists drawn on it show at a time.
  put("cser_3", FramedPanelPicture(420, 340, kInnerPanelColour, kInnerPanelColour, kInnerPanelColour));
  put("scr007", Strip(12, 12, 2, kShopButtonColour));
  put("scr008", Strip(12, 12, 2, kShopButtonColour));
  both("flw002", "flw002s", Strip(48, 20, 2, kShopButtonColour));
  both("flw003", "flw003s", Strip(48, 20, 2, kShopButtonColour));
  put("yes003", FramedPanelPicture(140, 32, 0x0841, 0x8410, 0x2104));
  put("cwugon26", FramedPanelPicture(198, 32, 0x0841, 0x8410, 0x2104));
  put("ash004", FramedPanelPicture(300, 400, kSettingsWindowColour, 0xFFFF, 0x2104));
}

TSampleRegistration registration("trade", AddTradeContent);

}  // namespace sampledata_trade
}  // namespace sampledata
