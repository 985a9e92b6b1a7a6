// The master's introduction window, shown to a would-be apprentice: the master's name and sect, the sect's
// feature values, his introduction, the arts he teaches and those the viewer can learn now. Opened by the
// server's answers while the player browses for a master or a master offers to take him; for an offer it
// carries Accept and Refuse, and its close answers the offer once (0x99 0x11: 1 willing, 2 unwilling); a
// browsing window answers nothing.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_CloseButton;
class TVor_ScrollBar;

class Tmef_WuGonTrainInfo : public Tqe_Form {
 public:
  static constexpr int kRows = 7;

  Tmef_WuGonTrainInfo();
  ~Tmef_WuGonTrainInfo() override;

  std::vector<std::pair<std::string, uint16_t>> Learnable;
  uint8_t Answered = 0;
  uint32_t OfferId = 0;  // the offering master taken at creation (a later offer does not redirect it)
  bool Offer = false;
  std::string MasterName, SectName, Introduction;
  TVor_ScrollBar* LeftBar = nullptr;
  TVor_ScrollBar* RightBar = nullptr;
  Tqe_CloseButton* CloseButton = nullptr;
  Tqe_Button* AcceptButton = nullptr;
  Tqe_Button* RefuseButton = nullptr;
  bool Closed = false;

  // Makes and registers the window when there is none.
  static Tmef_WuGonTrainInfo& Ensure();
  void Open(const std::string& introduction);
  void Accept();
  void Refuse();
  void Close();
  std::string MasterArtRowText(int index) const;
  std::string LearnableRowText(int index) const;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void Answer(uint8_t answer);
};

extern Tmef_WuGonTrainInfo* qe_WuGonTrainInfo;
