// Writers of the record tables in the program's own file formats: the item, suit-stone, NPC, effect and
// day-login files. The tests build their fixtures with them and the sample-data maker writes its data folder
// with them; the scramble constants come from the readers' format constants, so what is written here loads.
#pragma once

#include <span>
#include <string>

#include "foundation/CommonOperator.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_npcdb.h"

namespace testkit {

// An item file: every record in its stored (scrambled) form. With plainFirst the first record is written as
// given: the reader leaves slot 0, the no-item record, as it was read.
std::string ItemFileBytes(std::span<const ItemRecord> records, bool plainFirst = true);
// A suit-stone file of the given records, followed by a zero record when zeroEnd is set.
std::string SuitStoneFileBytes(std::span<const SuitStoneRecord> records, bool zeroEnd = true);

// An NPC file: every record in its stored (scrambled) form, the first one as given when plainFirst is set.
// With npc4Names every name after the first gets the leading byte that the reader of "Dat\Npc4.Dat" removes
// (so such a name holds at most 19 bytes of its own).
std::string NpcFileBytes(std::span<const NpcRecord> records, bool plainFirst = true, bool npc4Names = false);

// The counted files: a signed 32-bit count (the number of records unless another is given) and the records.
std::string EffectFileBytes(std::span<const EffectRecord> records);
std::string EffectFileBytes(std::span<const EffectRecord> records, int32_t count);
std::string DayLoginFileBytes(std::span<const DayLoginItemRecord> records);
std::string DayLoginFileBytes(std::span<const DayLoginItemRecord> records, int32_t count);

}  // namespace testkit
