#include "features/charwin_more/qe_confession.h"

#include <algorithm>
#include <cstdio>

#include "core/qe_msgbody.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_vorscroll.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/chat/qe_noteform.h"

TValentNotePop* qe_ValentNotePop = nullptr;
void (*OpenConfessionMail)(const std::string& title) = nullptr;

TConfessionBoard& ConfessionBoard() {
  static TConfessionBoard board;
  return board;
}

namespace {

void BoardNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}
void BoardSend(std::initializer_list<int> head, const std::string& tail = {}) {
  std::string m;
  for (int b : head) m.push_back(static_cast<char>(b));
  if (qe_MsgSender) qe_MsgSender->SendQueued(m + tail);
}
std::string PadTo(std::string s, size_t n) {
  if (s.size() < n) s.append(n - s.size(), ' ');
  return s;
}
int32_t OwnMoney() { return qe_Role ? static_cast<int32_t>(qe_Role->money) : 0; }
bool Holds(uint16_t code) { return qe_Role && qe_Role->CheckItemCount(code, 0, 1); }

template <void (*F)(TVor_Form&, int)>
TVorRowHandler ConfessionRow(TVor_Form& w) {
  return {[](void* data, int row) { F(*static_cast<TVor_Form*>(data), row); }, &w};
}

// The ranking and the cheering list share the frame; the bounds come first (they reset the window).
void BoardListFrame(TVor_Form& w, int left, const char* title) {
  w.Close();
  w.SetBounds(left, 140, 295, 280);
  w.PictureName = "cwugon2";
  w.Title = title;
  w.BigTitle = true;
  w.TitleColour = 0x0540;
  w.TitleY = 30;
  w.Subtitle = "告白者      对象      人气";
  w.SubtitleColour = 0x0841;
  w.SubtitleX = 40;
  w.LineColour = 0x001F;
  w.TextLeft = 40;
  if (w.ScrollBar) w.ScrollBar->SetBounds(272, 70, 15, 230);
}

void OpenBoardList(TVor_Form& w) {
  w.Open(2);
  w.SetRowHeight(20);
  w.SetTextTop(80);
}

void DeleteConfessionAnswer(bool ok, int) {
  if (!ok) return;
  if (OwnMoney() < 10000) return BoardNotice("身上金钱不足。");
  BoardSend({0x31, 0xAA, 0x04});
}

void CheerAnswer(bool ok, int confessorId) {
  if (!ok) return;
  if (!Holds(64589)) return BoardNotice("您今日已经加油过了。");
  if (OwnMoney() < 10000) return BoardNotice("身上金钱不足");
  const auto id = static_cast<uint32_t>(confessorId);
  BoardSend({0x31, 0xAA, 0x05, static_cast<int>(id & 0xFF), static_cast<int>((id >> 8) & 0xFF),
             static_cast<int>((id >> 16) & 0xFF), static_cast<int>(id >> 24)});
}

void Publish() {
  const TConfessionBoard& b = ConfessionBoard();
  if (b.ConfessionListCount >= 999) return BoardNotice("『告白名额已满，请等待有空的名额，再告白。』");
  const int32_t own = qe_Role ? qe_Role->ownId : 0;
  for (const TConfessionListEntry& e : b.Entries)
    if (e.Id == own) return BoardNotice("您已经告白过了");
  if (!Holds(37280) || Holds(64588) || OwnMoney() < 100000)
    return BoardNotice("您的条件不符合，请参考月老的刊登告白教学。");
  // The title is used as written in both editions (a conversion would garble a GBK text).
  if (OpenConfessionMail) OpenConfessionMail("情人节告白信");
}

}  // namespace

TConfessionRecord ReadConfessionRecord(const std::string& b) {
  TConfessionRecord r;
  if (b.size() < TConfessionBoard::kRecordSize) return r;
  // The texts: a length byte and a fixed area each (a length above the area reads the whole area).
  TMsgBody in(b);
  r.Popularity = in.I32();
  r.Id = in.I32();
  r.Confessor = in.ShortString(8);
  r.Content = in.ShortString(254);
  r.Target = in.ShortString(8);
  r.Reply = in.ShortString(250);
  r.Title = in.ShortString(30);
  return r;
}

