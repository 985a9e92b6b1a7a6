#include "features/contest/Tsov_SelectNpcRole.h"

#include <algorithm>
#include <vector>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/contest/qe_contestdraw.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "stage/qe_scene.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

Tsov_SelectNpcRole* qe_SelectNpcRole = nullptr;

namespace {

constexpr uint16_t kRoleFigures[36] = {10178, 10369, 10534, 10177, 10071, 10101, 10328, 10515, 10114,
                                       10330, 10366, 10021, 10390, 10533, 10102, 10009, 10086, 10532,
                                       10233, 10506, 10241, 10066, 10398, 10066, 10140, 10416, 10240,
                                       10216, 10217, 10171, 10359, 10155, 10411, 10134, 10157, 10358};
constexpr uint32_t kCountdownSeconds = 45;

struct TRoleTable {
  bool Loaded = false;
  std::array<TNpcRaceRole, 36> Roles;
  std::string Title;
  // The war maps' skill descriptions: families 1..4 with 48, 12, 100 and 44 texts (1-based).
  std::array<std::vector<std::string>, 5> SkillTexts;
};
TRoleTable& RoleTable() {
  static TRoleTable t;
  return t;
}

std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> out;
  size_t at = 0;
  while (true) {
    const size_t tab = line.find('\t', at);
    out.emplace_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
    if (tab == std::string_view::npos) return out;
    at = tab + 1;
  }
}

void EnsureRoleTable() {
  TRoleTable& t = RoleTable();
  if (t.Loaded) return;
  t.Loaded = true;
  std::string text;
  if (auto path = plat::ResolveExisting(qe_ShareRoot, "dat\\NpcRaceRole.txt"); path && plat::ReadWholeFile(*path, text))
    LoadNpcRaceRoles(text);
}

void SendRole(int role) {
  if (qe_MsgSender) qe_MsgSender->SendKind9B(15, std::string(1, static_cast<char>(role)));
}

bool InRect(const plat::Rect& r, int x, int y) { return r.Contains(x, y); }

}  // namespace

void LoadNpcRaceRoles(std::string_view text) {
  TRoleTable& t = RoleTable();
  t.Loaded = true;
  t.Roles = {};
  t.Title.clear();
  static constexpr size_t kSkillTexts[5] = {0, 48, 12, 100, 44};
  for (size_t k = 0; k < 5; ++k) t.SkillTexts[k].assign(kSkillTexts[k] + 1, std::string());
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string> f = SplitTabs(line);
    if (f.size() >= 2 && f[0] == "title") {
      t.Title = f[1].substr(0, 64);
    } else if (f.size() >= 4 && f[0] == "skill") {
      // skill<TAB>family<TAB>n<TAB>text
      const auto number = [](const std::string& v) {
        int n = 0;
        for (char c : v) n = c >= '0' && c <= '9' && n < 1000 ? n * 10 + (c - '0') : 100000;
        return v.empty() ? 100000 : n;
      };
      const int family = number(f[1]), n = number(f[2]);
      if (family < 1 || family > 4 || n < 1 || static_cast<size_t>(n) >= t.SkillTexts[static_cast<size_t>(family)].size()) {
        WriteWarningLog("hero role table: a skill text outside its family's table; the line is skipped");
        continue;
      }
      t.SkillTexts[static_cast<size_t>(family)][static_cast<size_t>(n)] = f[3].substr(0, 200);
    } else if (f.size() >= 4 && f[0] == "role") {
      int n = 0;
      for (char c : f[1]) n = c >= '0' && c <= '9' && n < 100 ? n * 10 + (c - '0') : 1000;
      if (n < 1 || n > 36) {
        WriteWarningLog("hero role table: a role number outside 1..36; the line is skipped");
        continue;
      }
      t.Roles[static_cast<size_t>(n - 1)] = {f[2].substr(0, 32), f[3].substr(0, 32)};
    }
  }
}

void ForgetNpcRaceRoles() { RoleTable() = TRoleTable{}; }

std::string WarSkillText(int family, int n) {
  EnsureRoleTable();
  const auto& texts = RoleTable().SkillTexts;
  if (family < 1 || family > 4 || n < 1 || static_cast<size_t>(n) >= texts[static_cast<size_t>(family)].size()) return {};
  return texts[static_cast<size_t>(family)][static_cast<size_t>(n)];
}

