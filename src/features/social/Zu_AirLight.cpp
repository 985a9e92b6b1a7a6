#include "features/social/Zu_AirLight.h"

#include <array>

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

Tzu_AirLightForm* qe_AirLightForm = nullptr;

namespace {

std::string LanternTrimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string LanternEdition(const char* name) { return std::string(name) + (IsSimplifiedMode(false) ? "s" : ""); }

}  // namespace

const char* Tzu_AirLightForm::Theme(int i) {
  static const char* const kThemeTexts[kThemes] = {
      "恭喜", "祝福", "爱情", "友情", "克薄", "新年快乐", "恭贺新禧", "红包多多", "恭喜发财",
      "年年有余", "世界和平", "国泰民安", "永保安康", "开拓未来", "事事如意", "爱情顺利", "早生贵子", "永远幸福",
      "永浴爱河", "天下无敌", "Qarvel制霸", "笑傲天下", "学业第一", "考试顺利", "追分成功", "金榜题名"};
  return i >= 0 && i < kThemes ? kThemeTexts[i] : "";
}

const char* Tzu_AirLightForm::Wish(int i) {
  // The first three are the classic wishes; the rest are this program's own texts.
  static const std::array<std::string, kWishes> kWishTexts = [] {
    std::array<std::string, kWishes> t;
    t[0] = "希望新的一年所有快乐幸福的事都围绕在你身旁";
    t[1] = "祝你心想事成，事事顺利";
    t[2] = "新年快乐,红包拿来!";
    for (int k = 3; k < kWishes; ++k) t[static_cast<size_t>(k)] = "愿望第" + std::to_string(k + 1) + "则：愿你平安喜乐，万事顺心。";
    return t;
  }();
  return i >= 0 && i < kWishes ? kWishTexts[static_cast<size_t>(i)].c_str() : "";
}

Tzu_AirLightForm::Tzu_AirLightForm() {
  SetBounds(80, 100, 400, 300);
  Picture = UiPictures().IndexOfPicture(LanternEdition("tnd001"));
  CloseButton = PlacePictured(new Tqe_Button(this), 600, 25, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  ByNameButton = PlacePictured(new Tqe_Button(this), 358, 215, 90, 25, LanternEdition("lvr003"));
  ByNameButton->OnClick = [this] { SendByName(); };
  ByClickButton = PlacePictured(new Tqe_Button(this), 184, 215, 90, 25, LanternEdition("lvr002"));
  ByClickButton->OnClick = [this] { SendByClick(); };
  ByNameButton->CaptionColor = ByClickButton->CaptionColor = 0xFFE0;
  ThemeButton = PlacePictured(new Tqe_Button(this), 210, 70, 16, 18, "tnd004");
  ThemeButton->OnClick = [this] { ToggleThemes(); };
  WishButton = PlacePictured(new Tqe_Button(this), 599, 94, 16, 18, "tnd004");
  WishButton->OnClick = [this] { ToggleWishes(); };
  // Two scroll buttons and a thumb beside the wish memo, drawn without any action.
  PlacePictured(new Tqe_Button(this), 601, 124, 13, 12, "tnd002");
  PlacePictured(new Tqe_Button(this), 601, 195, 13, 12, "tnd003");
  PlaceVerticalThumb(this, 603, 134, 185);
  ThemeEditor = new Tqe_Editor(this);
  ThemeEditor->SetBounds(237, 66, 100, 26);
  ThemeEditor->SetMaxLength(8);
  ThemeEditor->SetFontColor(0xFFE0);
  ThemeEditor->CaretPicture = UiPictures().IndexOfPicture("crt007");
  WishMemo = new Tzu_AirLightMemo(this);
  WishMemo->SetBounds(31, 119, 570, 80);
  ThemeLabel = new Tqe_Label(this);
  ThemeLabel->SetBounds(127, 71, 100, 16);
  ThemeLabel->SetFontColor(0x07E0);
  WishLabel = new Tqe_Label(this);
  WishLabel->SetBounds(127, 95, 460, 16);
  WishLabel->SetFontColor(0x07E0);
  Reset();
  SetVisible(true);
}

Tzu_AirLightForm::~Tzu_AirLightForm() {
  for (Tzu_AirLightList* list : {Themes, Wishes}) {
    if (!list) continue;
    if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(list);
    delete list;
  }
  if (qe_AirLightForm == this) qe_AirLightForm = nullptr;
}

void Tzu_AirLightForm::Reset() {
  ThemeLabel->SetCaption(kThemeCaption);
  WishLabel->SetCaption(kWishCaption);
  ThemeEditor->Clear();
  WishMemo->Clear();
  ItemCode = 0;
}

void Tzu_AirLightForm::Open(int mode) {
  ByClickButton->Left = mode == 1 ? 264 : 184;
  ByNameButton->SetVisible(mode != 1);
  ShowSocialModal(*this, ThemeEditor);
}

void Tzu_AirLightForm::HideLists() {
  ThemeListOpen = WishListOpen = false;
  if (Themes) Themes->Hide();
  if (Wishes) Wishes->Hide();
}

void Tzu_AirLightForm::ToggleThemes() {
  ThemeListOpen = !ThemeListOpen;
  if (!ThemeListOpen) {
    if (Themes) Themes->Hide();
    return;
  }
  if (!Themes) {
    Themes = new Tzu_AirLightList("tnd005");
    for (int i = 0; i < kThemes; ++i) Themes->Entries.push_back(Theme(i));
    Themes->OnPick = [this](int entry) { PickTheme(entry); };
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(Themes);
  }
  Themes->SetLeft(Left + 123);
  Themes->SetTop(Top + 87);
  Themes->Open(0);
}

void Tzu_AirLightForm::ToggleWishes() {
  WishListOpen = !WishListOpen;
  if (!WishListOpen) {
    if (Wishes) Wishes->Hide();
    return;
  }
  if (!Wishes) {
    Wishes = new Tzu_AirLightList("tnd006");
    for (int i = 0; i < kWishes; ++i) {
      const std::string w = Wish(i);
      Wishes->Entries.push_back(CutGbkText(w, kWishShown));
    }
    Wishes->OnPick = [this](int entry) { PickWish(entry); };
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(Wishes);
  }
  Wishes->SetLeft(Left + 123);
  Wishes->SetTop(Top + 112);
  Wishes->Open(1);
}

void Tzu_AirLightForm::PickTheme(int theme) {
  if (theme < 0 || theme >= kThemes) return;
  const std::string text = Theme(theme);  // the tables are kept in this program's own encoding
  ThemeLabel->SetCaption(text);
  ThemeEditor->SetText(text);
  ThemeListOpen = false;
  if (Themes) Themes->Hide();
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(ThemeEditor);
}

void Tzu_AirLightForm::PickWish(int wish) {
  if (wish < 0 || wish >= kWishes) return;
  const std::string text = Wish(wish);
  WishLabel->SetCaption(CutGbkText(text, kWishShown));
  WishMemo->Clear();
  WishMemo->SetText(text + " ");
  WishListOpen = false;
  if (Wishes) Wishes->Hide();
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(WishMemo);
}

std::string Tzu_AirLightForm::WishText() const {
  std::string wish;
  for (std::string line : WishMemo->Lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    wish += LanternTrimmed(line) + " ";
  }
  return LanternTrimmed(wish);
}

void Tzu_AirLightForm::Give(int32_t receiverId, const std::string& receiverName) {
  const std::string wish = WishText();
  if (qe_MsgSender) {
    qe_MsgSender->SendKind9801(static_cast<uint32_t>(receiverId), ItemCode, ThemeEditor->RawText);
    qe_MsgSender->SendChannelChat(13, plat::ByteWriter().I32(receiverId).Str() + wish);
  }
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  const std::string ownName = own ? own->GetName() : qe_Role ? qe_Role->Name : std::string();
  if (!wish.empty()) GameChatLine("<愿>" + ownName + ": " + receiverName + "," + wish, 14, false, -1);
  else if (own && receiverId == own->Id) GameChatLine("<愿>你默然不语地送了一个天灯给自己", 14, false, -1);
  else GameChatLine("<愿>你默然不语地送了一个天灯给" + receiverName, 14, false, -1);
}

void Tzu_AirLightForm::SendByClick() {
  Way = 1;
  HideLists();
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->QueueHide(this);
  }
  if (!qe_Cursor) return;
  qe_Cursor->SetKind(7);
  qe_Cursor->SetClickCallback([](int, int) {
    Tzu_AirLightForm* f = qe_AirLightForm;
    if (!f || f->Way != 1) return;
    const Tqe_CommandForm::TPickTarget t = Tqe_CommandForm::Hovered();
    const auto* man = static_cast<const Tqe_Man*>(t.object);
    if (t.kind != Tqe_CommandForm::TPickTarget::Man || t.id <= 0 || !man) {
      GameNotice("赠送天灯请点选玩家", 0);
      return;
    }
    f->Give(t.id, man->GetName());
    if (qe_Cursor) qe_Cursor->Cancel();
  });
}

