#include "features/charwin_more/qe_toolbox.h"

#include <array>
#include <string>

#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_vorform.h"

namespace {

enum class TToolUse { None, Aim, Act, CraftSaw, CraftNeedle };
struct TTool {
  const char* name;
  TToolUse use;
  int code;
};
struct TOccupationTools {
  TTool first, second;
};
constexpr TTool kNoTool{nullptr, TToolUse::None, 0};
constexpr std::array<TOccupationTools, 11> kTools = {{
    {{"斧头", TToolUse::Aim, 45010}, {"烧炭炉", TToolUse::None, 0}},
    {{"锯子", TToolUse::CraftSaw, 45011}, {"刨刀", TToolUse::Act, 45012}},
    {{"纺纱", TToolUse::None, 0}, {"织布", TToolUse::Act, 45009}},
    {{"针线包", TToolUse::CraftNeedle, 45006}, kNoTool},
    {{"烤炉", TToolUse::None, 0}, kNoTool},
    {{"十字搞", TToolUse::Aim, 45007}, {"采砂器", TToolUse::None, 0}},
    {{"打铁锤", TToolUse::Act, 45013}, kNoTool},
    {{"打铁锤", TToolUse::Act, 45013}, kNoTool},
    {{"锄头", TToolUse::Aim, 45014}, kNoTool},
    {{"钓竿", TToolUse::Aim, 45001}, {"渔网", TToolUse::Aim, 45002}},
    {{"锅子", TToolUse::Act, 45003}, {"蒸笼", TToolUse::Act, 45004}},
}};

void Use(const TTool& t) {
  const auto code = static_cast<uint16_t>(t.code);
  switch (t.use) {
    case TToolUse::None:
      return;
    case TToolUse::Aim:
      if (qe_Role) qe_Role->SetTargetedItemUse(code, 0, 60);
      return;
    case TToolUse::Act:
      if (qe_MsgSender) qe_MsgSender->SendShortcutUse(code, 0, 60);
      if (qe_Role) qe_Role->SetTargetedAction(code, 0, 60);
      return;
    case TToolUse::CraftSaw:
    case TToolUse::CraftNeedle:
      // The crafting chooser belongs to the life skills; it is opened for the tool, then the tool is used.
      itemuse::Window(t.use == TToolUse::CraftSaw ? "TDorn_ComChooseForm2.Open" : "TDorn_ComChooseForm1.FillKinds",
                      {t.code});
      if (qe_MsgSender) qe_MsgSender->SendShortcutUse(code, 0, 60);
      return;
  }
}

}  // namespace

void ToolOccupationChosen(TVor_Form& w, int row) {
  if (row < 1 || row > static_cast<int>(kTools.size())) return;
  const int boxRow = w.Context3;
  if (qe_Role) qe_Role->UseBagItem(3, boxRow, 0);
  if (w.IsOpen) w.Close();
  w.SetBounds(300, 200, 194, 133);
  w.PictureName = "add009";
  w.Title = "工具种类";
  w.TitleColour = 0x0841;
  w.LineColour = 31;
  w.Context3 = boxRow;
  w.Context4 = row;
  const TOccupationTools& t = kTools[static_cast<size_t>(row - 1)];
  w.AddLine(std::string("1.") + t.first.name);
  if (t.second.name) w.AddLine(std::string("2.") + t.second.name);
  w.OnChoose = {[](void* data, int r) { ToolChosen(*static_cast<TVor_Form*>(data), r); }, &w};
  w.Open(1);
  w.SetRowHeight(30);
  w.SetTextTop(56);
}

void ToolChosen(TVor_Form& w, int row) {
  const int occupation = w.Context4;
  if (occupation < 1 || occupation > static_cast<int>(kTools.size())) return;
  const TOccupationTools& t = kTools[static_cast<size_t>(occupation - 1)];
  if (row == 1) Use(t.first);
  else if (row == 2 && t.second.name) Use(t.second);
}
