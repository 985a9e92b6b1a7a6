#include "features/charwin_more/qe_moreactions.h"

#include <algorithm>
#include <cstdio>

#include "core/qe_gameset.h"
#include "core/qe_msgbody.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "foundation/qe_timer.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/textcase.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/chat/qe_noteform.h"
#include "world/qe_flashpic.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

bool (*OwnOrganisationHoldsSeaHeadquarters)() = nullptr;
uint8_t BallCardExchangeMode = 0;

namespace {

void MoreNotice(const std::string& text, int colour = 0) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, colour);
}
void MoreSend(const std::string& bytes) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(bytes);
}

template <void (*F)(TVor_Form&, int)>
TVorRowHandler MoreRowHandler(TVor_Form& w) {
  return {[](void* data, int row) { F(*static_cast<TVor_Form*>(data), row); }, &w};
}

// The text cut to at most n bytes, never inside a double-byte character.
std::string CutOnChar(const std::string& text, size_t n) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t step = plat::IsGbkLeadByte(static_cast<uint8_t>(text[i])) ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  return text.substr(0, std::min(i, text.size()));
}

int32_t MoreOwnId() { return qe_Role ? qe_Role->ownId : 0; }

// The tooltip already shows this line (the line of the previous hover call).
bool TooltipOnLine(const TVor_Form& w, int line) {
  return qe_ItemInfoForm && qe_ItemInfoForm->Visible && line == w.HoverLine;
}

uint8_t ItemWeight(uint16_t code) { return ItemIndexOfCode(code) ? ItemRecordOfCode(code).Weight : 0; }

void Remodal(TVor_Form& w) {
  if (qe_MenuHandler && w.Visible) qe_MenuHandler->SetModal(true, &w);
}

const TLogisticsEntry* EntryOfRow(int row) {
  const auto& entries = LogisticsCentre().Entries;
  if (row < 1 || row > static_cast<int>(entries.size())) return nullptr;
  return &entries[static_cast<size_t>(row - 1)];
}

// The take request: ActivityRequest 'x', the centre, the item and the amount (u8 for one, u16 for several).
std::string TakeRequest(const TLogisticsEntry& e, bool one, int amount) {
  plat::ByteWriter out;
  out.U8(0x31).U8('x').U8(LogisticsCentre().Number).U16(e.Code).U16(e.Value).U8(e.Variant);
  if (one) out.U8(1);
  else out.U16(static_cast<uint16_t>(amount));
  return out.Take();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The sea headquarters menu

void OpenSeaHeadquartersMenu(TVor_Form& w) {
  if (w.IsOpen) w.Close();
  w.SetBounds(280, 150, 353, 217);
  w.PictureName = "amuse21";
  w.Title = "海上总坛";
  w.TitleColour = 0x001F;
  w.LineColour = 0x0841;
  w.TextLeft = 30;
  for (const char* line : {"1.布置海上总坛", "2.蛟龙特殊合成", "3.圣兽喂养"}) w.AddLine(line);
  w.AddLine(std::string("4.") + "设定收购金额");
  w.OnChoose = MoreRowHandler<SeaHeadquartersChosen>(w);
  w.Open(1);
}

void SeaHeadquartersChosen(TVor_Form&, int row) {
  switch (row) {
    case 1: {
      const uint16_t org = qe_Role ? qe_Role->GetOrganizationId() : 0;
      const Tqe_Organization* o = qe_OrgManager && org ? qe_OrgManager->Find(static_cast<int16_t>(org)) : nullptr;
      if (!o || !OwnOrganisationHoldsSeaHeadquarters || !OwnOrganisationHoldsSeaHeadquarters()) return;
      // Member slots 1..7: the leader and the two ranks below him.
      for (int slot = 0; slot < 7; ++slot)
        if (o->members[static_cast<size_t>(slot)].characterId == MoreOwnId() && MoreOwnId() != 0) {
          if (qe_MsgSender) qe_MsgSender->SendKindA6(2, "");
          return;
        }
      return MoreNotice("组织位阶不够");
    }
    case 2:
      // The second crafting chooser of the life skills, for the dragon's compose (tool 99).
      return itemuse::Window("TDorn_ComChooseForm2.Open", {99});
    case 3:
      itemuse::Window("TMVB_FeedStBeast.Create");
      if (qe_MsgSender) qe_MsgSender->SendKindA6(4, "");
      return;
    case 4:
      if (qe_OrgManager && qe_OrgManager->GetOwnRank() == 1) return itemuse::Window("TMVB_RewardFeedForm.Open");
      return MoreNotice("您不是帮主,无法使用此指令");
    default:
      return;
  }
}

// ---------------------------------------------------------------------------------------------------------
// The logistics centre

TLogisticsCentre& LogisticsCentre() {
  static TLogisticsCentre centre;
  return centre;
}

std::vector<TLogisticsEntry> ReadLogisticsEntries(std::string_view records) {
  std::vector<TLogisticsEntry> out;
  size_t at = 0;
  for (; at + TLogisticsCentre::kRecordBytes <= records.size() && out.size() < TLogisticsCentre::kEntries;
       at += TLogisticsCentre::kRecordBytes) {
    TMsgBody in(records, at);
    TLogisticsEntry e;
    e.Code = in.U16();
    e.Value = in.U16();
    e.Variant = in.U8();
    e.Count = in.U16();
    const size_t length = std::min<size_t>(in.U8(), 20);
    e.Name = CutOnChar(in.Text(length), length);
    out.push_back(std::move(e));
  }
  if (at < records.size() && out.size() < TLogisticsCentre::kEntries)
    WriteWarningLog("logistics centre: a stored item record cut short; it is dropped");
  return out;
}

void OpenLogisticsCentre(TVor_Form& w, uint8_t centre, const std::string& centreName,
                         std::vector<TLogisticsEntry> entries) {
  TLogisticsCentre& c = LogisticsCentre();
  if (entries.size() > TLogisticsCentre::kEntries) entries.resize(TLogisticsCentre::kEntries);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TLogisticsEntry& a, const TLogisticsEntry& b) { return a.Code < b.Code; });
  c = {};
  c.Number = centre;
  c.Entries = std::move(entries);
  if (w.IsOpen) w.Close();
  w.SetBounds(280, 85, 382, 324);
  w.PictureName = "get003";
  w.Title = "按右键可输入数量";
  w.Subtitle = centreName;
  if (!c.Entries.empty()) w.Footnote = "目前已存放" + std::to_string(c.Entries.size()) + "种物品";
  w.Context = centre;
  for (const TLogisticsEntry& e : c.Entries) {
    char name[32];
    std::snprintf(name, sizeof name, "%-24s", e.Name.c_str());
    w.AddLine(std::string(name) + "x " + std::to_string(e.Count));
    w.RowValues.push_back(e.Code);
  }
  w.CloseOnChoose = false;
  w.CloseOnRightChoose = false;
  w.OnChoose = MoreRowHandler<LogisticsTakeOne>(w);
  w.OnRightChoose = MoreRowHandler<LogisticsTakeAmountChosen>(w);
  w.OnHover = MoreRowHandler<LogisticsEntryHover>(w);
  w.Open(2);
}

