#include "map/qe_groundhandle.h"

#include "foundation/qe_file.h"
#include "foundation/qe_log.h"

namespace {
TGroundHandle* handle = nullptr;
}

TGroundHandle::TGroundHandle() {
  try {
    archive_ = std::make_unique<Tqe_MrgFile>("pic\\Ground.mrg", MrgMissing::Empty);
  } catch (...) {
    WriteWarningLog("ground pictures: damaged archive");
    archive_.reset();
  }
}

TGroundHandle::~TGroundHandle() = default;

bool TGroundHandle::Load(const std::string& name, Tqe_PlainPic& picture) {
  picture.FreePixels();
  if (!archive_) return false;
  const int32_t index = archive_->IndexOf(name);
  if (index < 0) return false;
  picture.LoadFromMrg(*archive_, index);
  return picture.Loaded();
}

TGroundHandle& GroundHandle() {
  if (!handle) handle = new TGroundHandle();
  return *handle;
}

void FreeGroundHandle() {
  delete handle;
  handle = nullptr;
}
