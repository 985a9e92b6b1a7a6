// The ground background loader (`TGroundHandle`): pictures that are loaded by name instead of from the
// paletted element archives. Ours: 16-bit plain picture entries of "pic\Ground.mrg" (opened once, never
// created); a missing archive or name gives an empty picture.
#pragma once

#include <memory>
#include <string>

#include "foundation/qe_graph.h"

class Tqe_MrgFile;

class TGroundHandle {
 public:
  TGroundHandle();
  ~TGroundHandle();
  TGroundHandle(const TGroundHandle&) = delete;
  TGroundHandle& operator=(const TGroundHandle&) = delete;
  // Loads the entry of that name into the picture; false (the picture emptied) when there is none.
  bool Load(const std::string& name, Tqe_PlainPic& picture);
  bool Open() const { return archive_ != nullptr; }

 private:
  std::unique_ptr<Tqe_MrgFile> archive_;
};

// The loader (made on first use; freed with the scene's other globals).
TGroundHandle& GroundHandle();
void FreeGroundHandle();
