// kit_image_contributors.cpp: image groups whose images a kit writer other than the placeholder
// art makes, one row per group (see the top of kit_images.cpp for how to add one).
#include "datakit/kit_art.h"

#include <iterator>

static void kitFontsAnyClimate(const kit_group_row& row, int, std::vector<kit_image>* out) { kitArtFonts(row, out); }

const kit_image_contributor kit_image_contributors[] = {
    // The image fonts: placeholder glyphs from a Latin font until the text kit brings its own.
    {IMAGE_GROUP_FONTS, kitFontsAnyClimate, "placeholder fonts"},
    // The ground pieces drawn from the tile pattern tables (kit_art_shapes.cpp).
    {5, kitArtShore, "terrain shapes: shores"},
    {9, kitArtCliff, "terrain shapes: cliffs"},
    {19, kitArtAqueduct, "terrain shapes: aqueducts"},
    {24, kitArtWall, "terrain shapes: walls"},
    {112, kitArtRoad, "terrain shapes: roads"},
    {207, kitArtQuay, "terrain shapes: quays"},
};
const int kit_image_contributor_count = (int)std::size(kit_image_contributors);
