// A temporary folder that serves as the program's data root for one test: while the object lives,
// qe_ShareRoot is the folder (ending in '/'); both folder roots are put back when it goes.
#pragma once

#include <string>

#include "testsupport/temp_dir.h"

namespace testkit {

class DataRootDir : public TempDir {
 public:
  // alsoProgramRoot: qe_DizivRoot is the folder too.
  explicit DataRootDir(bool alsoProgramRoot = false);
  ~DataRootDir();

  // The folder as a root text ("/tmp/.../").
  const std::string& Root() const { return root_; }

 private:
  std::string root_, savedShare_, savedDiziv_;
};

}  // namespace testkit
