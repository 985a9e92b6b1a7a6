// Kind 182 on any body: the first byte chooses the windows open before the message (none, a creation
// window of step 1..4, the light chooser, the preview), the rest is the body; the body also goes to the
// shared step's other-side choice. Everything is closed again after each input.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "features/martial_create/SOV_EditLight.h"
#include "features/martial_create/Vor_BuildWugon.h"
#include "features/martial_create/qe_martial_create.h"
#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_martialrecords.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "world/qe_manmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tqe_Role role(7);
  static Tqe_ManManager men;
  static ZQW_KFManager kf;
  static Tqe_MartialRecords records;
  static Tqe_SceneCtrl scene;
  if (!men.MyRole) men.MyRole = men.GetMan(men.AddMan(7));
  qe_Role = &role;
  qe_Mans = &men;
  KFManager = &kf;
  qe_MartialRecords = &records;
  qe_SceneCtrl = &scene;
  if (size == 0) return 0;
  const uint8_t setup = data[0];
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  const int windows = setup & 7;
  if (windows >= 1 && windows <= 4) TVor_MainWugon::Open(windows, (setup >> 3) & 3, body);
  if (windows == 5) TVor_LightForm::OpenChooser(std::make_unique<TVor_BuildLight>());
  if (windows == 6) TSOV_EditLight::Begin(7, 0, "", {1, 90, 3, 100});
  try {
    martial_create::HandleSelfWugon(body);
  } catch (const std::exception&) {
  }
  if (qe_MainWugon) qe_MainWugon->ApplyOtherChoice(body);
  if (qe_EditLight)
    for (int i = 0; i < 40; ++i) qe_EditLight->Sequence.Advance();
  martial_create::FreeWindows();
  kf.SelfArts.clear();
  kf.ClearFightSkillLevels();
  records.SelfArtCount = 0;
  return 0;
}