const std::array<TNpcRaceRole, 36>& NpcRaceRoles() {
  EnsureRoleTable();
  return RoleTable().Roles;
}

const std::string& NpcRaceEventTitle() {
  EnsureRoleTable();
  return RoleTable().Title;
}

uint16_t NpcRaceRoleFigure(int role) { return role >= 1 && role <= 36 ? kRoleFigures[role - 1] : 0; }

// ---- the window

Tsov_SelectNpcRole::Tsov_SelectNpcRole() {
  SetBounds(100, 60, 599, 422);
  Picture = UiPictures().IndexOfPicture("merc02");
  OkButton = PlacePictured(new Tqe_Button(this), 165, 350, 56, 30, "saf001");
  LeaveButton = PlacePictured(new Tqe_Button(this), 365, 350, 56, 30, "saf002");
  OkButton->OnClick = [this] { Close(); };
  LeaveButton->OnClick = [this] { Close(); };
  CountdownStart = CurrentTimeMs;
  FrameTime = CurrentTimeMs;
  Visible = 1;
  Enabled = 1;
}

Tsov_SelectNpcRole::~Tsov_SelectNpcRole() {
  if (qe_SelectNpcRole == this) qe_SelectNpcRole = nullptr;
}

void Tsov_SelectNpcRole::Open(int mode) {
  if (mode == 1) Individual = true;
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void Tsov_SelectNpcRole::Close() {
  if (qe_SelectNpcRole != this) return;  // closed once already
  if (qe_MsgSender) qe_MsgSender->SendKind9B(19, "");
  qe_SelectNpcRole = nullptr;
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetModal(false, this);
  qe_MenuHandler->QueueFree(this);
}

plat::Rect Tsov_SelectNpcRole::RowRect(int b) const {
  const int r = 9 * (Page - 1) + b;
  const int len = r >= 1 && r <= 36 ? static_cast<int>(NpcRaceRoles()[static_cast<size_t>(r - 1)].Name.size()) : 0;
  return plat::Rect{Left + 80, Top + 80 + 25 * b, Left + 80 + 16 * len, Top + 96 + 25 * b};
}

int Tsov_SelectNpcRole::SecondsLeft() const {
  const uint32_t seconds = (CurrentTimeMs - CountdownStart) / 1000;
  return seconds >= kCountdownSeconds ? 0 : static_cast<int>(kCountdownSeconds - seconds);
}

void Tsov_SelectNpcRole::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicturePart(UiPictures().IndexOfPicture("map013"), 640, 140, plat::Rect{0, 0, 25, 25}, true);
  UiDrawPicturePart(UiPictures().IndexOfPicture("map014"), 640, 380, plat::Rect{0, 0, 25, 25}, true);
  contestdraw::Text(586, 155, std::to_string(Page) + "/4", 0xFFFF, -1, 40, 12);
}

