// kit_image_contributors.cpp: image groups whose images a kit writer other than the placeholder
// art makes, one row per group (see the top of kit_images.cpp for how to add one).
#include "datakit/kit_art.h"

#include <iterator>

const kit_image_contributor kit_image_contributors[] = {
    // The image fonts: placeholder glyphs from a Latin font until the text kit brings its own.
    {IMAGE_GROUP_FONTS, kitArtFonts, "placeholder fonts"},
};
const int kit_image_contributor_count = (int)std::size(kit_image_contributors);
