// The creation window of a self-created martial art (four steps: kind, weapon category, reference art and
// name, the combined art's shared step), its pop-up list, and the light and sound chooser (the full-screen
// builder of scene kind 11 and the strip window below it).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/qe_popform.h"
#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_CloseButton;
class Tqe_Editor;
class Tqe_MrgFile;
class Tqe_Mem8bit;
class TVor_MainWugon;
class TVor_LightForm;

// The pop-up list: kind 1 the creation window's choices, kind 2 the chooser's sounds.
class TVor_WugonPop : public TVor_PopForm {
 public:
  explicit TVor_WugonPop(uint8_t kind);
  uint8_t Kind = 1;
  std::vector<std::string> Lines;
  void CreateParts() override;
  // The visible row under the screen point, -1 for none.
  int RowAt(int x, int y) const;
  void MouseDown(uint8_t shift, int x, int y) override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TVor_MainWugon : public Tqe_Form {
 public:
  TVor_MainWugon(int step, int value);
  ~TVor_MainWugon() override;

  uint8_t Step = 1;
  uint8_t Category = 0;
  int BoxPicture = -1, InactiveOkPicture = -1, InactiveCreatePicture = -1;
  Tqe_Editor* NameEditor = nullptr;
  std::string TitleText, ReferenceLabel, NameLabel;
  TVor_WugonPop* ChoiceList = nullptr;
  Tqe_CloseButton* CloseButton = nullptr;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_Button* DropDownButton = nullptr;
  Tqe_Button* CreateButton = nullptr;
  std::vector<int> ArtIds, ArtLevels;
  std::string ChosenText;
  uint8_t ChosenIndex = 0;
  uint8_t ArtKind = 1;
  uint16_t ChosenArtId = 0, ChosenArtLevel = 0;
  uint8_t Side = 1;
  std::string CreatorName, PartnerName;
  uint32_t CreatorId = 0, PartnerId = 0;
  bool Confirmed = false;
  uint16_t OtherArtId = 0;
  std::string OtherArtName, ArtName;
  bool Finished = false;
  bool Closed = false;

  // Creates a window of the step, registers it and shows it (step 4 reads the two ids from the body).
  static TVor_MainWugon* Open(int step, int value, const std::string& body = {});
  void Show(const std::string& body);
  void ShowPair(const std::string& body) { Show(body); }
  void Close();
  void FillTexts();
  bool ScanReferenceArts(int mode, int category);
  void SelectItem(int index);
  void Next();
  void ShowList();
  void CreateArt();
  void SelfChallengePassed();
  void OnSelfChallengeWon() { SelfChallengePassed(); }
  void SetPartnerCursor(bool on);
  void PickPartner();
  void ConfirmReferenceAnswer(bool ok);
  void ApplyOtherChoice(const std::string& body);
  void SetReferenceArt(const std::string& body) { ApplyOtherChoice(body); }
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void HandOver();
};
extern TVor_MainWugon* qe_MainWugon;

// The chooser's state and the full screen of scene kind 11.
class TVor_BuildLight {
 public:
  TVor_BuildLight();
  ~TVor_BuildLight();

  std::unique_ptr<Tqe_MrgFile> Archive;
  std::unique_ptr<Tqe_Mem8bit> Background, TitlePicture, HeldPicture;
  std::array<std::unique_ptr<Tqe_Mem8bit>, 16> Thumbnails;
  std::array<std::unique_ptr<Tqe_Mem8bit>, 4> SlotPictures;
  std::array<int32_t, 4> SlotLights{};
  uint8_t Frame = 0;
  uint32_t LastFrameTime = 0;
  int32_t FirstLight = 1;
  int32_t MouseX = 0, MouseY = 0;
  uint16_t ArtId = 0, ArtLevel = 0, SkillLevel = 0;
  std::string ArtName;
  uint16_t Level = 0;
  int32_t Page = 1, PageCount = 8;
  int32_t SoundCount = 30;
  uint8_t Category = 0;
  uint8_t Mode = 1;
  uint16_t PartnerArtId = 0;

  void Start() {}
  // Mode 3: the art to change is the one whose id the command bar kept; false when it is none of the own.
  bool PrepareModify();
  void ComputeChoiceRange();
  bool LoadPicture(std::unique_ptr<Tqe_Mem8bit>& target, const std::string& name);
  void LoadPage();
  void LoadSlot(int slot);
  void Draw();
  void Animate();
  void MouseDown(int button, int x, int y);
  void MouseUp(int button, int x, int y);
  void MouseMove(int x, int y);
  // The thumbnail cell 1..16 under a screen point, 0 for none; the slot 1..4, 0 for none.
  static int CellAt(int x, int y);
  static int SlotAt(int x, int y);
  // The cell the strip holds (0 none).
  int HeldCell() const;
};
extern TVor_BuildLight* qe_BuildLight;

class TVor_LightForm : public Tqe_Form {
 public:
  TVor_LightForm();
  ~TVor_LightForm() override;

  uint8_t SavedSceneKind = 0;
  // The control panel as the chooser found it (-1: none): the strip reaches down to y 500, where the panel's
  // shortcut rows with the coordinate and date bar stand, so the rows fold away (the bar goes down with them)
  // and the chat pane gives way while the chooser is open, as the panel's own toggles do; both come back at Close.
  int SavedChatView = -1, SavedShortcutRows = -1;
  void RestorePanel();
  Tqe_Button *OkButton = nullptr, *CancelButton = nullptr, *SoundDropButton = nullptr, *ListenButton = nullptr,
             *PreviewButton = nullptr, *PageUpButton = nullptr, *PageDownButton = nullptr;
  int SoundBoxPicture = -1, CellFramePicture = -1;
  TVor_WugonPop* SoundList = nullptr;
  std::string SoundText;
  int32_t HeldCell = 0;
  std::vector<std::string> SoundNumbers;
  std::string SoundName;
  uint16_t SoundNumber = 0;
  bool Closed = false;

  // Opens the chooser: the strip, the builder (given or prepared for mode 3), the sound list, scene kind 11.
  static void OpenChooser(std::unique_ptr<TVor_BuildLight> builder);
  void FillSoundList();
  void SelectSound(int index);
  void ShowSoundList();
  void ListenClick();
  void PageUp();
  void PageDown();
  void FinishClick();
  void FinishAnswer(bool ok);
  void CancelClick();
  void PreviewClick();
  void Close();
  void DrawCellFrame(int cell);
  void MouseDown(uint8_t, int, int) override {}
  void MouseUp(uint8_t, int, int) override {}
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};
extern TVor_LightForm* qe_LightForm;

// Closes the chooser and frees the builder.
void CloseLightChooser();
