// The light-effect preview of a self-created art (scene kind 10): the four chosen light strips play one
// after the other over the scene with the chosen sound; the small demonstration window offers a replay and
// a close button and shows the names.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/martial_create/qe_martial_create.h"
#include "foundation/qe_graph.h"
#include "ui/qe_widget.h"

class Tqe_Button;

class TSOV_EditLight {
 public:
  TSOV_EditLight();
  ~TSOV_EditLight();

  Tqe_PlainPic Background;  // 1200 x 600, from the JPEG entry "g10002" of "pic\SceneBG.mrg"
  Tqe_Mem8bit BarPicture;   // "chip2" of "FightPic\FightPic.mrg": the gauge and qi bars
  std::array<std::unique_ptr<Tqe_Mem8bit>, 4> LightStrips;
  martial_create::TLightSequence Sequence;
  int32_t FigureAction = 5, FigureFrame = 0, FigureDirection = 2;
  int32_t BackgroundX = -300;
  int32_t GaugeStep = 0;
  int32_t LightX = 200, LightY = 50;
  uint32_t FirstId = 0, SecondId = 0;
  std::string SoundName;
  uint32_t Mark = 0;  // the stopwatch's mark
  bool Armed = false;

  // Creates the editor (scene kind 10, the demonstration window) and sets it up in mode 1.
  static void Begin(uint32_t firstId, uint32_t secondId, const std::string& soundName,
                    const std::array<uint8_t, 4>& lights);
  void Start(uint32_t firstId, uint32_t secondId, const std::string& soundName, const std::array<uint8_t, 4>& lights) {
    Setup(firstId, secondId, 1, soundName, lights);
  }
  void Setup(uint32_t firstId, uint32_t secondId, int mode, const std::string& soundName,
             const std::array<uint8_t, 4>& lights);
  void Step();
  void Draw();
  // The source rectangle of the own qi bar in the bar picture: 0 px at no qi, 66 px at the maximum or more.
  static plat::Rect QiBarRect(int64_t qi, int64_t qiMax);
};
extern TSOV_EditLight* qe_EditLight;

class TSOV_KFDemo : public Tqe_Form {
 public:
  TSOV_KFDemo();
  ~TSOV_KFDemo() override;
  Tqe_Button* ReplayButton = nullptr;
  Tqe_Button* CloseButton = nullptr;
  int PanelPicture = -1;

  void SceneMouseDown(int x, int y, int button);
  void Replay();
  void CloseClick();
  // Ends the preview: the window and the editor go, the scene kind and the chooser come back.
  static void CloseDemo();
  static void Close() { CloseDemo(); }
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};
extern TSOV_KFDemo* qe_KFDemo;
