// The client on fresh sample data finds the sample skill effects and their pictures and draws them.
#include <gtest/gtest.h>

#include <filesystem>

#include "martial/SOV_CooperateLight.h"
#include "martial/SOV_PureShow.h"
#include "martial/ZQW_KF_Unit.h"
#include "foundation/qe_graph.h"
#include "sample_client.h"
#include "sampledata.h"
#include "app/qe_game.h"
#include "testsupport/headless_client.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using SampleEffectsTest = SampleDataClientTest;

TEST_F(SampleEffectsTest, SampleArtsPlayTheirPictures) {
  StartOnSampleData(1);
  ASSERT_NE(KFManager, nullptr);
  ASSERT_NE(qe_CachePictures, nullptr);
  struct Case {
    int32_t id;
    uint8_t kind;
  };
  for (const Case& c : {Case{102201, 0}, Case{100201, 1}, Case{102701, 3}, Case{105001, 5}, Case{110101, 6},
                        Case{120601, 9}, Case{999901, 0}}) {
    int32_t shape = 0;
    const int32_t slot = KFManager->StartSkillEffect(c.id, shape, 0, 0);
    ZQW_KFHandle* p = KFManager->EffectPlayer(slot);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Def.MotionKind, c.kind) << c.id;
    ASSERT_EQ(p->Pictures.size(), 1u) << c.id;
    EXPECT_EQ(p->Pictures[0].Width, 120);
    qe_ScreenPic.SetSize(800, 600);
    KFManager->DrawSkillEffect(200, 300, 500, 300, slot);
    EXPECT_EQ(p->LastPageDrawn, 1) << c.id;
  }
  EXPECT_GT(qe_CachePictures->Used, 0);
  // The lights and the show find their pictures.
  TSOV_CooperateLight& light = EnsureCooperateLight();
  light.Start(1);
  EXPECT_EQ(light.Picture->Width(), 80);
  FreeCooperateLight();
  TSOV_PureShow show;
  ASSERT_NE(show.Image.Picture, nullptr);
  EXPECT_EQ(show.Image.Picture->Height(), 150 * 17);
}

}  // namespace
