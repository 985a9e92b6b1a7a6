// The chat lines of the war maps' fighters: while the war window stands and a battle runs, a line whose
// sender is one of the window's seven marked players, and a fighter of the battle, is shown under the
// fighter's name with the place's label on the team channel (6). On the pass at 17001..17004 every marked
// fighter's line is; on the camp maps only a fighter of the own camp's, with his camp's label.
#pragma once

#include <cstdint>
#include <string>

// True when the line was shown here (the chat handler then adds nothing); false leaves the line to it.
bool WarModeChatLine(int32_t map, int32_t sender, const std::string& text);