void Tzu_AirLightForm::SendByName() {
  Way = 2;
  HideLists();
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->QueueHide(this);
  }
  Tzu_TextInputForm* input = NameInputForm();
  if (!input) return;
  input->AskText("请输入接收天灯的玩家姓名(可点选下拉按钮使用玩家名单)", 0, [](bool ok, const std::string& name) {
    Tzu_AirLightForm* f = qe_AirLightForm;
    if (!f || f->Way != 2 || !ok) return;
    const Tqe_Player* p =
        qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfName(LanternTrimmed(name))) : nullptr;
    if (!p || p->id == 0) {
      GameNotice("无此玩家或玩家未上线，所以无法送天灯", 0);
      return;
    }
    f->Give(p->id, name);
  });
}

void Tzu_AirLightForm::Close() {
  HideLists();
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->SetWindowVisible(this, false);
  } else {
    SetVisible(false);
  }
}

void Tzu_AirLightForm::MouseDown(uint8_t, int, int) { ThemeListOpen = WishListOpen = false; }

void Tzu_AirLightForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  if (IsSimplifiedMode(false)) {
    UiDrawPicture(UiPictures().IndexOfPicture("tnd001s1"), Left + 239, Top + 27, true);
    UiDrawPicture(UiPictures().IndexOfPicture("tnd001s2"), Left + 27, Top + 65, true);
  }
}

void Tzu_AirLightForm::Update(Tqe_MenuHandler& manager) {
  int x = 0, y = 0;
  UpdateTrackingMouse(manager, x, y);
}

void OpenAirLight(uint16_t itemCode) {
  if (!qe_AirLightForm) {
    qe_AirLightForm = new Tzu_AirLightForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_AirLightForm);
  }
  qe_AirLightForm->Reset();
  qe_AirLightForm->ItemCode = itemCode;
  qe_AirLightForm->Open(0);
}
