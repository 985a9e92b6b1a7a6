// The descriptions the item information shows for the sample items.
#pragma once

#include <string>

namespace sampledata {

struct SampleFolder;

// Runs after every topic: gives each item record without a description one that says what the item is for,
// from what its name names (a salve, a blade, a ticket ...).
void DescribeItems(SampleFolder& f);

// The description of an item of that name (GBK).
std::string ItemDescriptionFor(const std::string& gbkName);

}  // namespace sampledata
