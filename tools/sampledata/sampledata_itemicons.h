// The bag icons of the sample items: every item record gets an icon "bm<number>" of "pic/add.mrg" that exists
// and shows one or two characters of its name, so items can be told apart without hovering.
#pragma once

#include <cstdint>
#include <string>

namespace sampledata {

struct SampleFolder;
struct SamplePicture;

// Runs after every topic: gives each item record without an icon (or whose icon is missing) one of its own,
// writes the name's characters on each icon that is still a plain square, and gives items of different names
// that share one plain square an icon each.
void DrawItemIcons(SampleFolder& f);

// The characters an item's icon shows: the first and the last of its name (the one when it has one).
std::u32string ItemIconWord(const std::string& gbkName);

// Clears a plain icon inside its frame to its body colour (the colour at (4, 4)) and writes the word across its
// lower half (rows 18..33), white on a dark body and near-black on a light one; the upper half stays a plain
// patch of the colour (where the bag's and the windows' icons are told by their colour).
void WriteItemIconWord(SamplePicture& icon, const std::u32string& word);

// The pixels inside an icon's frame that differ from its body colour (the colour at (4, 4)).
int ItemIconInk(const SamplePicture& icon);

// The first icon number the pass hands out to items that had none.
inline constexpr uint16_t kFirstGivenItemIcon = 60001;

}  // namespace sampledata