TConfessionListEntry ReadConfessionEntry(const std::string& b) {
  TConfessionListEntry e;
  if (b.size() < TConfessionBoard::kEntrySize) return e;
  TMsgBody in(b);
  e.Id = in.I32();
  e.Confessor = in.ShortString(12);
  e.Target = in.ShortString(8);
  e.Cheers = in.U16();
  return e;
}

bool HandleConfessionMessage(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 63) return false;
  TMsgBody in(body, 1);
  const int which = in.U8();
  const std::string data = in.Rest();
  TConfessionBoard& board = ConfessionBoard();
  if (which == 1) {
    if (data.size() % TConfessionBoard::kRecordSize != 0)
      WriteWarningLog("confession board: a confession record cut short; it is dropped");
    board.Records.clear();
    board.ConfessionCount = 0;
    for (size_t at = 0; at + TConfessionBoard::kRecordSize <= data.size() && board.Records.size() < TConfessionBoard::kRecords;
         at += TConfessionBoard::kRecordSize)
      board.Records.push_back(ReadConfessionRecord(data.substr(at, TConfessionBoard::kRecordSize)));
    while (board.ConfessionCount < static_cast<int>(board.Records.size()) && board.Records[static_cast<size_t>(board.ConfessionCount)].Id != 0)
      ++board.ConfessionCount;
  } else if (which == 2) {
    if (data.size() % TConfessionBoard::kEntrySize != 0)
      WriteWarningLog("confession board: a confessor entry cut short; it is dropped");
    board.Entries.clear();
    for (size_t at = 0; at + TConfessionBoard::kEntrySize <= data.size() && board.Entries.size() < TConfessionBoard::kEntries;
         at += TConfessionBoard::kEntrySize)
      board.Entries.push_back(ReadConfessionEntry(data.substr(at, TConfessionBoard::kEntrySize)));
    // Stored last received first.
    std::reverse(board.Entries.begin(), board.Entries.end());
    board.ConfessionListCount = 0;
    while (board.ConfessionListCount < static_cast<int>(board.Entries.size()) &&
           board.Entries[static_cast<size_t>(board.ConfessionListCount)].Id != 0)
      ++board.ConfessionListCount;
  } else {
    WriteWarningLog("confession board: result " + std::to_string(which));
  }
  return true;
}

