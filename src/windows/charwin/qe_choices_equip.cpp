// Equipment choosers: the list of qualifying bag entries and the row handlers that repair, punch holes,
// make or clear sockets, set socket stones and exchange a piece.
#include <algorithm>

#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_vorform.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "windows/chat/qe_noteform.h"
#include "ui/qe_uiservices.h"

TChoiceHooks& ChoiceHooks() {
  static TChoiceHooks hooks;
  return hooks;
}

int RefineItemKind(uint16_t code, int* limit) {
  int l = 0;
  const int k = ChoiceHooks().refineItemKind ? ChoiceHooks().refineItemKind(code, &l) : 0;
  if (limit) *limit = l;
  return k;
}

int SocketStoneKind(uint16_t code) { return ChoiceHooks().socketStoneKind ? ChoiceHooks().socketStoneKind(code) : 0; }

bool IsReservedSpecialItem(uint16_t, int* value) {
  if (value) *value = 0;
  return false;
}

namespace {

void ChoicesEquipNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

const ItemRecord* RecordOf(uint16_t code) {
  if (code == 0 || ItemIndexOfCode(code) == 0) return nullptr;
  return &ItemRecordOfCode(code);
}

std::string ChoicesEquipW16(uint32_t v) { return Tqe_MsgSender::PackWord(v); }

// The row r (1-based) of the equipment rows, nullptr outside the rows listed.
const ListItemRow* RowOf(const TVor_Form& w, int r) {
  if (r < 1 || r > TVor_Form::kEquipRows || r > static_cast<int>(w.Lines.size())) return nullptr;
  return &w.EquipRows[static_cast<size_t>(r - 1)];
}

std::string RowBody(const ListItemRow& e) {
  return ChoicesEquipW16(static_cast<uint16_t>(e.ItemCode)) + ChoicesEquipW16(e.Value) + std::string(1, static_cast<char>(e.Quality));
}

void Activity(int sub, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(std::string{static_cast<char>(49), static_cast<char>(sub)} + body);
}

int Holes(const ListItemRow& e) { return (e.Value >> 2) & 3; }

int SocketsMade(uint16_t value) {
  const int32_t i = FindInlayEntry(value);
  return i >= 1 && i <= static_cast<int32_t>(InlayCount) ? InlayTable[static_cast<size_t>(i)].ByteAt(5) : 0;
}

bool Passes(int kind, const ListItemRow& e, const TVor_Form& w) {
  int v = 0;
  const uint16_t code = static_cast<uint16_t>(e.ItemCode);
  if (kind == 1 || kind == 37419 || (kind >= 37415 && kind <= 37417)) return IsReservedSpecialItem(code, &v) && v != 0;
  if (kind == 2) {
    const ItemRecord* r = RecordOf(code);
    return code == w.Context3 && r && e.Quality == r->FullDurability;
  }
  if (kind >= 37407 && kind <= 37414) return IsReservedSpecialItem(code, &v) == (kind - 37406 != 0) && v != 0;
  if (kind >= 37512 && kind <= 37515) return SocketStoneKind(code) == kind - 37511;
  return true;
}

}  // namespace

