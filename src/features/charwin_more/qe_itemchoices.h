// The row handlers of item lists: the ancient-weapon attribute list (item 44097).
#pragma once

// Row 1 or 2 of "上古武器属性": raises the attribute of the weapon's record by the item (0x31 0x72, the
// weapon's amount word, 44097, the attribute's kind) and closes the list; a level of 0 (or no record for
// the weapon) posts "尚未设定武器属性", a level of 10 or more "该属性等级已达上限", and the list stays.
void WeaponAttributeClick(int row);
