#include "features/charwin_more/qe_otheractions.h"

#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/chat/qe_noteform.h"

bool (*OwnOrganisationHoldsHeadquarters)() = nullptr;
bool (*OwnBoatIsGhostBoat)() = nullptr;

namespace {

void ActionNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}
void ActionSend(const std::string& bytes) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(bytes);
}
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}
std::string Le16(uint32_t v) { return Bytes({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF)}); }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

template <void (*F)(TVor_Form&, int)>
void BindAction(TVor_Form& w) {
  w.OnChoose = {[](void* data, int row) { F(*static_cast<TVor_Form*>(data), row); }, &w};
}

void ActionFrame(TVor_Form& w, const char* title, int left, int top, int width, int height, const char* picture) {
  if (w.IsOpen) w.Close();
  w.SetBounds(left, top, width, height);
  w.PictureName = picture;
  w.Title = title;
  w.TitleColour = 0x001F;
  w.LineColour = 0x0841;
  w.TextLeft = 30;
}

int32_t OwnId() { return qe_Role ? qe_Role->ownId : 0; }

}  // namespace

void OpenHeadquartersWarList(TVor_Form& w) {
  ActionFrame(w, "总坛攻防战时间已到，欲加入何方？", 280, 150, 353, 217, "amuse21");
  for (const char* line : {"1.加入攻方", "2.加入守方", "3.取消"}) w.AddLine(line);
  BindAction<HeadquartersWarSideChosen>(w);
  w.Open(1);
}

void HeadquartersWarSideChosen(TVor_Form&, int row) {
  if (row == 1) {
    if (OwnOrganisationHoldsHeadquarters && OwnOrganisationHoldsHeadquarters())
      return ActionNotice("总坛组织人员 无法加入攻方");
    if (OwnBoatIsGhostBoat && OwnBoatIsGhostBoat()) return ActionNotice("幽灵快艇不能参战");
    ActionSend(Bytes({0x9E, 'G', 0x02}));
  } else if (row == 2) {
    ActionSend(Bytes({0x9E, 'G', 0x01}));
  }
}

void OpenSectMergeList(TVor_Form& w, const std::vector<TSectRow>& sects) {
  ActionFrame(w, "自创门派名单", 285, 85, 295, 326, "cwugon2");
  for (const TSectRow& s : sects) {
    w.AddLine(s.Name);
    w.RowValues.push_back(s.LeaderId);
  }
  BindAction<SectMergeTargetChosen>(w);
  w.Open(2);
}

void SectMergeTargetChosen(TVor_Form& w, int row) {
  if (row < 1 || row > static_cast<int>(w.RowValues.size())) return;
  const int32_t leader = w.RowValues[static_cast<size_t>(row - 1)];
  if (leader == OwnId()) return ActionNotice("别闹了！");
  ActionSend(Bytes({0x9E, 0x3A}) + Le32(static_cast<uint32_t>(leader)));
}

void SectMergeAnswered(bool yes) { ActionSend(Bytes({0x9E, 0x3B, yes ? 0x01 : 0x02})); }

void OpenItemRemovalList(TVor_Form& w, const std::vector<TRemovableItem>& items) {
  ActionFrame(w, "物品消除", 285, 85, 295, 326, "cwugon2");
  for (const TRemovableItem& i : items) {
    w.AddLine(i.Name + "  5点/1个  " + std::to_string(i.Count));
    w.RowTexts.push_back(i.Name);
    w.RowValues.push_back(i.Code);
    w.RowValues2.push_back(i.Count);
  }
  BindAction<RemoveItemChosen>(w);
  w.Open(2);
}

void RemoveItemChosen(TVor_Form& w, int row) {
  if (row < 1 || row > static_cast<int>(w.RowValues.size()) || row > static_cast<int>(w.RowValues2.size())) return;
  const auto code = static_cast<uint16_t>(w.RowValues[static_cast<size_t>(row - 1)]);
  const int count = w.RowValues2[static_cast<size_t>(row - 1)];
  const std::string name = row <= static_cast<int>(w.RowTexts.size()) ? w.RowTexts[static_cast<size_t>(row - 1)] : "";
  if (count <= 1) return ActionNotice("身上物品数量不可小于1");
  if (!qe_TextInputForm) return;
  // The amount takes at most three digits while it is asked.
  if (qe_TextInputForm->Editor) qe_TextInputForm->Editor->SetMaxLength(3);
  qe_TextInputForm->AskNumber("确定选择「" + name + "」？    " + "请输入数量 1.." + std::to_string(count - 1), count - 1,
                              [code, count](bool ok, int amount) {
                                if (qe_TextInputForm && qe_TextInputForm->Editor)
                                  qe_TextInputForm->Editor->SetMaxLength(16);
                                if (!ok) return;
                                if (amount < 1 || amount > count - 1) return ActionNotice("请输入正确数量");
                                ActionSend(Bytes({0x31, 0x5D}) + Le16(code) + Le16(static_cast<uint32_t>(amount)));
                              });
}
