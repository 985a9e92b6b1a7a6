// The demo account's bag: after the entry of an account named "hero..." the items of the item families
// (repair box and worn pieces, face change, firecracker, list items, own-request items, manuals) are added
// with one bag-items-added message.
#include "testserver.h"
#include "testsupport/itemfamily_samples.h"

namespace testserver {
namespace scenario_itemfamilies {

void OnEnter(GameClient& client, std::vector<Reply>& out) {
  if (client.account.rfind("hero", 0) != 0) return;
  out.push_back({36, testkit::FamilySampleBagBody()});
}

const TScenarioRegistration registration({"itemfamilies", OnEnter, nullptr, nullptr});

}  // namespace scenario_itemfamilies
}  // namespace testserver
