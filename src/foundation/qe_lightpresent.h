// The present of the world's frame: the work picture lit by the light map, onto the display's surface.
#pragma once

#include <cstdint>

// Presents the work picture (qe_ScreenPic) lit by the light map (qe_LightMap) with colour 0 onto dst (RGB565,
// rows dstPitch bytes apart), giving what PresentLit565 gives over all of both. Where the light map surely
// holds the level of its last fill (no light went in there since) the level is applied without reading the
// map, and in full light (64) the pixels are copied. Both pictures must be 800 pixels wide; the picture's
// rows are presented.
void PresentWorkPictureLit565(uint16_t* dst, int32_t dstPitch);

// Lights the work picture by the light map where its pixels lie (drawn onto the display's surface), giving
// what PresentWorkPictureLit565 would have presented: in full light (the last fill's level 64) only where
// lights went in since, else all of it. What is lit is noted as drawn.
void LightWorkPictureWhereItLies();
