// The sample data holds every picture the account, top-up and payment windows and the help window read.
#include <gtest/gtest.h>

#include "foundation/qe_file.h"
#include "menu_pictures_check.h"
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
    // The text field under the shared dialogs' editors spans the widest of them: the number dialog's editor is
    // 140 x 32 (right-aligned digits stand at its right end), the crew window cuts the field's ends at 70 and 158.
    sampletest::ExpectMenuPictures({{"yes003", sampledata::kTextFieldWidth, sampledata::kTextFieldHeight}});
    EXPECT_GE(sampledata::kTextFieldWidth, 158);
    EXPECT_GE(sampledata::kTextFieldHeight, 32);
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
