// What a command bar button writes over a picture that serves several commands (the command table names
// those pictures): the command's name, which the picture cannot tell.
#pragma once

#include <string>

// The name's first two characters, then the two from where it parts from the other commands of the same
// picture ("制作" "玄冰"); empty for a picture of its own and for a slot beyond the page (tab 1..6, slot from 0).
std::string CommandCaptionOf(int page, int slot);
