// kit_image_contributors.cpp: image groups whose images a kit writer other than the placeholder
// art makes, one row per group (see the top of kit_images.cpp for how to add one).
#include "datakit/kit_art.h"
#include "datakit/kit_art_build.h"
#include "datakit/kit_art_figures.h"
#include "datakit/kit_art_plain.h"
#include "datakit/kit_text.h"

#include <iterator>

// The fonts are the same in every climate.
static void kitFontsAnyClimate(const kit_group_row& row, int, std::vector<kit_image>* out) {
  kitFontProduceImages(row, out);
}

const kit_image_contributor kit_image_contributors[] = {
    // The ten image fonts, rendered by the text kit (kit_fonts.cpp).
    {IMAGE_GROUP_FONTS, kitFontsAnyClimate, "text kit fonts"},
    // The ground pieces drawn from the tile pattern tables (kit_art_shapes.cpp).
    {5, kitArtShore, "terrain shapes: shores"},
    {9, kitArtCliff, "terrain shapes: cliffs"},
    {19, kitArtAqueduct, "terrain shapes: aqueducts"},
    {24, kitArtWall, "terrain shapes: walls"},
    {112, kitArtRoad, "terrain shapes: roads"},
    {207, kitArtQuay, "terrain shapes: quays"},
    // The farms' fields by crop and growth stage (kit_art_crops.cpp).
    {100, kitArtCrops, "buildings: farm crops"},
    // The information window's figure portraits (kit_art_enemies.cpp, kit_art_figures.cpp).
    {190, kitArtPortraits, "figure portraits"},
    // The ruins and rubble, the flat grounds, the goods' icons and the windows' small marks (kit_art_plain.h).
    {58, kitArtPlain, "plain art: plazas"},
    {59, kitArtPlain, "plain art: parks"},
    {66, kitArtPlain, "plain art: the fort's parade ground"},
    {90, kitArtPlain, "plain art: envelopes"},
    {114, kitArtPlain, "plain art: rubble"},
    {119, kitArtPlain, "plain art: ruins"},
    {120, kitArtPlain, "plain art: ruins"},
    {129, kitArtPlain, "plain art: resource icons"},
    {134, kitArtPlain, "plain art: the information windows' marks"},
    {157, kitArtPlain, "plain art: graph bars"},
    {158, kitArtPlain, "plain art: bullet"},
    {172, kitArtPlain, "plain art: the empire frame's spare pieces"},
    {173, kitArtPlain, "plain art: resource icons"},
    {216, kitArtPlain, "plain art: ramps"},
    {225, kitArtPlain, "plain art: wrath bolt"},
    {240, kitArtPlain, "plain art: map entry and exit"},
    {243, kitArtPlain, "plain art: route limits"},
    {249, kitArtPlain, "plain art: help picture"},
};
const int kit_image_contributor_count = (int)std::size(kit_image_contributors);