std::vector<std::string> CutConfessionText(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0, at = 0;
  while (at < text.size()) {
    at += static_cast<uint8_t>(text[at]) > 0x7F && at + 1 < text.size() ? 2 : 1;
    if (at - start >= 25) {
      lines.push_back(text.substr(start, at - start));
      start = at;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string ConfessionLine(const std::string& confessor, const std::string& target, int number) {
  return PadTo(confessor, 12) + PadTo(target, 11) + std::to_string(number);
}

void OpenConfessionMenu(TVor_Form& w) {
  w.Close();
  w.SetBounds(280, 120, 238, 210);
  w.PictureName = "add005";
  w.Title = "您要使用下列哪一项功能";
  w.TitleColour = 0x0575;
  w.LineColour = 0x001F;
  w.TextLeft = 0;
  w.OnChoose = ConfessionRow<ConfessionMenuClick>(w);
  for (const char* line : {"观赏告白功能", "我要刊登告白", "我要帮人加油", "我要删除告白"}) w.AddLine(line);
  w.Open(1);
  w.SetRowHeight(30);
  w.SetTextTop(70);
  ConfessionBoard().ConfessionCount = 0;
  ConfessionBoard().ConfessionListCount = 0;
}

void ConfessionMenuClick(TVor_Form& w, int row) {
  w.Close();
  const TConfessionBoard& b = ConfessionBoard();
  switch (row) {
    case 1: {
      BoardSend({0x31, 0xAA, 0x01});
      if (b.ConfessionCount == 0) return BoardNotice("目前没有任何告白");
      BoardListFrame(w, 170, "告白排行榜");
      w.OnHover = ConfessionRow<ShowConfessionDetails>(w);
      for (int i = 0; i < b.ConfessionCount && i < static_cast<int>(TConfessionBoard::kRecords); ++i) {
        const TConfessionRecord& r = b.Records[static_cast<size_t>(i)];
        w.AddLine(ConfessionLine(r.Confessor, r.Target, r.Popularity));
      }
      return OpenBoardList(w);
    }
    case 2:
      return Publish();
    case 3: {
      BoardSend({0x31, 0xAA, 0x03});
      if (b.ConfessionListCount == 0) return BoardNotice("目前没有任何告白");
      BoardListFrame(w, 230, "告白名单");
      w.OnChoose = ConfessionRow<CheerClick>(w);
      for (int i = 0; i < b.ConfessionListCount && i < static_cast<int>(TConfessionBoard::kEntries); ++i) {
        const TConfessionListEntry& e = b.Entries[static_cast<size_t>(i)];
        w.AddLine(ConfessionLine(e.Confessor, e.Target, e.Cheers));
      }
      return OpenBoardList(w);
    }
    case 4:
      if (qe_VorOKCancelForm) qe_VorOKCancelForm->AskTimed(0, "确定要删除告白？ 需要手续费1万两。", DeleteConfessionAnswer, 0);
      return;
    default:
      return;
  }
}

void CheerClick(TVor_Form& w, int row) {
  const int entry = row - 1;
  const TConfessionBoard& b = ConfessionBoard();
  if (entry < 0 || entry > 999 || entry >= static_cast<int>(b.Entries.size())) return;
  const TConfessionListEntry& e = b.Entries[static_cast<size_t>(entry)];
  if (e.Id == 0 || e.Confessor.empty()) return;
  if (qe_VorOKCancelForm)
    qe_VorOKCancelForm->AskTimed(e.Id, "确定要为" + e.Confessor + "加油？" + "需要手续费1万两", CheerAnswer, 0);
  w.Close();
}

void ShowConfessionDetails(TVor_Form&, int line) {
  if (!qe_ValentNotePop) {
    qe_ValentNotePop = new TValentNotePop();
    qe_ValentNotePop->CreateParts();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_ValentNotePop);
  }
  TValentNotePop& p = *qe_ValentNotePop;
  if (line < 0 || line > 99) {
    p.SetVisible(false);
    return;
  }
  p.Lines.clear();
  p.PlaceThumb();
  const TConfessionBoard& b = ConfessionBoard();
  if (line >= static_cast<int>(b.Records.size())) return;
  const TConfessionRecord& r = b.Records[static_cast<size_t>(line)];
  if (r.Id == 0) return;
  p.Lines.emplace_back();
  p.Lines.push_back("告白者：" + r.Confessor);
  p.Lines.push_back("对象 ： " + r.Target);
  p.Lines.push_back("标题：" + r.Title);
  for (std::string& s : CutConfessionText("内容：" + r.Content)) p.Lines.push_back(std::move(s));
  p.Lines.emplace_back();
  if (!r.Reply.empty()) {
    p.Lines.push_back(r.Target + " 的回覆：");
    for (std::string& s : CutConfessionText(r.Reply)) p.Lines.push_back(std::move(s));
  }
  p.SetItemCount(static_cast<int>(p.Lines.size()));
  p.ShowAt(460, 150);
  p.SetVisible(true);
}

TValentNotePop::TValentNotePop() {
  SetBounds(0, 0, 254, 300);
  Picture = UiPictures().IndexOfPicture("add007");
}

void TValentNotePop::CreateParts() {
  TVor_PopForm::CreateParts();
  UseSlimScrollParts();
  Selected = -1;
}

void TValentNotePop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, false);
  if (TrackPicture >= 0) {
    UiDrawPicturePart(TrackPicture, Left + Width - 16, Top + 100, {0, 0, 15, Height - 49}, false);
    UiDrawPicturePart(TrackPicture, Left + Width - 16, Top + 15, {0, 0, 15, 190}, false);
  }
  for (int i = 0; i < VisibleLines; ++i) {
    const size_t at = static_cast<size_t>(TopLine + i);
    if (at >= Lines.size()) break;
    UiText().DrawText(UiBackSurface(), 0, Left + 20, Top + 10 + 20 * i, true, Lines[at], 15, Width - 20, 0, 0x001F, 0);
  }
  if (MouseInside(manager)) manager.SetHover(this);
  Tqe_Form::Update(manager);
}

void FreeConfessionWindows() {
  if (!qe_ValentNotePop) return;
  TValentNotePop* p = qe_ValentNotePop;
  qe_ValentNotePop = nullptr;
  if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(p);
  delete p;
}
