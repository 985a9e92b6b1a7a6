#include "testsupport/data_root.h"

#include "foundation/qe_file.h"

namespace testkit {

DataRootDir::DataRootDir(bool alsoProgramRoot)
    : root_(Path().string() + "/"), savedShare_(qe_ShareRoot), savedDiziv_(qe_DizivRoot) {
  qe_ShareRoot = root_;
  if (alsoProgramRoot) qe_DizivRoot = root_;
}

DataRootDir::~DataRootDir() {
  qe_ShareRoot = savedShare_;
  qe_DizivRoot = savedDiziv_;
}

}  // namespace testkit
