// Small operations of the world map window: the drawing offset of the maps whose marks are placed apart
// from the map window's own table, and which maps consult the small-map pages.
#pragma once

// The point (215 - x, 86 - y) for maps 1368, 1640 and 15935..15950, (-250 - x, 110 - y) for 16081..16100;
// true for these maps, false (point 0, 0) for all others.
bool MapMarkOffset(int mapNo, int x, int y, int& pointX, int& pointY);
// The small-map pages are consulted only in scene kind 1 on maps of the groups 0, 13, 28, 33, 81 and 82
// (map number div 100); the map window's own rule.
bool ConsultsSmallMapPages(int sceneKind, int mapNo);
