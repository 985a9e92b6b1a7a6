// The two home decoration windows: the tool window (the furniture categories with their available counts
// and the editing tools' buttons, open while the home is being arranged) and the store window (the
// furniture kept in store with its total and remaining counts).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class TSOV_ListBox5;
class TSOV_ListBox6;
class Tqe_Button;

class TSOV_HomeWorkForm : public Tqe_Form {
 public:
  static constexpr int kLeft = 660, kTop = 70, kWidth = 140, kHeight = 262;
  TSOV_HomeWorkForm();
  ~TSOV_HomeWorkForm() override;
  TSOV_ListBox5* List = nullptr;
  int32_t Page = 0;
  // Rows of the 22 categories: the name padded to 12 bytes, then the available count.
  void FillCategoryList();
  void SelectCategoryRow(int32_t row);
  void PageUp();
  void PageDown();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TSOV_HomeStoreForm : public Tqe_Form {
 public:
  static constexpr int kLeft = 67, kTop = 68, kWidth = 600, kHeight = 340;
  TSOV_HomeStoreForm();
  ~TSOV_HomeStoreForm() override;
  struct TEntry {
    uint32_t Key = 0;
    int32_t Total = 0, Used = 0;
  };
  std::array<TEntry, 77> Entries{};
  TSOV_ListBox6* List = nullptr;
  int32_t Page = 0;
  void AddEntry(uint32_t key, int32_t count);
  static std::string CategoryName(uint32_t key);
  void FillList();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TSOV_HomeWorkForm* qe_HomeWorkForm;
extern TSOV_HomeStoreForm* qe_HomeStoreForm;

// Creates the tool window (when absent) and registers it with the window manager.
void OpenHomeWorkForm();
// The finish button's question answered yes: the window goes, the editing grid stays and the layout is sent.
void FinishAndSave();
// The close button: the arrangement is abandoned.
void AbandonDecoration();
// The store list of kind 187 sub-code 4 (entries only read when the window is new).
void OpenHomeStore(const std::string& entries);
// Installs the list boxes' window hooks (the tool and store windows).
void InstallHomeWorkHooks();
void FreeHomeWorkWindows();
