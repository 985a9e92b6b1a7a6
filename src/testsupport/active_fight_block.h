// A fight object in a block of its own for the tests above the fight's floor: made with the holder, the
// fight in progress while the holder lives, freed (and the fight before put back) when it goes. Header-only.
#pragma once

#include <new>

#include "fight/RV_Fight.h"

namespace testkit {

class ActiveFightBlock {
 public:
  ActiveFightBlock()
      : block_(::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)))),
        fight_(TRV_Fight::Create(block_)),
        kept_(ActiveFight) {
    ActiveFight = fight_;
  }
  ~ActiveFightBlock() {
    ActiveFight = kept_;
    TRV_Fight::Destroy(fight_);
    ::operator delete(block_, std::align_val_t(alignof(TRV_Fight)));
  }
  ActiveFightBlock(const ActiveFightBlock&) = delete;
  ActiveFightBlock& operator=(const ActiveFightBlock&) = delete;
  TRV_Fight* Get() const { return fight_; }

 private:
  void* block_;
  TRV_Fight* fight_;
  TRV_Fight* kept_;
};

}  // namespace testkit
