// kit_art_ui.h: the interface's stone and panels (kit_art_panels.cpp): the dialog kit's raised
// and sunken panels, its strips, the empire map's frame, and a dithered colour for the smooth
// skies and fields of the pictures.
#pragma once

#include <cstdint>

#include "datakit/kit_art.h"

// A colour of fractional 5-bit channels (0..31) at pixel (x, y), ordered-dithered between the
// two nearest levels so that gradients show no bands.
uint16_t kitUiDither(double r, double g, double b, int x, int y);

// Travertine of the dialog panels in the face colour at texture place (x, y), its grain, pores
// and bands at the given strength (1 the raised panels'); it repeats every period pixels both
// ways (a multiple of 16), so that panels laid out of repeating pieces join without seams.
uint16_t kitUiStone(int x, int y, uint16_t face, int period, double strength = 1.0);

// A 16 x 16 piece of the raised panel (12 x 12 pieces: corners, edges, ten middle variants each
// way) or of the sunken inner panel (7 x 7: five variants each way).
kit_canvas kitUiRaisedPanelPiece(int index);
kit_canvas kitUiSunkenPanelPiece(int index);

// A piece of the strips and zoom panels: a stone face of the plain (0) or highlighted (1) style
// with the edges its place shows (bits: 1 left, 2 right, 4 top, 8 bottom).
kit_canvas kitUiStripPiece(int w, int h, int style, int edges, int index);

// The empire map's frame pieces (group 172 by offset), and a plaque or field of w x h with a
// carved border (the empire's city name, its bottom panel).
kit_canvas kitUiEmpireFramePiece(int index, int w, int h);
void kitUiPlaque(kit_canvas* c, int x, int y, int w, int h, int tone);

// The ratings advisor's pictures: the backdrop behind the four columns (a marble floor under the
// sky), and a column's base (offset 0), its 2-pixel slice (1) and its gilt capital (2).
kit_canvas kitUiRatingsBackdrop(int w, int h);
kit_canvas kitUiRatingsColumn(int index, int w, int h);

// A marker of the mission choice's map: a legion's standard, plain (0), under the mouse (1) or
// chosen (2).
kit_canvas kitUiChoiceMarker(int state, int w, int h);

// Fills the canvas as a raised tile of the face colour, lit from the top, outlined and bevelled;
// framed in gold when gilt.
void kitUiTile(kit_canvas* c, uint16_t face, bool gilt);

