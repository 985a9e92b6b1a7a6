#include "features/org/qe_sectwindow.h"

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/org/qe_orgfeature.h"
#include "features/org/qe_orgwindows.h"
#include "features/org/qe_sectfeatures.h"
#include "features/org/qe_sectnotes.h"
#include "features/org/qe_sectrulehelp.h"
#include "features/org/qe_sectrules.h"
#include "features/org/qe_sectstatus.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_factions.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

TVor_MyFactionForm* qe_MyFactionForm = nullptr;

namespace {

void SectwindowNotice(const std::string& text) { GameNotice(text, 0); }
void SectwindowSend(const std::string& m) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(m);
}
void SendA1(uint8_t sub, const std::string& body = {}) { SectwindowSend(std::string{'\xA1', static_cast<char>(sub)} + body); }
std::string Le32(int32_t v) {
  plat::ByteWriter w;
  w.I32(v);
  return w.Take();
}

void SectwindowDraw(int x, int y, const std::string& text, uint16_t colour, uint16_t back = 0, int fontType = 0) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, fontType, x, y, back == 0, text, 20, 144, back, colour, 0);
}

const char* const kLeader[13] = {"开山立派", "门派规范", "清理门户", "掌门让位", "权责分配", "门派点数", "门派成员",
                                 "寄警告函", "取消警告", "门派记事", "门人师承", "开除见习", "确定并派"};
const char* const kSenior[4] = {"位阶封号", "门派发信", "门派特赦", "物品管理"};
const char* const kMember[11] = {"门派状况", "门派规范", "门派捐款", "门派物品", "掌门罢免", "掌门推举",
                                 "门派记事", "查推举票", "正式入派", "警告名单", "并派投票"};

int32_t SectwindowOwnId() { return qe_Role ? qe_Role->ownId : 0; }
int16_t SectwindowOwnSect() { return qe_Role ? static_cast<int16_t>(qe_Role->GetSectId()) : 0; }
const Tqe_Player* SectwindowPlayerNamed(const std::string& name) {
  return qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfName(name)) : nullptr;
}
bool IsLeader() { return qe_FactionManager && qe_FactionManager->HasLeader(SectwindowOwnSect(), SectwindowOwnId()); }
bool HoldsDuty(int d) {
  if (!qe_FactionManager) return false;
  const Tqe_Faction* f = qe_FactionManager->Get(qe_FactionManager->IndexOfId(SectwindowOwnSect()));
  if (!f || d < 1 || d > 4) return false;
  return f->posts[static_cast<size_t>(2 * d - 2)] == SectwindowOwnId() || f->posts[static_cast<size_t>(2 * d - 1)] == SectwindowOwnId();
}
bool OnJailMap() {
  const int map = CommandWorld().OwnMap();
  return IsJailMapId(map);
}

// The sect's leader is present (306, 308): the sect unknown gives nullopt-like -1.
int LeaderPresent() {
  if (!qe_FactionManager) return -1;
  const Tqe_Faction* f = qe_FactionManager->Get(qe_FactionManager->IndexOfId(SectwindowOwnSect()));
  if (!f) return -1;
  return f->leader != 0 ? 1 : 0;
}

void AskName(const std::string& prompt, std::function<void(bool, const std::string&)> handler) {
  if (qe_TextInputForm) qe_TextInputForm->AskText(prompt, std::move(handler));
}

}  // namespace

std::string SectDutyCaption(int duty) { return duty >= 1 && duty <= 4 ? kSenior[duty - 1] : std::string(); }

std::string SectConditionLabel(int row) {
  static const char* const kRows[5] = {"PK 值", "同门相残", "不准吃荤", "杀气", "善恶值"};
  return row >= 1 && row <= 5 ? kRows[row - 1] : std::string();
}

int TVor_MyFactionForm::ButtonCount(int tab) { return tab == 1 ? 13 : tab == 2 ? 4 : tab == 3 ? 11 : 0; }

std::string TVor_MyFactionForm::Caption(int code) {
  const int tab = code / 100, i = code % 100 - 1;
  if (i < 0 || i >= ButtonCount(tab)) return {};
  return tab == 1 ? kLeader[i] : tab == 2 ? kSenior[i] : kMember[i];
}

TVor_MyFactionForm::TVor_MyFactionForm() {
  SetBounds(275, 65, 300, 400);
  Picture = UiPictures().IndexOfPicture("ash004");
  PictureButtons = UiPictures().IndexOfPicture("myteam06");
  PictureTabs = UiPictures().IndexOfPicture("Life01");
  PlacePictured(new Tqe_Button(this), 270, 10, 16, 16, "cls002")->OnClick = [this] { CloseWindow(); };
  Visible = 0;
  Enabled = 1;
}