void OpenEquipChoice(TVor_Form& w, int kind) {
  w.Context2 = kind;
  w.PictureName = "cwugon2";
  if (w.IsOpen) w.Close();  // a list left open would keep its lines
  w.SetBounds(280, 140, 275, 326);
  w.Title = "请选择武器装备";
  const bool known = kind == 1 || kind == 2 || kind == 37419 || (kind >= 37407 && kind <= 37417) ||
                     (kind >= 37512 && kind <= 37515);
  if (!known) return;
  // The handler of the chooser kind kept in Context2.
  w.OnChoose = {[](void* data, int row) {
                  TVor_Form& f = *static_cast<TVor_Form*>(data);
                  const int k = f.Context2;
                  if (k == 1 || k == 37419) RepairChosenEquip(f, row);
                  else if (k >= 37407 && k <= 37414) InlayChosenEquip(f, row);
                  else if (k >= 37415 && k <= 37417) KnockOutInlay(f, row);
                  else if (k >= 37512 && k <= 37515) UseSocketStone(f, row);
                  else if (const ListItemRow* e = RowOf(f, row); e && k == 2 && qe_MsgSender)
                    qe_MsgSender->SendKind1B(f.Context4, e->ItemCode, e->Value, e->Quality);
                },
                &w};
  int n = 0;
  if (qe_Role) {
    for (int list = 1; list <= 4; ++list) {
      const int len = std::min(qe_Role->listLength[static_cast<size_t>(list - 1)], Tqe_Role::kListSize);
      for (int i = 0; i < len && n < TVor_Form::kEquipRows; ++i) {
        const Tqe_BagEntry& b = qe_Role->Entry(list, i);
        const ListItemRow e{b.itemCode, static_cast<uint16_t>(b.amount), b.durability};
        if (b.itemCode == 0 || !Passes(kind, e, w)) continue;
        const ItemRecord* r = RecordOf(b.Code());
        w.AddLine(r ? r->Name : std::string());
        w.EquipRows[static_cast<size_t>(n++)] = e;
        w.RowTexts.push_back(r ? r->Name : std::string());
        w.RowValues.push_back(e.ItemCode);
        w.RowValues2.push_back(e.Value);
        w.RowValues3.push_back(e.Quality);
      }
    }
  }
  w.TitleColour = 0x0841;
  w.TitleY = 42;
  w.LineColour = 31;
  if (w.Context == 0) w.Context = UiPictures().IndexOfPicture("add004");
  if (kind >= 37407 && kind <= 37414) w.OnHover = {[](void* d, int line) { ShowInlayHoles(*static_cast<TVor_Form*>(d), line); }, &w};
  w.Open(2);
  w.SetRowHeight(20);
  w.SetTextTop(58);
}

void RepairChosenEquip(TVor_Form& w, int row) {
  const ListItemRow* e = RowOf(w, row);
  if (!e) return;
  const ItemRecord* r = RecordOf(static_cast<uint16_t>(e->ItemCode));
  if (!r || e->Quality >= r->FullDurability) return ChoicesEquipNotice("此物品良率完整,无须修复");
  if (qe_MsgSender)
    qe_MsgSender->SendQueued(std::string{static_cast<char>(0x9F), 57} + RowBody(*e) +
                             std::string(1, static_cast<char>(w.Context2 == 37419 ? 2 : 1)));
}

void InlayChosenEquip(TVor_Form& w, int row) {
  const ListItemRow* e = RowOf(w, row);
  if (!e) return;
  int limit = 0;
  IsReservedSpecialItem(static_cast<uint16_t>(e->ItemCode), &limit);
  if (SocketsMade(e->Value) >= limit) return ChoicesEquipNotice("已经到该物品最大上限无法使用");
  Activity(187, std::string(1, '\x01') + RowBody(*e) + ChoicesEquipW16(static_cast<uint32_t>(w.Context2)));
}

void KnockOutInlay(TVor_Form& w, int row) {
  const ListItemRow* e = RowOf(w, row);
  if (!e) return;
  const int offset = w.Context2 == 37415 ? 18 : w.Context2 == 37416 ? 14 : 10;
  const int32_t i = FindInlayEntry(e->Value);
  const bool stone = i >= 1 && i <= static_cast<int32_t>(InlayCount) &&
                     InlayTable[static_cast<size_t>(i)].ByteAt(static_cast<size_t>(offset)) != 0;
  if (!stone) return ChoicesEquipNotice("无法敲除，没有相对应的镶嵌石");
  Activity(187, std::string(1, '\x02') + RowBody(*e) + ChoicesEquipW16(static_cast<uint32_t>(w.Context2)));
}

void UseSocketStone(TVor_Form& w, int row) {
  const ListItemRow* e = RowOf(w, row);
  if (!e) return;
  if (e->Value >= 18) return ChoicesEquipNotice("已达上限");
  Activity(191, ChoicesEquipW16(static_cast<uint32_t>(w.Context2)) + RowBody(*e));
}

