#include "role/qe_rolerecords.h"

#include "core/DGL_DirtyWord.h"
#include "foundation/qe_consts.h"
#include "role/qe_role.h"

Tqe_RoleRecords* qe_RoleRecords = nullptr;

int32_t Tqe_RoleRecords::ServerId() const { return qe_Role ? qe_Role->stageValue : 0; }

bool Tqe_RoleRecords::HasDirtyWord(const std::string& text) const {
  // Servers of bands 3 and 4 (201..400) have no dirty-word test.
  const int band = LevelBand(ServerId());
  if (band == 3 || band == 4) return false;
  return qe_DirtyWord && qe_DirtyWord->ContainsWord(text);
}

uint8_t Tqe_RoleRecords::CountWeaponRecords() const {
  uint8_t n = 0;
  for (int i = 1; i <= 20; ++i)
    if (WeaponRecords[static_cast<size_t>(i)].ItemCode != 0) ++n;
  return n;
}