void TVor_MyFactionForm::Open() {
  Tab = OrgState().SectTab >= 1 && OrgState().SectTab <= 3 ? OrgState().SectTab : 1;
  ShowOrgWindowModal(this);
}

void TVor_MyFactionForm::CloseWindow() {
  OrgState().SectTab = Tab;
  OrgState().SectMergeMode = false;
  if (qe_MyFactionForm == this) qe_MyFactionForm = nullptr;
  DropWindowLater(this);
}

int TVor_MyFactionForm::HitCommand(int x, int y) const {
  for (int i = 0; i < ButtonCount(Tab); ++i) {
    const int c = i % 2, row = kButtonRows[i];
    if (x >= Left + 58 + 111 * c && x < Left + 122 + 111 * c && y >= Top + row && y < Top + row + 16) return Tab * 100 + i + 1;
  }
  return 0;
}

std::string SectCommandRefusal(int code, bool onJailMap) {
  if (onJailMap && code != 104) return "在狱中无法执行指令";
  if (onJailMap && !IsLeader()) return "在狱中无法执行指令";
  if (code != 101 && SectwindowOwnSect() < 99) return "你不是任何自创门派的弟子";
  if (code >= 102 && code <= 113 && !IsLeader()) return "你不是掌门人";
  if (code >= 201 && code <= 204 && !IsLeader() && !HoldsDuty(code - 200)) return "无权使用此指令";
  if ((code == 305 || code == 306 || code == 308) && OrgState().IsApprentice == 1) return "见习生无法使用此指令";
  return {};
}

std::string FoundingRefusal() {
  const Tqe_Role* r = qe_Role;
  if (!r) return "你已经有门派或师承了！";
  if (OrgState().HasFounded != 0) return "你已经开创过门派了喔";
  if (r->GetSectId() != 0) return "你已经有门派或师承了！";
  if (r->fame < 3000) return "名声不足";
  if (r->combatExperience < 8000000u) return "实战经验不足";
  if (r->money < 5000000) return "门派设立金需500万";
  if (OrgState().DiscipleSupport < 150) return "徒弟支持度不足";
  return {};
}

void TVor_MyFactionForm::RunCommand(int code) {
  if (const std::string refusal = SectCommandRefusal(code, OnJailMap()); !refusal.empty()) return SectwindowNotice(refusal);
  auto closeThen = [this](uint8_t sub) {
    CloseWindow();
    SendA1(sub);
  };
  auto pending = [this](int action, uint8_t sub) {
    CloseWindow();
    OrgState().PendingSectAction = action;
    SendA1(sub);
  };
  switch (code) {
    case 101: {
      if (const std::string r = FoundingRefusal(); !r.empty()) return SectwindowNotice(r);
      CloseWindow();
      SendA1(31);
      if (qe_VorOKCancelForm)
        qe_VorOKCancelForm->AskTimed(0, "系统已经通知你的徒弟群们，请耐心等候它们的同意权", [](bool, int) { SendA1(33); }, 60);
      return;
    }
    case 102:
    case 302: return closeThen(8);
    case 103: return closeThen(37);
    case 104: return pending(4, 36);
    case 105:
    case 301: return SendA1(9);
    case 106: return closeThen(22);
    case 107: return closeThen(10);
    case 108: return pending(1, 36);
    case 109: return pending(2, 36);
    case 110:
    case 307: return closeThen(24);
    case 111:
    case 112:
      CloseWindow();
      OrgState().PendingSectAction = code;
      // The member list (185/46) the server answers with is read by the command bar's pending request.
      if (qe_CommandForm) qe_CommandForm->PendingRequest = code;
      return SectwindowSend(std::string("\x99\x29", 2));
    case 113:
      MergeFlag = true;
      OrgState().SectMergeMode = true;
      return SendA1(9);
    case 201: return pending(3, 36);
    case 202:
      CloseWindow();
      if (qe_OKCancelForm)
        qe_OKCancelForm->Ask(0, "寄信给全门派人员，每人每封信需花费门派的钱一百两，确定要寄给全门派人员吗？", [](bool ok, int) {
          if (ok) cmdlink::SetMailAllMode();
        });
      return;
    case 203: return closeThen(23);
    case 204:
    case 304: return CloseWindow();  // the sect item menu is the shared list window's
    case 303:
      SetVisible(false);
      if (qe_TextInputForm)
        qe_TextInputForm->AskNumber("请输入要捐钱的数目", 0, [](bool ok, int amount) {
          if (ok && amount > 0) {
            if (qe_Role && static_cast<uint32_t>(amount) <= qe_Role->money) SendA1(16, Le32(amount));
            else SectwindowNotice("金钱不足");
          }
          if (qe_MyFactionForm) qe_MyFactionForm->CloseWindow();
        });
      return;
    case 305: return closeThen(21);
    case 306:
    case 308: {
      const int present = LeaderPresent();
      if (present < 0) return;
      if (present == 1) {
        SectwindowNotice("掌门尚在，勿轻举妄动");
        return CloseWindow();
      }
      if (code == 308) return closeThen(28);
      SetVisible(false);
      return AskName("请输入门派弟子的姓名", [](bool ok, const std::string& name) {
        if (ok && !name.empty()) {
          const Tqe_Player* p = SectwindowPlayerNamed(name);
          if (!p) SectwindowNotice("此人不在线上");
          else if (p->sectId != static_cast<uint16_t>(SectwindowOwnSect())) SectwindowNotice("此人非本门派");
          else SendA1(27, Le32(p->id));
        }
        if (qe_MyFactionForm) qe_MyFactionForm->CloseWindow();
      });
    }
    case 309:
      if (OrgState().IsApprentice == 0) return SectwindowNotice("你已经是正式门派人员了");
      SetVisible(false);
      if (qe_OKCancelForm)
        qe_OKCancelForm->Ask(0, "正式入门派乃大事一件，请考虑清楚，你确定现在要正式入门派吗？", [](bool ok, int) {
          if (ok) SendA1(29);
          if (qe_MyFactionForm) qe_MyFactionForm->CloseWindow();
        });
      return;
    case 310: return closeThen(34);
    case 311:
      if (OrgState().SectMergerState == 0) return SectwindowNotice("无并派状态 无法投票");
      if (qe_OKCancelForm)
        qe_OKCancelForm->Ask(0, "确定要并派吗?", [](bool ok, int) {
          SectwindowSend(std::string{'\x9E', '\x3C', static_cast<char>(ok ? 1 : 2)});
          if (qe_MyFactionForm) qe_MyFactionForm->CloseWindow();
        });
      return;
    default: return;
  }
}

