// The sample data holds every picture the account, top-up and payment windows and the help window read.
#include <gtest/gtest.h>

#include "foundation/qe_file.h"
#include "sampledata.h"
#include "windows/account/qe_accountforms.h"
#include "shared_sample_folder.h"

namespace {

TEST(SampleAccountPictures, WindowPicturesAndHelpPagesAreThere) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  {
    Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
    for (const char* name : {"add002", "add005", "add007", "lote06", "cwugon26", "mcdfresh", "Mcd001", "Mcd003",
                             "dianka", "an_zhifubao", "an_weixin", "shuaxin", "cls002", "yes001", "yes002",
                             "yes003", "crt007", "Btn211", "Btn212"})
      EXPECT_GE(menu.IndexOf(name), 0) << name;
    Tqe_MrgFile pages("pic\\newinfo.mrg", MrgMissing::Empty);
    for (int topic = 0; topic < Tqe_NewInfoForm::kTopicCount; ++topic)
      for (int page = 0; page < (topic == 2 ? 3 : 1); ++page) {
        const std::string name = Tqe_NewInfoForm::PageName(topic, page);
        EXPECT_GE(pages.IndexOf(name), 0) << name;
        EXPECT_GE(pages.IndexOf(name + "s"), 0) << name;
      }
  }
}

}  // namespace
