// kit_art_plain.h: the pictures drawn over and beside buildings and in the windows that the
// first designs left plain: legion standards and fort emblems (kit_art_legions.cpp), shows,
// crowds and dockers (kit_art_shows.cpp), ruins, fires and rubble (kit_art_ruins.cpp), flat
// grounds (kit_art_grounds.cpp),
// resource icons, the empire's cities and the small marks of the windows (kit_art_marks.cpp).
#pragma once

#include <initializer_list>
#include <vector>

#include "datakit/kit_art.h"

// Where the shows stand: the heights of the sand in the amphitheatre and the colosseum (their
// designs raise it there) and the theatre's stage (kit_art_venues.cpp).
constexpr double KIT_AMPHITHEATRE_FLOOR = 18;
constexpr double KIT_COLOSSEUM_FLOOR = 36;
// The theatre's half round about (c, c), its stage from the orchestra out to the back wall.
constexpr double KIT_THEATRE_CENTRE = 1.2;
constexpr double KIT_THEATRE_STAGE = 4;
constexpr double KIT_THEATRE_STAGE_DEPTH = 0.78;

// The senate's four masts, on which the view hoists its rating banners (kit_art_view.cpp).
struct iso_scene;
void kitSenateMasts(iso_scene* s);

// Small drawing helpers shared by these files (kit_art_marks.cpp).
void plainPolygon(kit_canvas* c, std::initializer_list<double> xy, uint16_t colour);
void plainThickLine(kit_canvas* c, double x0, double y0, double x1, double y1, double width, uint16_t colour);
// A one-pixel dark rim round everything painted on c.
void plainOutline(kit_canvas* c, uint16_t colour);

// The sprites each file draws: true when the sprite row's image at index was drawn into out.
bool kitLegionSprite(const kit_group_row& row, int index, kit_image* out);
bool kitShowSprite(const kit_group_row& row, int index, kit_image* out);
bool kitRuinSprite(const kit_group_row& row, int index, kit_image* out);
bool kitMarkSprite(const kit_group_row& row, int index, kit_image* out);
// The icon rows and the ruins' rows these files draw: true when they made the row's images.
bool kitMarkIcon(const kit_group_row& row, int index, kit_image* out);
bool kitRuinRow(const kit_group_row& row, int climate, std::vector<kit_image>* out);
// The flat grounds (plazas, parks, the parade ground, ramps, the map's entry and exit marks:
// kit_art_grounds.cpp): true when they made the row's images.
bool kitGroundRow(const kit_group_row& row, int climate, std::vector<kit_image>* out);

// The crowd frames of the venues and the performers' schools (KIT_ANIM_CROWD rows), frame i of
// count, and the flames of a burning ruin (KIT_ANIM_FIRE rows).
void kitCrowdFrame(const kit_group_row& row, int i, kit_canvas* c);
void kitFireFrame(const kit_group_row& row, int i, kit_canvas* c);

// The producer of the groups whose rows of other kinds (icons, tiles, blocks) these files draw;
// rows it does not draw get the art of their kind (kit_image_contributors.cpp names the groups).
void kitArtPlain(const kit_group_row& row, int climate, std::vector<kit_image>* out);
