// The present of the world's frame: the work picture lit by the light map, onto the display's surface.
#pragma once

#include <cstdint>

#include "platform/surface.h"

// Presents the work picture (qe_ScreenPic) lit by the light map (qe_LightMap) with colour 0 onto dst (RGB565,
// rows dstPitch bytes apart), giving what PresentLit565 gives over all of both. Where the light map surely
// holds the level of its last fill (no light went in there since) the level is applied without reading the
// map, and in full light (64) the pixels are copied. Both pictures must be 800 pixels wide; the picture's
// rows are presented.
void PresentWorkPictureLit565(uint16_t* dst, int32_t dstPitch);
// The same onto a back surface of the display (800 x 600, its draws noted), presenting again only the tiles
// that changed since the surface was last presented into at this level: where the work picture or the light
// map changed since (known for the frames whose ground was put back where the frame before drew, see
// NoteWorkPictureRestored) and where something was drawn over the surface since (its record of changes,
// which it then starts again). Anything else presents it whole.
void PresentWorkPictureLit565(plat::Surface& back);
// The start of each scene frame: no ground was put back yet.
void BeginWorkPictureFrame();
// This frame's ground was put back into the work picture where the last frame drew over it, and the
// picture's record of changes, named by `state`, begins with it: until the present, everything else that
// changes the picture is noted there (or ends it).
void NoteWorkPictureRestored(uint64_t state);

// Lights the work picture by the light map where its pixels lie (drawn onto the display's surface), giving
// what PresentWorkPictureLit565 would have presented: in full light (the last fill's level 64) only where
// lights went in since, else all of it. What is lit is noted as drawn.
void LightWorkPictureWhereItLies();