void LogisticsTakeOne(TVor_Form& w, int row) {
  const TLogisticsEntry* e = EntryOfRow(row);
  if (!e || e->Count == 0 || !qe_Role) return;
  if (qe_Role->CountItemKindsNoList5() > 300) {
    w.HoverHighlight = true;
    return MoreNotice("空间或负重不足");
  }
  if (qe_Role->CountItemKinds() + 1 > 300) return MoreNotice("空间不足", 2);
  if (qe_Role->GetCurrentLoad() + ItemWeight(e->Code) > qe_Role->GetMaxLoad()) {
    w.HoverHighlight = true;
    return MoreNotice("空间或负重不足");
  }
  LogisticsCentre().SelectedRow = row;
  MoreSend(TakeRequest(*e, true, 1));
  w.HoverHighlight = true;
}

void LogisticsTakeAmountChosen(TVor_Form& w, int row) {
  const TLogisticsEntry* e = EntryOfRow(row);
  if (!e || !qe_TextInputForm) return;
  LogisticsCentre().SelectedRow = row;
  const std::string prompt =
      CutOnChar(CutOnChar("您将提领" + e->Name, 28) + "  请输入数量 1..", 44) + std::to_string(e->Count);
  TVor_Form* form = &w;
  const TLogisticsEntry asked = *e;
  qe_TextInputForm->AskNumber(prompt, 0, [form, row, asked](bool ok, int amount) {
    LogisticsTakeAmountEntered(*form, row, asked, ok, amount);
  });
  w.HoverHighlight = false;
}

void LogisticsTakeAmountEntered(TVor_Form& w, int row, const TLogisticsEntry& asked, bool ok, int amount) {
  w.HoverHighlight = true;
  if (!qe_Role) return;
  if (qe_Role->CountItemKindsNoList5() >= 301) return MoreNotice("空间或负重不足");
  if (static_cast<int64_t>(qe_Role->CountItemKinds()) + amount >= 301) return MoreNotice("空间不足", 2);
  if (static_cast<int64_t>(qe_Role->GetCurrentLoad()) + static_cast<int64_t>(amount) * ItemWeight(asked.Code) >
      qe_Role->GetMaxLoad())
    return MoreNotice("空间或负重不足");
  LogisticsCentre().Amount = amount;
  if (!ok || amount <= 0) return Remodal(w);
  if (amount > asked.Count) {
    MoreNotice("您没有那么多 " + asked.Name + " 请重新输入");
    return Remodal(w);
  }
  // The answer takes the entry it asked about, while the list still holds it.
  const TLogisticsEntry* now = EntryOfRow(row);
  if (!now || now->Code != asked.Code || now->Value != asked.Value || now->Variant != asked.Variant) return Remodal(w);
  MoreSend(TakeRequest(asked, false, amount));
}

