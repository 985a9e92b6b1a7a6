// The recorded-arts list "目前武功记录": the martial arts the server keeps recorded for the character with
// their recorded levels, for viewing only. Arts of the record the character no longer holds are not listed
// but reported back to the server (0x98 0xB5 with their ids).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Vor_Menu.h"

class TVor_RecordWugon : public TVor_ScrollForm {
 public:
  static constexpr int kRowsPerPage = 10;

  TVor_RecordWugon();
  ~TVor_RecordWugon() override;

  int TrackPicture = -1;
  std::vector<std::string> Names;
  std::vector<uint16_t> Levels;
  int ShownRows = 0;
  bool Closed = false;

  // The server's record list (4-byte entries of u16 art id and u16 level; a shorter tail is ignored): an
  // empty list only posts "目前没有任何武功记录"; otherwise the window is made when there is none and opened.
  static void ShowRecordList(const std::string& records);
  void Open(const std::string& records);
  void Close();
  void CloseRequested() override { Close(); }
  // The shown row under a screen point, -1 for none.
  int RowAt(int x, int y) const;

  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_RecordWugon* qe_RecordWugon;
