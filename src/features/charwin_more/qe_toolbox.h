// The life-skill tool box (item 48033): the occupation chosen in its list uses the box at once and turns the
// list into the page of that occupation's tools; a tool row aims the tool at a target, acts with it or opens
// its crafting chooser. The rows without an action of their own close the page and send nothing.
#pragma once

class TVor_Form;

// The occupation row 1..11 of "职业种类" (the box's bag row is the window's Context3).
void ToolOccupationChosen(TVor_Form& w, int row);
// The tool row 1..2 of "工具种类" for the occupation the window keeps in Context4.
void ToolChosen(TVor_Form& w, int row);