void LogisticsEntryHover(TVor_Form& w, int line) {
  const TLogisticsEntry* e = EntryOfRow(line + 1);
  if (!e || !qe_ItemInfoForm || TooltipOnLine(w, line)) return;
  int amount = e->Value, variant = e->Variant;
  if (w.Title == "物流中心所有物品" || w.Title == "请选择欲存放物品" || w.Title == "请选择欲提领物品") {
    amount = 0;
    variant = ItemIndexOfCode(e->Code) ? ItemRecordOfCode(e->Code).FullDurability : 0;
  }
  qe_ItemInfoForm->ShowItem(e->Code, amount, variant, w.Left - 100, w.Top, -1);
}

// ---------------------------------------------------------------------------------------------------------
// The coloured-ball card exchange

void BallCardExchangeAnswered(bool yes, int32_t askerId) {
  MoreSend(plat::ByteWriter().U8(0xA2).U8(0x05).U32(static_cast<uint32_t>(askerId)).U8(yes ? 1 : 2).Take());
  if (!yes) return;
  BallCardExchangeMode = 1;
  if (qe_MsgSender) qe_MsgSender->SendKindA201();
}

void AskBallCardExchange(int32_t askerId, const std::string& askerName) {
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(askerId, askerName + "想与你换彩球卡，是否同意？",
                       [askerId](bool yes, int) { BallCardExchangeAnswered(yes, askerId); });
}

// ---------------------------------------------------------------------------------------------------------
// Row tooltips

void CraftEquipmentHover(TVor_Form& w, int line) {
  if (line < 0 || line >= static_cast<int>(w.RowTexts.size()) || !qe_ItemInfoForm || TooltipOnLine(w, line)) return;
  const std::string& record = w.RowTexts[static_cast<size_t>(line)];
  if (record.size() < 9) return;
  plat::ByteReader in(record);
  const uint16_t code = in.U16(), value = in.U16();
  const uint8_t quality = in.U8();
  qe_ItemInfoForm->ShowItem(code, value, quality, 25, 25, -1);
}

void ShowEntryItemInfo(TVor_Form& w, int line) {
  if (line < 0 || !qe_ItemInfoForm || TooltipOnLine(w, line)) return;
  const size_t i = static_cast<size_t>(line);
  if (i >= w.RowValues.size() || i >= w.RowValues2.size() || i >= w.RowValues3.size()) return;
  qe_ItemInfoForm->ShowItem(w.RowValues[i], w.RowValues2[i], w.RowValues3[i], 210, 80, -1);
}

// ---------------------------------------------------------------------------------------------------------
// The death notices

void OpenDeathNoticeMenu(TVor_Form& w) {
  if (w.IsOpen) w.Close();
  w.SetBounds(302, 228, 196, 144);
  w.PictureName = "add004";
  w.LineColour = 0x001F;  // centred blue lines (TextLeft 0): no title
  w.AddLine("被杀公告");
  w.AddLine("杀人公告");
  w.OnChoose = MoreRowHandler<DeathNoticeClick>(w);
  w.Open(1);
  w.SetRowHeight(30);
  w.SetTextTop(50);
}

void DeathNoticeClick(TVor_Form& w, int row) {
  if (row < 1 || row > static_cast<int>(w.Lines.size())) return;
  const std::string chosen = w.Lines[static_cast<size_t>(row - 1)];
  if (w.IsOpen) w.Close();
  w.SetBounds(150, 120, 500, 400);
  w.PictureName = "ash005";
  w.Subtitle = "注:此公告只纪录最近期死亡资讯";
  w.SubtitleColour = 0xF800;
  w.SubtitleX = 15;
  w.Title = "死亡公告查询-" + chosen;
  w.BigTitle = true;
  w.TitleColour = 0xF800;
  w.LineColour = 0x001F;
  w.TextLeft = 15;
  w.HoverHighlight = false;
  if (w.ScrollBar) w.MoveScrollBar(0, 10);
  if (qe_GameSet && (row == 1 || row == 2))
    for (const std::string& line : row == 1 ? qe_GameSet->DeathNotes : qe_GameSet->KillNotes) w.AddLine(line);
  w.Open(2);
}

// ---------------------------------------------------------------------------------------------------------
// The equipment choice of the upgrade items

