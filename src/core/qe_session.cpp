#include "core/qe_session.h"

#include <algorithm>

#include "foundation/qe_textnum.h"

Tqe_Session* qe_Session = nullptr;

void TResumeRecord::Clear() {
  std::fill(StoredAccount.begin(), StoredAccount.end(), '\0');
  std::fill(ResumeValue.begin(), ResumeValue.end(), '\0');
  StoredAccount.clear();
  ResumeValue.clear();
  ServerAddress.clear();
  ActivityKind = 0;
  ResumeState = -1;
}

std::string Tqe_Session::ConvertName(const std::string& name) const { return ConvertTextForEdition(name); }

void Tqe_Session::ClearWorkState() {
  TSavedWorkState& s = SavedWorkState;
  s.Kind = 0;
  s.WorkState = 0;
  s.Flags = 0;
  s.AutoUse = {};
  s.WorkCode = 0;
  s.WorkValue = 0;
  s.PracticeAutoRefill = 0;
  s.CursorTarget = 0;
  s.PracticeListPosition = {};
  s.OwlValue = 0;
}
