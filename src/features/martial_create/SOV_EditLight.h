// The light-effect preview of a self-created art (scene kind 10): the four chosen light strips play one
// after the other over the scene with the chosen sound; the small demonstration window offers a replay and
// a close button and shows the names.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/martial_create/qe_martial_create.h"
#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_Mem8bit;

class TSOV_EditLight {
 public:
  TSOV_EditLight();
  ~TSOV_EditLight();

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
