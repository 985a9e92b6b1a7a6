// The sect notes window (191/27): the fifteen note titles, the selected note's title and content, and for
// the leader editing and deleting; the changed notes go back (0xA1 25) when the window closes.
#pragma once

#include <string>

#include "features/org/qe_sectmodels.h"
#include "ui/qe_widget.h"

class Tqe_EditOrgRule;

class TVor_MyFactionRecord : public Tqe_Form {
 public:
  TVor_MyFactionRecord();
  ~TVor_MyFactionRecord() override;
  TSectNotes Notes;
  bool Leader = false;
  int Selected = 0;
  Tqe_EditOrgRule* ContentEditor = nullptr;
  void Open(const std::string& body);
  void EditContent();
  void OnTitleEntered(bool ok, const std::string& text);
  void Delete();
  void CloseWindow();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_MyFactionRecord* qe_MyFactionRecord;
void FreeSectNotesWindow();
