#include "features/charwin_more/qe_sceneservices.h"

#include <string>

#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "stage/qe_scene_effects.h"
#include "ui/qe_cursor.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_vorform.h"

namespace {

constexpr uint16_t kFirstPill = 37309, kLastPill = 37313;

void SendActivity(std::initializer_list<int> bytes) {
  std::string m;
  for (int b : bytes) m.push_back(static_cast<char>(b));
  if (qe_MsgSender) qe_MsgSender->SendQueued(m);
}

template <void (*F)(TVor_Form&, int)>
void BindRows(TVor_Form& w) {
  w.OnChoose = {[](void* data, int row) { F(*static_cast<TVor_Form*>(data), row); }, &w};
}

bool SceneservicesHolds(uint16_t code) { return qe_Role && qe_Role->CountBagEntries(code) > 0; }

template <void (*Open)(TVor_Form&)>
void RegisterListEffect(int32_t kind) {
  RegisterEffectHandler(kind, -1, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    if (Vor_Form) Open(*Vor_Form);
    return true;
  });
}

}  // namespace

void ServiceFrame(TVor_Form& w, const char* title) {
  if (w.IsOpen) w.Close();
  w.SetBounds(290, 115, 274, 184);
  w.PictureName = "cwugon1";
  w.Title = title;
  w.BigTitle = true;
  w.TitleColour = 0x001F;
  w.LineColour = 0x0841;
  w.TextLeft = 30;
}

void OpenTianqinWeaponList(TVor_Form& w) {
  ServiceFrame(w, "天勤武器");
  w.AddLine("制作天勤武器");
  w.AddLine("强化天勤武器");
  BindRows<TianqinWeaponClick>(w);
  w.Open(1);
}

void OpenChoosePillList(TVor_Form& w) {
  ServiceFrame(w, "选择五行内丹");
  for (uint16_t c = kFirstPill; c <= kLastPill; ++c) w.AddLine(itemuse::ItemName(c));
  BindRows<ChoosePillClick>(w);
  w.Open(1);
}

void OpenConvertPillList(TVor_Form& w) {
  ServiceFrame(w, "选择要转换的五行内丹");
  int held = 0;
  for (uint16_t c = kFirstPill; c <= kLastPill; ++c) {
    if (held == 0 && SceneservicesHolds(c)) {
      held = c - kFirstPill + 1;
      continue;
    }
    w.AddLine(itemuse::ItemName(c));
  }
  // Without a pill held every pill is listed and no row is skipped.
  w.Context = held == 0 ? 6 : held;
  BindRows<ConvertPillClick>(w);
  w.Open(1);
}

void OpenTokenEffectList(TVor_Form& w) {
  ServiceFrame(w, "请点选要查询的物品效用");
  w.AddLine("根骨令牌");
  w.AddLine("胆识令牌");
  BindRows<TokenEffectClick>(w);
  w.Open(1);
}

void TianqinWeaponClick(TVor_Form&, int row) {
  if (row == 1) {
    if (qe_Cursor) qe_Cursor->SetKind(0);
    itemuse::Window("TDorn_ComChooseForm2.Open", {201});
  } else if (row == 2) {
    itemuse::Window("TBix_Inlay.Close");
    itemuse::Window("TBix_Inlay.Show", {2});
  }
}

void ChoosePillClick(TVor_Form& w, int row) {
  if (row < 1 || row > static_cast<int>(w.Lines.size())) return;
  SendActivity({0x31, 0xAF, 0x01, row});
}

void ConvertPillClick(TVor_Form& w, int row) {
  if (row < 1 || row > static_cast<int>(w.Lines.size())) return;
  const int n = row + (row >= w.Context ? 1 : 0);
  if (n < 1 || n > 5) return;
  if (!SceneservicesHolds(static_cast<uint16_t>(37308 + n))) SendActivity({0x31, 0xAF, 0x07, n});
}

void TokenEffectClick(TVor_Form& w, int row) {
  if (row < 1 || row > static_cast<int>(w.Lines.size())) return;
  SendActivity({0x31, 0xBD, row});
}

void PlayTimeQueryClick(TVor_Form&, int row) {
  if (row == 1) SendActivity({0x31, 0x85});
  else if (row == 2) SendActivity({0x31, 0xB5});
}

void RoleDeletionClick(TVor_Form&, int row) {
  if (row == 4) SendActivity({0x31, 0xC3});
}

void RegisterSceneServiceEffects() {
  RegisterListEffect<OpenTianqinWeaponList>(214);
  RegisterListEffect<OpenChoosePillList>(215);
  RegisterListEffect<OpenConvertPillList>(216);
  RegisterListEffect<OpenTokenEffectList>(227);
}