void TVor_MyFactionForm::MouseDown(uint8_t, int x, int y) {
  static constexpr int kTabs[3][2] = {{45, 77}, {115, 163}, {192, 256}};
  for (int t = 0; t < 3; ++t)
    if (x >= Left + kTabs[t][0] && x < Left + kTabs[t][1] && y >= Top + 65 && y < Top + 81) {
      Tab = t + 1;
      return;
    }
  OrgState().SectTab = Tab;
  if (const int code = HitCommand(x, y); code != 0) RunCommand(code);
}

void TVor_MyFactionForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  SectwindowDraw(Left + 118, Top + 24, "门派", 0xF800, 0, 1);
  UiDrawPicturePart(PictureTabs, Left + 5, Top + 55, plat::Rect{0, 0, 265, 34}, true);
  UiDrawPicturePart(PictureTabs, Left + 270, Top + 55, plat::Rect{300, 0, 323, 34}, true);
  static const char* const kTabNames[3] = {"掌门", "师兄姊", "门派人员"};
  static constexpr int kTabX[3] = {45, 115, 192};
  for (int t = 0; t < 3; ++t) {
    const bool current = Tab == t + 1;
    SectwindowDraw(Left + kTabX[t], Top + 65, kTabNames[t], current ? 0xFFFF : 0x0841, current ? 0xF800 : 0);
  }
  for (int i = 0; i < ButtonCount(Tab); ++i) {
    const int c = i % 2, row = kButtonRows[i];
    UiDrawPicturePart(PictureButtons, Left + 46 + 111 * c, Top + row - 5, plat::Rect{0, 0, 88, 24}, true);
    SectwindowDraw(Left + 58 + 111 * c, Top + row, Caption(Tab * 100 + i + 1), 0x0841);
  }
}

void TVor_MyFactionForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  if (const int code = HitCommand(manager.MouseX, manager.MouseY); code != 0) {
    const int i = code % 100 - 1, c = i % 2, row = kButtonRows[i];
    UiDrawPicturePart(PictureButtons, Left + 46 + 111 * c, Top + row - 5, plat::Rect{89, 0, 177, 24}, true);
    SectwindowDraw(Left + 58 + 111 * c, Top + row, Caption(code), 0xFFFF, 0x0841);
  }
  UpdateChildren(manager);
}

void OpenSectWindow() {
  if (qe_MyFactionForm) return;
  qe_MyFactionForm = new TVor_MyFactionForm();
  qe_MyFactionForm->Open();
}

// ------------------------------------------------------------------------------------- founding

void AskSectName() {
  Tqe_TextInputForm* dialog = qe_TextInputForm;
  if (!dialog) return;
  dialog->Editor->SetMaxLength(8);
  dialog->AskText("请输入要创立门派的名字", [dialog](bool ok, const std::string& typed) {
    if (qe_TextInputForm == dialog) dialog->Editor->SetMaxLength(16);
    if (!ok) return;
    std::string cut;
    const std::string refusal = CheckSectName(typed, cut);
    if (refusal.empty()) return SendA1(1, cut);
    SectwindowNotice(refusal);
    if (refusal != "请输入适用名称") AskSectName();
  });
}

