#include "foundation/qe_sprite.h"

void Tmainrole::ExpanderDeleter::operator()(Tfyrmem8bit*) const {}
void Tmainrole::InitFigureDrawing() {}
