// Other list and dialog actions: the side of the headquarters war, merging self-founded sects, and removing
// items from the bag. Each list binds what its answer needs when it asks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TVor_Form;

// The headquarters war's side list "总坛攻防战时间已到，欲加入何方？" and its rows (1 attack, 2 defend, 3 cancel).
void OpenHeadquartersWarList(TVor_Form& w);
void HeadquartersWarSideChosen(TVor_Form& w, int row);
// Whether the own organisation holds the headquarters and whether the own boat is a ghost boat (kind 7);
// absent: no.
extern bool (*OwnOrganisationHoldsHeadquarters)();
extern bool (*OwnBoatIsGhostBoat)();

// The self-founded sects a leader may merge with: one row per sect, carrying its leader's character id.
struct TSectRow {
  std::string Name;
  int32_t LeaderId = 0;
};
void OpenSectMergeList(TVor_Form& w, const std::vector<TSectRow>& sects);
void SectMergeTargetChosen(TVor_Form& w, int row);
// The answer to another leader's merge invitation.
void SectMergeAnswered(bool yes);

// The item removal list "物品消除": one row per item code with the number of bag entries holding it.
struct TRemovableItem {
  uint16_t Code = 0;
  std::string Name;
  int Count = 0;
};
void OpenItemRemovalList(TVor_Form& w, const std::vector<TRemovableItem>& items);
void RemoveItemChosen(TVor_Form& w, int row);
