// The sect status window (191/7 when no merger check is pending): mode 1 lets the leader give the four
// senior duties to at most two formal members each (0xA1 7 on saving); mode 2 shows the sect's status, the
// duty holders and the members. In both a click on a listed name makes that member the whisper target.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Vor_Menu.h"
#include "ui/qe_widget.h"

class TVor_ScrollBar;

// The status block at the head of 191/7 (104 bytes; missing bytes read as 0).
struct TSectStatus {
  std::string Leader, Founder, Name;
  uint32_t Money = 0, Expenditure = 0, PaymentDate = 0, FoundingDate = 0, SkillCount = 0;
  uint16_t Members = 0, RecallVotes = 0, MergerVotes = 0, MergerState = 0;
  uint8_t Points = 0, SkillTotal = 0;
  std::array<int16_t, 10> Features{};
};

struct TSectMember {
  std::string Name, Title;
  uint8_t Formal = 0;
};

class TVor_MyFactionMember : public Tqe_Form {
 public:
  static constexpr size_t kStatusBytes = 104, kDutyNameBytes = 17, kMemberBytes = 27;
  // Rows shown: the two lists of mode 1, the combined list of mode 2.
  static constexpr int kDutyRows = 8, kMemberRows = 8, kStatusRows = 16;

  explicit TVor_MyFactionMember(int mode);
  ~TVor_MyFactionMember() override;
  const int Mode;
  TSectStatus Status;
  std::array<std::string, 8> DutyNames;
  std::vector<TSectMember> Members;
  std::array<int32_t, 8> Holders{};  // slot 2d-1 and 2d hold duty d
  std::vector<std::string> DutyLines, MemberLines, Lines;  // Lines: mode 2's combined list
  int EditedSlot = -1;
  std::string PaymentText, FoundingText;
  std::array<std::string, 10> Signs;
  TVor_ScrollBar* DutyBar = nullptr;
  TVor_ScrollBar* ListBar = nullptr;  // the member list (mode 1) or the combined list (mode 2)

  void Open(const std::string& body);
  void LoadDuties();
  void CloseWindow();
  void SaveDuties();
  void RevertDuties();
  void EditSlot(int slot);  // 0-based
  void OnHolderEntered(bool ok, const std::string& name);
  bool IsOtherHolder(int32_t id) const;
  bool HoldsThree(int32_t id) const;
  bool IsApprentice(int32_t id) const;
  // The list line under a screen point (-1 none): mode 1's duty rows, mode 1's member rows, mode 2's rows.
  int DutyRowAt(int x, int y) const;
  int MemberRowAt(int x, int y) const;
  int StatusRowAt(int x, int y) const;
  void ChooseTalkTarget(const std::string& name);
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void DrawDutyView();
  void DrawStatusView();
  int TopOf(const TVor_ScrollBar* bar) const;
};

extern TVor_MyFactionMember* qe_MyFactionMember;

// 191/7 outside a merger check: the window in mode 1 for the leader whose last sect tab was the leader's,
// else mode 2; ignored while the window is open.
void OpenSectStatus(const std::string& body);
void FreeSectStatusWindow();

// Opens the name dialog with the names as its drop-down suggestions and asks; nothing (null) while a name
// dialog is already up.
TVor_TextInputForm* AskNameWithSuggestions(std::vector<std::string> names, const std::string& prompt, TVorTextEvent handler);
