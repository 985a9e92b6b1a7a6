#include "features/org/qe_orgfeature.h"

#include "core/qe_dispatch.h"
#include "ui/qe_dialogs.h"
#include "features/org/qe_orgwindows.h"
#include "features/org/qe_sectrulehelp.h"
#include "features/org/qe_sectwindow.h"
#include "features/social/Zu_TextInput.h"
#include "role/qe_org.h"
#include "ui/qe_menu.h"
#include "ui/qe_windowregistry.h"

namespace {

void OpenRankEditor(int mode, std::function<void(bool, const std::string&)> handler) {
  OpenOrgRankEditor(mode, std::move(handler));
}

}  // namespace

void RegisterOrgFeature() {
  for (uint8_t kind : {78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 91, 92})
    RegisterMessageHandler(kind, [](Tqe_Session&, uint8_t k, const std::string& body) { HandleOrgMessage(k, body); });
  ChainSubcodeHandler(90, "org recall votes", HandleOrgRecallNotice);
  RegisterMessageHandler(173, [](Tqe_Session&, uint8_t, const std::string& body) { HandleOrgRelations(body); });
  RegisterMessageHandler(124, [](Tqe_Session&, uint8_t, const std::string& body) { HandleSectLeft(body); });
  ChainSubcodeHandler(191, "sect family", HandleSectFamily);
  RegisterWindow(TCommandWindow::OrgRule, [](int, const std::function<void()>&) {}, [] { return qe_OrgRuleForm != nullptr; });
  RegisterWindow(TCommandWindow::OrgManOnLine, [](int, const std::function<void()>&) {},
                 [] { return qe_OrgManOnLine != nullptr; });
  RegisterWindow(TCommandWindow::ViewOrgRank, [](int, const std::function<void()>&) {},
                 [] { return qe_ViewOrgRankForm != nullptr; });
  RegisterWindow(TCommandWindow::OrgRankEditor,
                 [](int mode, const std::function<void()>&) {
                   if (!qe_OrgManager) return;
                   Tqe_OrgManager* orgs = qe_OrgManager;
                   OpenRankEditor(mode, [orgs, mode](bool ok, const std::string& t) {
                     if (qe_OrgManager != orgs) return;
                     if (mode == 1) orgs->GiveTitle(ok, t);
                     else orgs->ChangeRank(ok, t);
                   });
                 },
                 nullptr);
  RegisterWindow(TCommandWindow::ExpelGang, [](int, const std::function<void()>&) { OpenExpelGang(); },
                 [] { return qe_ExpelGang != nullptr; });
  RegisterWindow(TCommandWindow::OrgMerge, [](int, const std::function<void()>&) {
    if (Tzu_TextInputForm* input = NameInputForm())
      input->AskText("请输入欲合并组织的名称(可点选下拉按钮看组织清单)", 2, OnMergeNameEntered);
  });
  RegisterWindow(TCommandWindow::SectRulesHelp,
                 [](int kind, const std::function<void()>&) { OpenSectRulesHelp(static_cast<uint8_t>(kind)); },
                 [] { return qe_Simulate != nullptr; });
  RegisterWindow(TCommandWindow::SectWindow, [](int, const std::function<void()>&) { OpenSectWindow(); },
                 [] { return qe_MyFactionForm != nullptr; });
}

void InstallOrgHooks(bool on) { Tqe_OrgManager::OpenRankEditorHook = on ? OpenRankEditor : nullptr; }

void FreeOrgWindows() {
  FreeOrgFormWindows();
  FreeSectWindows();
  ResetOrgState();
}