void Tsov_SelectNpcRole::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  contestdraw::Large(Left + 240, Top + 50, NpcRaceEventTitle(), 0xFFE0, 168, 20);
  const uint32_t seconds = (CurrentTimeMs - CountdownStart) / 1000;
  const auto& roles = NpcRaceRoles();
  if (ChosenRole >= 1 && ChosenRole <= 36) {
    const TNpcRaceRole& r = roles[static_cast<size_t>(ChosenRole - 1)];
    contestdraw::Large(390, 170, r.Name, 0x07E0, 12 * static_cast<int>(r.Name.size()) + 12, 20);
    contestdraw::Large(460, 340, r.Skill, 0xFD55, 12 * static_cast<int>(r.Skill.size()) + 12, 20);
    contestdraw::Text(400, 320, "比武特技", 0xFD55, -1, 96, 20);
  }
  char left[8];
  std::snprintf(left, sizeof left, "%.2d", SecondsLeft());
  contestdraw::Text(570, 410, std::string("剩余: ") + left + "秒", 0xFFE0, -1, 200, 20);
  if (seconds > kCountdownSeconds) return Close();
  // The roles the team mates hold; the own figure's role never counts as taken.
  TakenRoles.clear();
  const int pageFirst = 9 * (Page - 1);
  if (qe_SceneCtrl && qe_ManManager) {
    for (size_t s = 0; s < 5; ++s) {
      const Tqe_SceneCtrl::TTeamRosterSlot& slot = qe_SceneCtrl->TeamRoster[s];
      if (slot.Role == 0 || slot.Role > 36) continue;
      const int32_t index = qe_ManManager->IndexOfId(slot.ManId);
      const Tqe_Man* man = index >= 0 ? qe_ManManager->GetMan(index) : nullptr;
      if (!man) continue;
      if (man != qe_ManManager->MyRole) TakenRoles.push_back(std::to_string(slot.Role));
      if (slot.Role > pageFirst && slot.Role <= pageFirst + 9)
        contestdraw::Text(250, Top + 80 + 25 * (slot.Role - pageFirst), man->GetName(), 0x001F, 0xFFFF, 400, 12);
    }
  }
  for (int b = 1; b <= 9; ++b) {
    const std::string& name = roles[static_cast<size_t>(pageFirst + b - 1)].Name;
    const plat::Rect r = RowRect(b);
    const bool over = InRect(r, manager.MouseX, manager.MouseY);
    contestdraw::Text(r.left, r.top, name, over ? 0xF800 : 0xFFE0, -1, 16 * static_cast<int>(name.size()), 12);
  }
  if (ChosenRole > pageFirst && ChosenRole <= pageFirst + 9) {
    const plat::Rect r = RowRect(ChosenRole - pageFirst);
    const std::string& name = roles[static_cast<size_t>(ChosenRole - 1)].Name;
    contestdraw::Text(r.left, r.top, name, 0xF800, -1, 16 * static_cast<int>(name.size()), 12);
  }
  if (ChosenRole >= 1 && ChosenRole <= 36) {
    if (CurrentTimeMs - FrameTime > 150) {
      Frame = Frame >= 6 ? 0 : Frame + 1;
      FrameTime = CurrentTimeMs;
    }
    if (mainrole && UiBackSurface().pixels)
      mainrole->DrawNpcFigureInRect(525, 300, this, NpcRaceRoleFigure(ChosenRole), 4, 1, Frame, UiBackSurface(),
                                    plat::Rect{0, 0, 0, 0}, 0);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tsov_SelectNpcRole::MouseDown(uint8_t, int x, int y) {
  if (InRect(plat::Rect{640, 380, 665, 405}, x, y)) Page = Page >= 4 ? 1 : Page + 1;
  else if (InRect(plat::Rect{640, 140, 665, 165}, x, y)) Page = Page <= 1 ? 4 : Page - 1;
  for (int b = 1; b <= 9; ++b)
    if (InRect(RowRect(b), x, y)) ChosenRole = 9 * (Page - 1) + b;
  if (Individual && ChosenRole >= 34 && ChosenRole <= 36) return GameNotice("个人赛不能使用此角色", 0);
  SendRole(ChosenRole);
  if (std::find(TakenRoles.begin(), TakenRoles.end(), std::to_string(ChosenRole)) != TakenRoles.end())
    GameNotice("此角色已有人使用", 0);
}

void HandleTeamRoster(uint8_t subCode, std::string_view data) {
  if (data.size() % 5 != 0) WriteWarningLog("team roster: a record cut short; it is dropped");
  const size_t records = data.size() / 5;
  if (subCode == 21) {
    int withId = 0;
    for (size_t k = 0; k < records; ++k) {
      TMsgBody in(data, 5 * k);
      const int32_t id = in.I32();
      const uint8_t role = in.U8();
      // A negative id or an eleventh record ends the message: the slots filled stay, no window opens.
      if (id < 0 || k >= 10) return WriteWarningLog("team roster: a negative id or more than ten records; the rest is dropped");
      if (qe_SceneCtrl) qe_SceneCtrl->TeamRoster[k] = {id, role};
      if (id != 0) ++withId;
    }
    if (qe_SelectNpcRole) return;
    qe_SelectNpcRole = new Tsov_SelectNpcRole();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SelectNpcRole);
    qe_SelectNpcRole->Open(withId == 1 ? 1 : 0);
    return;
  }
  if (!qe_SceneCtrl) return;
  for (size_t k = 0; k < records; ++k) {
    TMsgBody in(data, 5 * k);
    const int32_t id = in.I32();
    const uint8_t role = in.U8();
    for (Tqe_SceneCtrl::TTeamRosterSlot& slot : qe_SceneCtrl->TeamRoster)
      if (slot.ManId >= 0 && slot.ManId == id) {
        slot.Role = role;
        break;
      }
  }
}

void FreeSelectNpcRoleWindow() {
  if (qe_SelectNpcRole) DropGlobalWindow(qe_SelectNpcRole);
}
