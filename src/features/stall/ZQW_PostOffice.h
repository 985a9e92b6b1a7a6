// The post office's delivery jobs: the handle keeps the offered pays and the carried work item, its window
// lists the jobs by their pay and a click takes one. The server gives the work item and books the pay.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

struct Tqe_BagEntry;

class ZQW_PostOfficeWorkForm : public Tqe_Form {
 public:
  ZQW_PostOfficeWorkForm();
  ~ZQW_PostOfficeWorkForm() override;
  static constexpr int kLeft = 250, kTop = 100, kWidth = 411, kHeight = 368;
  static constexpr int kListX = 38, kListY = 44, kListW = 320, kListH = 280, kLineHeight = 15, kLines = 14;
  static constexpr size_t kMaxLines = 240;
  std::vector<std::string> Lines;
  std::vector<uint8_t> Marks;
  int Selected = -1;
  // The line under a screen point, -1 on none.
  int LineAt(int x, int y) const;
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class ZQW_PostOfficeHandle {
 public:
  ZQW_PostOfficeHandle();
  ~ZQW_PostOfficeHandle();
  int16_t WorkCode = 0, WorkAmount = 0;
  uint8_t WorkVariant = 0;
  std::vector<int32_t> Pays;
  ZQW_PostOfficeWorkForm* Form = nullptr;
  bool FindWorkItem();
  void ShowJobs();
  // The job of list line `line` (a pay of 0 or no line takes none); the handle is freed after a job.
  void TakeJob(int line);
  void Deliver();
};

extern ZQW_PostOfficeHandle* qe_PostOfficeHandle;

// The reward of a finished delivery job: the open escort-agency job and the open post-office job each take
// their carried job item out of the bag and end.
void FinishDeliveryJobs();

// The pay line of a job ("报酬" + a space below 1001 + the pay + " 元的工作").
std::string PostOfficeJobLine(int32_t pay);
bool IsPostOfficeWorkItem(uint16_t code);
// The carried work item: the first entry of the own bag lists, in the order given, whose code passes the
// test (nullptr when none).
const Tqe_BagEntry* FindCarriedWorkItem(std::initializer_list<int> lists, bool (*isWorkItem)(uint16_t));
// Asking for work: the handle is made and the job list asked for.
void AskPostOfficeJobs();
// Delivering: the carried work item is handed in, or "您的身上没有打工物品" and the handle goes.
void DeliverPostOfficeWork();
void FreePostOffice();
// Kind 77: sub-code 1 is the post office's job list (taken while the handle exists).
bool HandlePostOfficeJobs(const std::string& body);
