// The bounty hunter: applying for the hunter's permit and posting a bounty on a player by name and amount,
// both offered by map events. A plain object (no window of its own) with its own number dialog for the
// amount; the permit's answer (kind 116) frees it.
#pragma once

#include <cstdint>
#include <string>

class Tqe_TextInputForm;

class ZQW_PrizeHunterHandle {
 public:
  ZQW_PrizeHunterHandle();
  ~ZQW_PrizeHunterHandle();
  ZQW_PrizeHunterHandle(const ZQW_PrizeHunterHandle&) = delete;
  ZQW_PrizeHunterHandle& operator=(const ZQW_PrizeHunterHandle&) = delete;

  std::string TargetName;
  uint32_t Amount = 0;
  Tqe_TextInputForm* AmountDialog = nullptr;

  void ApplyForPermit();
  void PostBounty();
  void BountyNameAnswer(bool ok, const std::string& name);
  void BountyAmountAnswer(bool ok, int amount);
};

extern ZQW_PrizeHunterHandle* qe_PrizeHunter;

// The handler made when missing.
ZQW_PrizeHunterHandle& PrizeHunter();
// Frees the handler and its dialog (the permit's answer, leaving the game).
void DestroyPrizeHunter();
