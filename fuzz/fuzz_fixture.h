// Set-up that every input of a target starts from, made once per process and restored per input rather than
// made anew: making it costs far more than the operations the target runs on it.
#pragma once

#include "ui/qe_cursor.h"

namespace fuzzkit {

// The cursor with the fields of a newly made one. Making a cursor reads its standard set into the screen
// cursors again; no operation of the targets that use this writes those slots.
inline Tqe_Cursor& FreshCursor() {
  static const Tqe_Cursor made;
  static Tqe_Cursor cursor;
  cursor = made;
  return cursor;
}

}  // namespace fuzzkit
