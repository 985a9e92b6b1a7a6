#include "features/social/Zu_GiveFlower.h"

#include <algorithm>

#include "core/qe_notice.h"
#include "features/social/Zu_TextInput.h"
#include "features/social/qe_socialform.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

Tzu_GiveFlowerForm* qe_GiveFlowerForm = nullptr;

namespace {

std::string FlowerTrimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string OwnFigureName() {
  if (qe_Mans && qe_Mans->MyRole) return qe_Mans->MyRole->GetName();
  return qe_Role ? qe_Role->Name : std::string();
}

constexpr int kMemoThumbMin = 100, kMemoThumbMax = 152, kMemoRows = 4;

std::string FlowerEdition(const char* name) { return std::string(name) + (IsSimplifiedMode(false) ? "s" : ""); }

}  // namespace

const char* Tzu_GiveFlowerForm::Phrase(int i) {
  // The first three are the classic notes; the rest are this program's own texts.
  static const std::array<std::string, kPhrases> kPhraseTexts = [] {
    std::array<std::string, kPhrases> t;
    t[0] = "不管你在天涯海角，我的心都在想著你!";
    t[1] = "我决定...爱你一万年～";
    t[2] = "1392010（一生只爱你一人）";
    for (int k = 3; k < kPhrases; ++k) t[static_cast<size_t>(k)] = "情话第" + std::to_string(k + 1) + "句：愿与你共度每一个晨昏。";
    return t;
  }();
  return i >= 0 && i < kPhrases ? kPhraseTexts[static_cast<size_t>(i)].c_str() : "";
}

