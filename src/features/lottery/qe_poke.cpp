#include "features/lottery/qe_poke.h"

#include <array>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "world/qe_players.h"

TSov_HappyPoke* qe_HappyPoke = nullptr;

namespace {

void QueuePoke(std::string bytes) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(bytes);
}

bool InBoard(int column, int row) { return column >= 1 && column <= 10 && row >= 1 && row <= 10; }

}  // namespace

TSov_HappyPoke::TSov_HappyPoke() {
  SetBounds(kLeft, kTop, 680, 520);
  Picture = UiPictures().IndexOfPicture("HaPoke1");
  const bool simplified = IsSimplifiedMode(false);
  Header = UiPictures().IndexOfPicture(simplified ? "HaPoke2s" : "HaPoke2");
  Mark = UiPictures().IndexOfPicture(simplified ? "HaPoke6s" : "HaPoke6");
  PlacePictured(new Tqe_CloseButton(this), 640, 12, 16, 16, "cls002")->OnClick = [] { Close(); };
  Visible = 1;
  Enabled = 1;
}

TSov_HappyPoke::~TSov_HappyPoke() {
  if (qe_HappyPoke == this) qe_HappyPoke = nullptr;
}

bool TSov_HappyPoke::CellAt(int x, int y, int& column, int& row) {
  for (int c = 1; c <= 10; ++c)
    for (int r = 1; r <= 10; ++r)
      if (x >= 75 + 65 * c && x < 129 + 65 * c && y >= 56 + 40 * r && y < 94 + 40 * r) {
        column = c;
        row = r;
        return true;
      }
  return false;
}

void TSov_HappyPoke::Open(uint16_t boardWord, uint32_t boardId, const uint8_t* cells) {
  if (!qe_HappyPoke) {
    qe_HappyPoke = new TSov_HappyPoke();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_HappyPoke);
  }
  for (size_t i = 0; i < 100; ++i) qe_HappyPoke->Cells[i] = cells[i];
  qe_HappyPoke->BoardWord = boardWord;
  qe_HappyPoke->BoardId = boardId;
  qe_HappyPoke->Activate();
}

void TSov_HappyPoke::Activate() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void TSov_HappyPoke::Close() {
  if (!qe_HappyPoke) return;
  QueuePoke("\x31\x47");
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == qe_HappyPoke) qe_MenuHandler->SetModal(false, qe_HappyPoke);
  DropGlobalWindowLater(qe_HappyPoke);
}

void TSov_HappyPoke::ConfirmPoke(bool ok) {
  SetVisible(true);
  if (!ok) return;
  QueuePoke(plat::ByteWriter().U8(0x31).U8(0x46).U16(BoardWord).U32(BoardId).U8(ChosenColumn).U8(ChosenRow).Take());
  Ready = 0;
}

void TSov_HappyPoke::MouseDown(uint8_t, int x, int y) {
  int c = 0, r = 0;
  if (!CellAt(x, y, c, r) || Cell(c, r) != 0 || Ready != 1 || !qe_OKCancelForm) return;
  ChosenColumn = static_cast<uint8_t>(c);
  ChosenRow = static_cast<uint8_t>(r);
  SetVisible(false);
  // The answer goes to the board that asked, while it still exists.
  qe_OKCancelForm->AskStr("", "「戳戳乐」确定使用,游戏点数消费这一格？", [](bool ok, const std::string&) {
    if (qe_HappyPoke) qe_HappyPoke->ConfirmPoke(ok);
  });
}

void TSov_HappyPoke::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicturePart(Header, Left + 14, Top + 24, plat::Rect{200, 0, 400, 50}, true);
  UiDrawPicturePart(Header, Left + 344, Top + 24, plat::Rect{400, 0, 560, 50}, true);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) {
    UiText().DrawText(view, 2, Left + 200, Top + 39, true, std::to_string(WhiteNumber), 12, 100, 0, 0xFFFF, 0);
    UiText().DrawText(view, 2, Left + 510, Top + 39, true, std::to_string(RedNumber), 12, 100, 0, 0xF800, 0);
  }
  for (int c = 1; c <= 10; ++c)
    for (int r = 1; r <= 10; ++r)
      if (Cell(c, r) == 1) UiDrawPicture(Mark, 75 + 65 * c, 56 + 40 * r, true);
  if (qe_MenuHandler && !(qe_OKCancelForm && qe_OKCancelForm->Waiting())) qe_MenuHandler->SetModal(true, this);
}

void TSov_HappyPoke::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

bool HandlePokeActivity(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub < 101 || sub > 104) return false;
  TMsgBody in(body, 1);
  switch (sub) {
    case 101: {
      const uint16_t word = in.U16();
      const uint32_t id = in.U32();
      std::array<uint8_t, 100> cells;
      in.Bytes(cells.data(), cells.size());
      TSov_HappyPoke::Open(word, id, cells.data());
      return true;
    }
    case 102: {
      in.Need(11);  // nothing changes on a shorter body
      in.U16();
      const uint32_t id = in.U32();
      const uint8_t column = in.U8(), row = in.U8();
      if (!qe_HappyPoke || qe_HappyPoke->BoardId != id) return true;
      if (column != 0 && InBoard(column, row)) qe_HappyPoke->Cell(column, row) = 1;
      qe_HappyPoke->HiddenCounter = in.U8();
      qe_HappyPoke->WhiteNumber = in.U8();
      qe_HappyPoke->RedNumber = in.U8();
      return true;
    }
    case 103: {
      in.U16();
      const uint32_t id = in.U32();
      const uint8_t column = in.U8(), row = in.U8(), result = in.U8();
      const uint16_t code = in.U16();
      const uint8_t amount = in.U8();
      if (!qe_HappyPoke) return true;
      if (qe_HappyPoke->BoardId != id) {
        TSov_HappyPoke::Close();
        return true;
      }
      static const char* const kResults[3] = {"铭谢惠顾..", "安慰奖..", "头奖.."};
      if (result >= 2 && result <= 4) {
        if (InBoard(column, row)) qe_HappyPoke->Cell(column, row) = 1;
        GameNotice(kResults[result - 2], 0);
      } else if (result == 5) {
        GameNotice("点数不足", 0);
      }
      qe_HappyPoke->Ready = 1;
      if (code >= 1) {
        std::string name;
        UiItems().ItemNameOfCode(code, name);
        GameNotice("获得 " + CutGbkText(name + "*", 65) + std::to_string(amount), 0);
      }
      return true;
    }
    default:
      TSov_HappyPoke::Close();
      return true;
  }
}

void DropPokeWindow() {
  if (qe_HappyPoke && qe_MenuHandler && qe_MenuHandler->ModalWindow == qe_HappyPoke) qe_MenuHandler->SetModal(false, qe_HappyPoke);
  DropGlobalWindow(qe_HappyPoke);
}
