// The calendar that OLE Automation dates cover: a date from outside (a server message, a file) is checked
// against it before it is shown. plat::FromOleDate gives a date outside it the nearest end (NaN: day 0).
#pragma once

namespace plat {

// The calendar's first and last day (0100-01-01 and 9999-12-31) as OLE days.
constexpr double kFirstOleDay = -657434;
constexpr double kLastOleDay = 2958465;
// True for a date within the calendar (not NaN, not infinite).
inline bool IsCalendarOleDate(double oleDate) { return oleDate >= kFirstOleDay && oleDate < kLastOleDay + 1; }

}  // namespace plat