Tzu_GiveFlowerForm::Tzu_GiveFlowerForm() {
  SetBounds(100, 160, 613, 237);
  Picture = UiPictures().IndexOfPicture(FlowerEdition("lvr001"));
  CloseButton = new Tqe_Button(this);
  CloseButton->SetBounds(576, 21, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->OnClick = [this] { Close(); };
  Hint = new Tqe_Label(this);
  Hint->SetBounds(122, 63, 440, 16);
  Hint->SetFontColor(0xF800);
  Hint->SetCaption(kHint);
  PhraseButton = new Tqe_Button(this);
  PhraseButton->SetBounds(569, 60, 16, 20);
  PhraseButton->Picture = UiPictures().IndexOfPicture("lvr006");
  PhraseButton->OnClick = [this] { TogglePhraseList(); };
  Memo = new TDorn_Memo(this);
  Memo->SetBounds(30, 90, 540, 100);
  MemoUpButton = PlacePictured(new Tqe_Button(this), 573, 90, 13, 13, "lvr004");
  MemoUpButton->OnClick = [this] { ScrollMemo(-1); };
  MemoDownButton = PlacePictured(new Tqe_Button(this), 573, 162, 13, 13, "lvr005");
  MemoDownButton->OnClick = [this] { ScrollMemo(1); };
  MemoThumb = PlaceVerticalThumb(this, 574, kMemoThumbMin, kMemoThumbMax, [this] { MemoThumbMoved(); },
                                 [this] { PlaceMemoThumb(); });
  ByClickButton = new Tqe_Button(this);
  ByClickButton->SetBounds(184, 184, 90, 25);
  ByClickButton->Picture = UiPictures().IndexOfPicture(FlowerEdition("lvr002"));
  ByClickButton->OnClick = [this] { SendByClick(); };
  ByNameButton = new Tqe_Button(this);
  ByNameButton->SetBounds(358, 184, 90, 25);
  ByNameButton->Picture = UiPictures().IndexOfPicture(FlowerEdition("lvr003"));
  ByNameButton->OnClick = [this] { SendByName(); };
  SetVisible(false);
}

void Tzu_GiveFlowerForm::ScrollMemo(int delta) {
  const int over = Memo->LineCount - kMemoRows;
  if (delta < 0 && Memo->TopLine > 0) {
    --Memo->TopLine;
    ++Memo->CaretRow;
  } else if (delta > 0 && Memo->TopLine < over) {
    ++Memo->TopLine;
    --Memo->CaretRow;
  }
  PlaceMemoThumb();
}

void Tzu_GiveFlowerForm::PlaceMemoThumb() {
  const int over = Memo->LineCount - kMemoRows;
  MemoThumb->Top = over > 0 ? kMemoThumbMin + (kMemoThumbMax - kMemoThumbMin) * std::min(Memo->TopLine, over) / over
                            : kMemoThumbMin;
}

void Tzu_GiveFlowerForm::MemoThumbMoved() {
  const int over = Memo->LineCount - kMemoRows;
  if (over <= 0) return;
  const int first = std::clamp((MemoThumb->Top - kMemoThumbMin) * over / (kMemoThumbMax - kMemoThumbMin), 0, over);
  Memo->CaretRow += Memo->TopLine - first;
  Memo->TopLine = first;
}

Tzu_GiveFlowerForm::~Tzu_GiveFlowerForm() {
  if (Phrases) {
    if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(Phrases);
    delete Phrases;
  }
  if (qe_GiveFlowerForm == this) qe_GiveFlowerForm = nullptr;
}

void Tzu_GiveFlowerForm::Reset() {
  Hint->SetCaption(kHint);
  Memo->Clear();
  PlaceMemoThumb();
  if (qe_MenuHandler) {
    qe_MenuHandler->QueueShow(this);
    qe_MenuHandler->SetFocus(Memo);
  } else {
    SetVisible(true);
  }
}

std::string Tzu_GiveFlowerForm::NoteText() const {
  std::string note;
  for (std::string line : Memo->Lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // the memo's line end
    note += FlowerTrimmed(line) + " ";
  }
  return note;
}

void Tzu_GiveFlowerForm::TogglePhraseList() {
  PhraseListOpen = !PhraseListOpen;
  if (!PhraseListOpen) {
    if (Phrases) Phrases->Hide();
    return;
  }
  if (!Phrases) {
    Phrases = new Tzu_AirLightList("lvr007");
    Phrases->SetLeft(218);
    Phrases->SetTop(241);
    for (int i = 0; i < kPhrases; ++i) {
      const std::string p = Phrase(i);
      Phrases->Entries.push_back(p.substr(0, std::min(p.size(), kPhraseShown)));
    }
    Phrases->OnPick = [this](int entry) { PickPhrase(entry); };
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(Phrases);
  }
  Phrases->Open(0);
}

void Tzu_GiveFlowerForm::PickPhrase(int phrase) {
  if (phrase < 0 || phrase >= kPhrases) return;
  const std::string text = Phrase(phrase);
  PhraseListOpen = false;
  Hint->SetCaption(text.substr(0, std::min(text.size(), kPhraseShown)));
  Memo->Clear();
  Memo->SetText(text + " ");
  PlaceMemoThumb();
  if (Phrases) Phrases->Hide();
}

void Tzu_GiveFlowerForm::Give(int32_t receiverId, const std::string& receiverName, const std::string& note) {
  if (qe_MsgSender) {
    qe_MsgSender->SendKind80(ItemCode, 0, 200, static_cast<uint32_t>(receiverId));
    qe_MsgSender->SendChannelChat(11, plat::ByteWriter().I32(receiverId).Str() + note);
  }
  GameChatLine("<情>" + OwnFigureName() + ": " + FlowerTrimmed(receiverName) + "," + note, 14, false, -1);
}

void Tzu_GiveFlowerForm::SendByClick() {
  Way = 1;
  if (Phrases) Phrases->Hide();
  PhraseListOpen = false;
  if (qe_MenuHandler) qe_MenuHandler->QueueHide(this);
  if (!qe_Cursor) return;
  qe_Cursor->SetKind(7);
  qe_Cursor->SetClickCallback([](int, int) {
    Tzu_GiveFlowerForm* f = qe_GiveFlowerForm;
    if (!f || f->Way != 1) return;
    const Tqe_CommandForm::TPickTarget t = Tqe_CommandForm::Hovered();
    const auto* man = static_cast<const Tqe_Man*>(t.object);
    if (t.kind != Tqe_CommandForm::TPickTarget::Man || t.id <= 0 || !man) {
      GameNotice("欲送花请点选玩家!", 0);
      return;
    }
    f->Give(t.id, man->GetName(), f->NoteText());
    if (qe_Cursor) qe_Cursor->Cancel();
  });
}

void Tzu_GiveFlowerForm::SendByName() {
  Way = 2;
  if (Phrases) Phrases->Hide();
  PhraseListOpen = false;
  if (qe_MenuHandler) qe_MenuHandler->QueueHide(this);
  Tzu_TextInputForm* input = NameInputForm();
  if (!input) return;
  input->AskText("请输入收花的玩家姓名(可点选下拉按钮使用玩家名单)", 0, [](bool ok, const std::string& name) {
    Tzu_GiveFlowerForm* f = qe_GiveFlowerForm;
    if (!f || f->Way != 2 || !ok) return;
    const std::string note = f->NoteText();
    const Tqe_Player* p =
        qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfName(FlowerTrimmed(name))) : nullptr;
    if (!p || p->id == 0) {
      GameNotice("无此玩家或玩家未上线，所以无法送花", 0);
      return;
    }
    f->Give(p->id, name, note);
  });
}

void Tzu_GiveFlowerForm::Close() {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, false);
    qe_MenuHandler->QueueFree(this);
  } else {
    SetVisible(false);
  }
}

void Tzu_GiveFlowerForm::MouseDown(uint8_t, int, int) { PhraseListOpen = false; }

void Tzu_GiveFlowerForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  Memo->SetFocused(true);
}

void Tzu_GiveFlowerForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  // The window's showing gives the window itself the keyboard; the note takes it.
  if (manager.Focus == this) manager.SetFocus(Memo);
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenGiveFlower(uint16_t itemCode) {
  if (!qe_GiveFlowerForm) {
    qe_GiveFlowerForm = new Tzu_GiveFlowerForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_GiveFlowerForm);
  }
  qe_GiveFlowerForm->ItemCode = itemCode;
  qe_GiveFlowerForm->Reset();
}