void EquipChoiceClick(TVor_Form& w, int item, int row) {
  if (row < 1 || row > TVor_Form::kEquipRows || !qe_OKCancelForm) return;
  const ListItemRow entry = w.EquipRows[static_cast<size_t>(row - 1)];
  if (entry.ItemCode == 0) return;
  const uint16_t code = static_cast<uint16_t>(entry.ItemCode);
  const std::string name = ItemIndexOfCode(code) ? ItemRecordOfCode(code).Name : std::string();
  const std::string prompt = CutOnChar(CutOnChar("确定选择「" + name, 74) + "」？", 78);
  TVor_Form* form = &w;
  qe_OKCancelForm->Ask(row - 1, prompt, [form, item, row, entry](bool yes, int) {
    if (!yes) return;
    const ListItemRow& now = form->EquipRows[static_cast<size_t>(row - 1)];
    if (now.ItemCode != entry.ItemCode || now.Value != entry.Value || now.Quality != entry.Quality) return;
    MoreSend(plat::ByteWriter()
                 .U8(0xA3)
                 .U8(0x15)
                 .U16(static_cast<uint16_t>(item))
                 .U16(static_cast<uint16_t>(entry.ItemCode))
                 .U16(entry.Value)
                 .U8(entry.Quality)
                 .Take());
  });
}

// ---------------------------------------------------------------------------------------------------------
// The light effects

namespace {

TSingleFlashPicDraw* OwnIconSlot(int slot) {
  Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (!own || slot < 1 || slot > 3) return nullptr;
  return own->IconSlots[static_cast<size_t>(slot - 1)].get();
}

// The slot of an effect id: slots 1 and 2 are tested for it, slot 3 is taken otherwise.
TSingleFlashPicDraw* FindTimedIconSlot(int32_t id) {
  Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  return own ? OwnIconSlot(FindManFlashSlot(*own, id)) : nullptr;
}

const std::string* LightName(int32_t id) {
  const auto& names = LightEffectNames();
  const auto it = names.find(id);
  return it == names.end() ? nullptr : &it->second;
}

}  // namespace

std::map<int32_t, std::string>& LightEffectNames() {
  static std::map<int32_t, std::string> names;
  return names;
}

std::string LightRemainingText(int64_t remainingMs) {
  if (remainingMs <= 0) return "失效";
  return ZqwTime_New::FormatSpan(remainingMs >= 60000 ? remainingMs - remainingMs % 60000 : remainingMs);
}

void OpenLightList(TVor_Form& w) {
  if (w.IsOpen) w.Close();
  w.SetBounds(290, 85, 260, 300);
  w.PictureName = "add010";
  w.Title = "显示光影信息";
  w.BigTitle = true;
  w.TitleColour = 0x07FF;
  w.Subtitle = "光影名称";
  w.SubtitleColour = 0xFFE0;
  w.SubtitleX = 64;
  w.LineColour = 0xFFFF;
  w.TextLeft = 15;
  w.OnChoose = MoreRowHandler<DeleteLightClick>(w);
  FillLightList(w);
  w.Open(2);
}

void FillLightList(TVor_Form& w) {
  w.ClearLists();
  const uint32_t now = CurrentTimeMs;
  for (int slot = 1; slot <= 3; ++slot) {
    const TSingleFlashPicDraw* s = OwnIconSlot(slot);
    if (!s || !s->Shown(now)) continue;
    const std::string* name = LightName(s->Kind);
    if (!name) continue;
    const int64_t left = static_cast<int64_t>(s->Duration) - static_cast<int64_t>(now - s->Start);
    w.AddLine(*name + "  " + LightRemainingText(left));
    w.RowValues.push_back(s->Kind);
  }
}

void DeleteLightClick(TVor_Form& w, int row) {
  if (row < 1 || row > 3 || row > static_cast<int>(w.RowValues.size()) || !qe_OKCancelForm) return;
  const int32_t id = w.RowValues[static_cast<size_t>(row - 1)];
  if (id == 0) return;
  const TSingleFlashPicDraw* s = FindTimedIconSlot(id);
  if (!s || !s->Shown(CurrentTimeMs)) return;
  const std::string* name = LightName(s->Kind);
  TVor_Form* form = &w;
  qe_OKCancelForm->Ask(s->Kind, "是否要删除光影[" + (name ? *name : std::string()) + "]",
                       [form](bool ok, int value) { DeleteLightAnswer(*form, ok, value); });
}

void DeleteLightAnswer(TVor_Form& w, bool ok, int id) {
  if (!ok) return;
  MoreSend(plat::ByteWriter().U8(0x9F).U8(58).U8(3).U16(static_cast<uint16_t>(id)).Take());
  if (w.IsOpen) w.Close();
}
