#include "features/martial_study/TVor_RecordWugon.h"

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "martial/ZQW_KF_Unit.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

TVor_RecordWugon* qe_RecordWugon = nullptr;

namespace {

constexpr int kRecordWugonRowTop = 70, kRowPitch = 21, kRowHeight = 16;
constexpr int kReportSubCode = 181;

void RecordText(int font, int x, int y, const std::string& text, int wrap, uint16_t back, uint16_t fore) {
  UiText().DrawText(UiBackSurface(), font, x, y, back == 0, text, 20, wrap, back, fore, 0);
}

void PlaceControl(Tqe_GrBasic* w, int x, int y, int width, int height, const char* picture) {
  w->SetBounds(x, y, width, height);
  w->Picture = UiPictures().IndexOfPicture(picture);
  w->Visible = 1;
  w->Enabled = 1;
}

}  // namespace

TVor_RecordWugon::TVor_RecordWugon() {
  SetBounds(290, 85, 270, 350);
  Picture = UiPictures().IndexOfPicture("ash001");
  TrackPicture = UiPictures().IndexOfPicture("scr004");
  Visible = 1;
  Enabled = 1;
  VisibleLines = kRowsPerPage;
  PlaceControl(CloseButton, 233, 0, 16, 16, "cls002");
  PlaceControl(UpButton, 237, 40, 12, 12, "scr007");
  PlaceControl(DownButton, 237, Height - 72, 12, 12, "scr008");
  PlaceControl(Thumb, 238, 58, 10, 10, "scr005");
  Thumb->MinPos = 58;
  Thumb->MaxPos = Height - 90;
}

TVor_RecordWugon::~TVor_RecordWugon() {
  if (qe_RecordWugon == this) qe_RecordWugon = nullptr;
}

void TVor_RecordWugon::ShowRecordList(const std::string& records) {
  if (records.size() < 4) return GameNotice("目前没有任何武功记录", 0);
  if (!qe_RecordWugon) {
    qe_RecordWugon = new TVor_RecordWugon();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_RecordWugon);
  }
  qe_RecordWugon->Open(records);
}

void TVor_RecordWugon::Open(const std::string& records) {
  std::string report;
  for (TMsgBody in(records); in.Remaining() >= 4;) {
    const uint16_t art = in.U16();
    const uint16_t level = in.U16();
    if (qe_Role && qe_Role->HasArt(art)) {
      Names.push_back(KFManager ? KFManager->GetSkillName(art, 0) : std::to_string(art));
      Levels.push_back(level);
    } else {
      report += static_cast<char>(art & 0xFF);
      report += static_cast<char>(art >> 8);
    }
  }
  if (!report.empty() && qe_MsgSender) qe_MsgSender->SendKind98(kReportSubCode, report);
  LineCount = static_cast<int32_t>(Names.size());
  ShownRows = LineCount < TopLine + kRowsPerPage ? LineCount : kRowsPerPage;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TVor_RecordWugon::Close() {
  if (Closed) return;
  Closed = true;
  Names.clear();
  Levels.clear();
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  if (qe_RecordWugon == this) qe_RecordWugon = nullptr;
  FreeWindowLater(this);
}

int TVor_RecordWugon::RowAt(int x, int y) const {
  for (int i = 0; i < ShownRows; ++i) {
    const int top = Top + kRecordWugonRowTop + kRowPitch * i;
    if (x >= Left + 15 && x <= Left + 224 && y >= top && y < top + kRowHeight) return i;
  }
  return -1;
}

void TVor_RecordWugon::MouseDown(uint8_t shift, int x, int y) {
  (void)shift;
  if (const int row = RowAt(x, y); row >= 0) Selection = TopLine + row;
}

void TVor_RecordWugon::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicturePart(TrackPicture, Left + 246, Top + 65, plat::Rect{0, 0, 10, 40}, true);
  UiDrawPicturePart(TrackPicture, Left + 246, Top + 105, plat::Rect{0, 120, 10, 296}, true);
  RecordText(2, Left + 55, Top + 15, "目前武功记录", 200, 0, 0x001F);
  RecordText(0, Left + 192, Top + 47, "等级", 40, 0, 0x001F);
}

void TVor_RecordWugon::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int hover = RowAt(manager.MouseX, manager.MouseY);
  for (int i = 0; i < ShownRows; ++i) {
    const int p = TopLine + i;
    if (p < 0 || p >= static_cast<int>(Names.size())) break;
    const bool lit = i == hover || p == Selection;
    const uint16_t back = lit ? 0xF800 : 0, fore = lit ? 0xFFE0 : 0x0015;
    const int y = Top + kRecordWugonRowTop + kRowPitch * i;
    const std::string level = std::to_string(Levels[static_cast<size_t>(p)]);
    RecordText(0, Left + 15, y, Names[static_cast<size_t>(p)], 160, back, fore);
    RecordText(0, Left + 224 - 8 * static_cast<int>(level.size()), y, level, 40, back, fore);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