// ------------------------------------------------------------------------------------- window messages

void OnSectStatus(const std::string& body) {
  if (qe_MyFactionForm && qe_MyFactionForm->MergeFlag) {
    // The merger check: the status block's member count, merger votes and state.
    TMsgBody in(body);
    in.Need(104);
    in.Seek(65);
    const uint16_t members = in.U16();
    in.Seek(96);
    const uint16_t votes = in.U16();
    in.Seek(100);
    const uint16_t state = in.U16();
    OrgState().SectMergerState = state;
    if (state == 0) return SectwindowNotice("无并派状态");
    if (members > 0 && 2u * votes >= members) {
      SectwindowSend(std::string("\x9E\x3D", 2));
      SectwindowNotice("并派审核中...");
    } else {
      SectwindowNotice("同意票未达半数 无法并派");
    }
    return qe_MyFactionForm->CloseWindow();
  }
  if (body.size() >= 102) OrgState().SectMergerState = TMsgBody(body, 100).U16();
  OpenSectStatus(body);
}

void OnSectMemberNames(const std::string& body) {
  // The member names become the name dialog's suggestions (the menu family's list 107); its prompt and
  // handler follow the pending sect action, which the list then clears. A dialog already up drops the body.
  if (qe_VorTextInputForm) return;
  constexpr size_t kHead = 2, kMember = TVor_MyFactionMember::kMemberBytes;
  TMsgBody in(body);
  in.Skip(kHead);
  if (in.Remaining() % kMember != 0) WriteWarningLog("kind 191 sub-code 48: a member record cut short is left out");
  std::vector<std::string> names;
  while (in.Remaining() >= kMember) {
    names.push_back(in.ShortString(16));
    in.Skip(kMember - 17);
  }
  const int action = OrgState().PendingSectAction;
  OrgState().PendingSectAction = 0;
  auto checked = [](const std::string& name) -> const Tqe_Player* {
    const Tqe_Player* p = SectwindowPlayerNamed(name);
    if (!p) return SectwindowNotice("此人不在线上"), nullptr;
    if (p->sectId != static_cast<uint16_t>(SectwindowOwnSect())) return SectwindowNotice("此人非本门派"), nullptr;
    return p;
  };
  const auto text = [](const std::string* t) { return t ? *t : std::string(); };
  switch (action) {
    case 1:
      AskNameWithSuggestions(std::move(names), "请输入要警告门派人员的名字", [text](bool ok, const std::string* t) {
        const std::string name = text(t);
        if (!ok || name.empty()) return;
        const Tqe_Player* p = SectwindowPlayerNamed(name);
        if (p && p->sectId != static_cast<uint16_t>(SectwindowOwnSect())) return SectwindowNotice("此人非本门派");
        if (p && p->id == SectwindowOwnId()) return SectwindowNotice("掌门不能警告自己");
        if (p && qe_Role && p->id != 0 && p->id == qe_Role->playerMasterId) return SectwindowNotice("不能警告自己的师父");
        SendA1(26, CutGbkText(name, 16));
      });
      return;
    case 2:
      AskNameWithSuggestions(std::move(names), "请输入要取消警告门派人员的名字", [text](bool ok, const std::string* t) {
        const std::string name = text(t);
        if (ok && !name.empty()) SendA1(30, CutGbkText(name, 16));
      });
      return;
    case 3:
      AskNameWithSuggestions(std::move(names), "请输入门派弟子的姓名", [checked, text](bool ok, const std::string* t) {
        if (!ok) return;
        const Tqe_Player* p = checked(text(t));
        if (!p) return;
        const int32_t id = p->id;
        AskName("请输入要给门派弟子的封号", [id](bool ok2, const std::string& title) {
          if (ok2) SendA1(13, Le32(id) + CutGbkText(title, 8));
        });
      });
      return;
    case 4:
      AskNameWithSuggestions(std::move(names), "请输入继位者的名字", [checked, text](bool ok, const std::string* t) {
        if (!ok) return;
        const std::string name = text(t);
        const Tqe_Player* p = checked(name);
        if (!p || !qe_OKCancelForm) return;
        const int32_t id = p->id;
        qe_OKCancelForm->Ask(0, "确定要把掌门的位置让给" + name + "(会扣名声喔)", [id](bool yes, int) {
          if (yes) SendA1(6, Le32(id));
        });
      });
      return;
    default: WriteWarningLog("kind 191 sub-code 48: no sect action waits for the member list");
  }
}

void FreeSectWindows() {
  FreeSectStatusWindow();
  FreeSectNotesWindow();
  FreeSectFeatureWindow();
  FreeSectRulesWindow();
  FreeSectRulesHelp();
  DropGlobalWindowLater(qe_MyFactionForm);
}
