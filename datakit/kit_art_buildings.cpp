// kit_art_buildings.cpp: the block rows: buildings by their designs (kit_art_build.cpp), the
// terrain's trees and rocks (kit_art_terrain.cpp), plain isometric blocks for the rest (ruins); flat footprints (plazas, parks, the
// fort ground, ramps).
#include "datakit/kit_art.h"
#include "datakit/kit_art_build.h"

#include <algorithm>
#include <cstdio>

namespace {

// Ground of a flat footprint (plazas, parks, the fort ground, ramps).
uint16_t flatPixel(const kit_group_row& row, int index, int x, int y) {
  const int n = kitNoise(row.group * 17 + index, x, y);
  switch (row.style) {
  case KIT_STYLE_PLAZA:
    return ((x / 6 + y / 3 + index) & 1) ? kitRgb(26, 25, 22) : kitRgb(22, 21, 18);
  case KIT_STYLE_PARK:
    return n > 236 ? kitRgb(30, 12, 20) : kitShade(kitRgb(6, 20, 6), (n >> 6) - 1);
  case KIT_STYLE_ROAD:
    return kitShade(kitRgb(19, 15, 10), (n >> 6) - 1);
  case KIT_STYLE_CLIFF:
    return kitShade(kitMix(kitRgb(14, 12, 9), kitRgb(20, 18, 14), (y * 256) / 60), (n >> 6) - 1);
  default:
    return kitShade(row.colour, (n >> 6) - 1);
  }
}

// Resource colours of the warehouse loads.
uint16_t resourceColour(int r) {
  static const uint16_t colours[] = {kitRgb(28, 24, 6), kitRgb(8, 22, 4),  kitRgb(18, 8, 16), kitRgb(10, 16, 6),
                                     kitRgb(24, 18, 10), kitRgb(10, 18, 26), kitRgb(20, 4, 10), kitRgb(26, 26, 20),
                                     kitRgb(12, 12, 14), kitRgb(14, 9, 5),  kitRgb(24, 12, 6), kitRgb(16, 20, 4),
                                     kitRgb(28, 14, 20), kitRgb(20, 14, 8), kitRgb(22, 10, 4), kitRgb(30, 26, 12)};
  return colours[r & 15];
}

kit_image blockImage(const kit_group_row& row, int index) {
  const int k = row.width;
  const int w = isoFootprintWidth(k);
  const int standing = row.height;
  const bool rock = row.style == KIT_STYLE_ROCK;
  const bool rubble = row.style == KIT_STYLE_RUBBLE;
  const int h = 30 * k + standing;
  kit_canvas c = kitCanvas(w, h);
  if (standing == 0) {
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        if (kitInFootprint(k, h, x, y))
          c.px[(size_t)y * w + x] = flatPixel(row, index, x, y);
    kit_image img = kitImageFrom(c, IMAGE_TYPE_ISOMETRIC, 0);
    return img;
  }
  // A colour step per image of the row, so that variants and orientations differ.
  const uint16_t base = kitShade(row.colour, (index - row.first) % 3 - 1);
  const uint16_t roof = kitShade(base, 4), left = kitShade(base, -5), right = kitShade(base, -1);
  for (int x = 0; x < w; x++) {
    int top, bottom;
    kitFootprintColumn(k, h, x, &top, &bottom);
    if (top < 0)
      continue;
    int lift = standing;
    if (rock || rubble)
      lift = std::max(2, standing - (kitNoise(row.group, index, x / 4) % (standing / 2 + 1)));
    for (int y = top - lift; y <= bottom; y++) {
      uint16_t v;
      if (y <= bottom - lift)
        v = y == top - lift ? kitShade(roof, 3) : roof;
      else
        v = x < w / 2 ? left : right;
      if (rock)
        v = kitShade(v, kitNoise(x, y, index) / 86 - 1);
      if (rubble && kitNoise(x, y, index) > 220)
        v = (index % 9) < 6 ? kitRgb(31, 16 + (index % 9), 2) : kitRgb(8, 8, 8);
      c.px[(size_t)y * w + x] = v;
    }
  }
  // Windows along the walls of houses and buildings, a door on the front corner.
  if (!rock && !rubble && standing >= 16) {
    for (int x = 4; x < w - 4; x += 8) {
      int top, bottom;
      kitFootprintColumn(k, h, x, &top, &bottom);
      const int wy = bottom - standing + 5;
      if (top >= 0 && standing > 22)
        kitFillRect(&c, x, wy, 2, 3, kitShade(base, -12));
    }
    int top, bottom;
    kitFootprintColumn(k, h, w / 2, &top, &bottom);
    kitFillRect(&c, w / 2 - 2, bottom - 8, 4, 8, kitShade(base, -14));
  }
  if (row.style == KIT_STYLE_LOADS) {
    // Warehouse space with n loads of resource r.
    const int r = index / 4 + 1, n = index % 4 + 1;
    for (int i = 0; i < n; i++)
      kitFillRect(&c, 12 + 9 * (i % 2) + 8 * (i / 2), 10 - 4 * (i / 2) + 4 * (i % 2), 9, 8, resourceColour(r));
  }
  if (row.label && kitLabelsWanted()) {
    const int roof_y = 15 * k;
    char text[24];
    std::snprintf(text, sizeof text, "%s", row.label);
    kitLabel(&c, w / 2, roof_y, text, std::min(9 + 2 * k, 14), w - 6, kitRgb(31, 31, 31), kitRgb(2, 2, 2));
  }
  kit_image img = kitImageFrom(c, IMAGE_TYPE_ISOMETRIC, 0);
  img.has_top = 1;
  return img;
}

} // namespace

bool kitArtBlockByClimate(const kit_group_row& row) {
  iso_scene s;
  return row.style == KIT_STYLE_TREE || row.style == KIT_STYLE_ROCK || row.style == KIT_STYLE_PARK ||
         kitBuildingScene(row.group, row.first, 0, &s);
}

void kitArtBlocks(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  for (int i = 0; i < row.count; i++) {
    kit_image img;
    if (kitBuildingImage(row, row.first + i, climate, &img)) { // the buildings' own designs
      out->push_back(img);
      continue;
    }
    if (!kitArtTerrainBlock(row, row.first + i, climate, &img)) // trees and rocks
      img = blockImage(row, row.first + i);
    kitSetBlockAnimation(row, row.first + i, &img);
    out->push_back(img);
  }
}
