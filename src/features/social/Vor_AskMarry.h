// The marriage proposal window: the question of the wedding message (kind 174/5), accept and refuse. The
// answer (8A 07 <proposer id> 1 or 2) carries the proposer taken when the window opened; after 300 seconds
// without an answer the window refuses by itself.
#pragma once

#include <cstdint>
#include <string>

#include "ui/qe_button.h"
#include "ui/qe_widget.h"

class TVor_AskMarry : public Tqe_Form {
 public:
  static constexpr uint32_t kTimeoutMs = 300000;
  TVor_AskMarry();
  ~TVor_AskMarry() override;

  std::string Question;
  int32_t ProposerId = 0;
  uint32_t OpenedAt = 0;
  Tqe_Button* AcceptButton = nullptr;
  Tqe_Button* RefuseButton = nullptr;

  // Remembers the time, takes the focus and the modal state.
  void Open(int32_t proposerId, const std::string& question);
  // The accept rules: a married character, or one of a sect that may not marry, closes without an answer;
  // a sect whose marriage makes him a deserter is asked first.
  void Accept();
  // Sends the answer (1 accept, 2 refuse) and frees the window at the end of the frame.
  void Answer(uint8_t answer);
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_AskMarry* qe_VorAskMarry;

// The proposal of the wedding message: the question for the proposer (empty when he is not online).
void OpenMarriageProposal(int32_t proposerId);