void AddHoleByStone(TVor_Form& w, int row) {
  const ListItemRow* e = RowOf(w, row);
  if (!e) return;
  int limit = 0;
  if (RefineItemKind(static_cast<uint16_t>(e->ItemCode), &limit) == 0) return;
  if (Holes(*e) >= limit) return ChoicesEquipNotice("已经到该物品最大上限无法使用");
  Activity(184, RowBody(*e));
}

void AddHoleByTool(TVor_Form& w, int row) {
  const ListItemRow* e = RowOf(w, row);
  if (!e) return;
  const ItemRecord* r = RecordOf(static_cast<uint16_t>(e->ItemCode));
  if (!r || Holes(*e) >= r->GradeOrLimit) return ChoicesEquipNotice("已经到该物品最大上限无法使用");
  if (qe_MsgSender) qe_MsgSender->SendKind9E(81, RowBody(*e));
}

void ExchangeEquip(TVor_Form& w, int row) {
  const ListItemRow* e = RowOf(w, row);
  if (!e) return;
  const int kind = RefineItemKind(static_cast<uint16_t>(e->ItemCode));
  if (kind == 0) return;
  const ItemRecord* r = RecordOf(static_cast<uint16_t>(e->ItemCode));
  if (!r || e->Quality < r->FullDurability) return ChoicesEquipNotice("完整物品方可置换");
  Activity(185, std::string(1, static_cast<char>(kind)) + RowBody(*e));
}

// ---- the side panel of the hole and socket choosers (drawn every frame while a row is hovered)
std::vector<std::string> HolePanelTexts(const TVor_Form& w, int line, bool sockets) {
  const ListItemRow* e = RowOf(w, line + 1);
  if (!e || e->ItemCode == 0) return {};
  const uint16_t code = static_cast<uint16_t>(e->ItemCode);
  int count = 0, limit = 0;
  if (sockets) {
    count = SocketsMade(e->Value);
    IsReservedSpecialItem(code, &limit);
  } else {
    count = Holes(*e);
    if (RefineItemKind(code, &limit) == 0) {
      const ItemRecord* r = RecordOf(code);
      limit = r ? r->GradeOrLimit : 0;
    }
  }
  if (count >= limit) return {"已经到该物品最大上限无法使用"};
  return {"目前该装备打洞数: " + std::to_string(count),
          "该装备洞数上限: " + std::to_string(limit)};
}

namespace {
void DrawHolePanel(const TVor_Form& w, int line, bool sockets) {
  const std::vector<std::string> texts = HolePanelTexts(w, line, sockets);
  if (texts.empty()) return;
  UiDrawPicture(w.Context, w.Left + 298, w.Top, true);
  if (texts.size() == 1) {
    UiText().DrawText(UiBackSurface(), 0, w.Left + 315, w.Top + 30, true, texts[0], 16, 168, 0, 31, 0);
    return;
  }
  UiText().DrawText(UiBackSurface(), 0, w.Left + 312, w.Top + 30, true, texts[0], 16, 450, 0, 31, 0);
  UiText().DrawText(UiBackSurface(), 0, w.Left + 312, w.Top + 60, true, texts[1], 16, 450, 0, 31, 0);
}
}  // namespace

void ShowHoleCount(TVor_Form& w, int line) { DrawHolePanel(w, line, false); }
void ShowInlayHoles(TVor_Form& w, int line) { DrawHolePanel(w, line, true); }

void ShowRowItemInfo(TVor_Form& w, int line) {
  if (!qe_ItemInfoForm || line < 0 || line >= TVor_Form::kEquipRows) return;
  if (qe_ItemInfoForm->Visible && line == w.TooltipLine) return;
  const ListItemRow& e = w.EquipRows[static_cast<size_t>(line)];
  if (e.ItemCode == 0) return;
  w.TooltipLine = line;
  qe_ItemInfoForm->ShowItem(static_cast<uint16_t>(e.ItemCode), e.Value, e.Quality, 210, 80, -1);
}

void OnInlayMenuChoose(int row) {
  if (row != 1 && row != 2) return;
  itemuse::Window("TBix_Inlay.Close");
  itemuse::Window("TBix_Inlay.Show", {row == 1 ? 3 : 4});
}
