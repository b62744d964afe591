// view_overlay_fixture.h: the overlay tests' image set, made in memory with each image in a
// colour of its own: grass and flat tiles, column pieces of known sizes, buildings with tops and
// an animated one; and the reading of a column back from the screen.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "gfx_test.h"
#include "view/view.h"

namespace ovlt {

constexpr int SET_SIZE = 4000;
constexpr int FLAT = 3000;      // group 20: 32 flat tiles
constexpr int BAND = 3100;      // group 135: ten bands
constexpr int PLAIN = 3200;     // group 10: plain ground
constexpr int GRANARY = 3300;   // group 99
constexpr int WAREHOUSE = 3400; // group 82
constexpr int COLUMN = 3500;    // group 103: cap, segment, foot; the risk set at +9
constexpr int BLOCK1 = 3600;    // a 1x1 building with a top, animated: frames +1, +2
constexpr int BLOCK2 = 3610;    // a 2x2 building with a top
constexpr int BLOCK3 = 3620;    // a 3x3 building with a top
constexpr int GRASS = 100;      // the fixture map's ground
constexpr int CAP_W = 48, CAP_H = 20, SEGMENT_W = 24, SEGMENT_H = 10, FOOT_W = 40, FOOT_H = 24;

// The colour of image n (never the transparent key, never black).
inline uint16_t colourOf(int n) { return (uint16_t)(((unsigned)n * 7919u) % 0x7FFEu + 1u); }

inline std::vector<uint8_t> solidTile(uint16_t c) {
  return gfxt::tileBytes([c](int, int) { return c; });
}

// A building of k x k tiles whose image reaches height pixels, its upper part a top.
inline int addBlock(gfxt::ImageSet& set, int k, int height, uint16_t c) {
  const int w = 60 * k - 2;
  std::vector<uint8_t> bytes;
  for (int t = 0; t < k * k; t++) {
    const std::vector<uint8_t> tile = solidTile(c);
    bytes.insert(bytes.end(), tile.begin(), tile.end());
  }
  image rec{};
  rec.width = (int16_t)w;
  rec.height = (int16_t)height;
  rec.type = IMAGE_TYPE_ISOMETRIC;
  const int top_rows = height - 15 * k - 1;
  rec.has_top = 1;
  rec.footprint_length = (int32_t)bytes.size();
  const std::vector<uint8_t> top = gfxt::rleBytes(std::vector<uint16_t>((size_t)w * top_rows, c), w, top_rows);
  bytes.insert(bytes.end(), top.begin(), top.end());
  return set.add(rec, bytes);
}

inline int addSprite(gfxt::ImageSet& set, int w, int h, uint16_t c) {
  return set.addRle(w, h, std::vector<uint16_t>((size_t)w * h, c));
}

// Installs the set (made once) and points the overlay groups at it.
inline void installImages() {
  static std::unique_ptr<gfxt::ImageSet> set;
  if (!set) {
    set = std::make_unique<gfxt::ImageSet>();
    for (int n = 1; n < SET_SIZE; n++) {
      const uint16_t c = colourOf(n);
      const int piece = n - COLUMN;
      if (piece >= 0 && piece < 12 && piece % 9 < 3) {
        const int k = piece % 9;
        addSprite(*set, k == 0 ? CAP_W : k == 1 ? SEGMENT_W : FOOT_W, k == 0 ? CAP_H : k == 1 ? SEGMENT_H : FOOT_H, c);
      } else if ((n > GRANARY && n <= GRANARY + 5) || n == WAREHOUSE + 17 || n == BLOCK1 + 1 || n == BLOCK1 + 2) {
        addSprite(*set, 8, 8, c);
      } else if (n == BLOCK1 || n == BLOCK2 || n == BLOCK3) {
        const int k = n == BLOCK1 ? 1 : n == BLOCK2 ? 2 : 3;
        addBlock(*set, k, 30 * k + 40, c);
      } else {
        image rec{};
        rec.width = ISO_TILE_WIDTH;
        rec.height = ISO_TILE_HEIGHT;
        rec.type = IMAGE_TYPE_ISOMETRIC;
        set->add(rec, solidTile(c));
      }
    }
    image& animated = set->index.images[BLOCK1];
    animated.anim_frames = 2;
    animated.anim_offset_x = 20;
    animated.anim_offset_y = 10;
    animated.anim_speed = 50; // its timer never fires in a test: the stored frame shows
  }
  set->install();
  image_groups[10] = PLAIN;
  image_groups[20] = FLAT;
  image_groups[82] = WAREHOUSE;
  image_groups[99] = GRANARY;
  image_groups[103] = COLUMN;
  image_groups[135] = BAND;
}

// A column read back from the screen: the colour set its pieces have (-1 none found) and its
// height from the segments drawn; the cap's and the foot's corners as found.
struct column_seen {
  int set = -1;
  int height = -1;
  int cap_x = -1, cap_y = -1;
  int foot_x = -1, foot_y = -1;
};

// The first pixel (in reading order) of colour c inside [x0, x1) x [y0, y1), clipped to the
// surface.
inline bool findColour(const gfxt::Surface& s, uint16_t c, int x0, int y0, int x1, int y1, int* fx, int* fy) {
  for (int y = std::max(0, y0); y < std::min(s.h, y1); y++)
    for (int x = std::max(0, x0); x < std::min(s.w, x1); x++)
      if (s.at(x, y) == c) {
        *fx = x;
        *fy = y;
        return true;
      }
  return false;
}

// The column standing on the tile whose screen position is (x, y); only pixels above and about
// the tile are looked at.
inline column_seen readColumn(const gfxt::Surface& s, int x, int y) {
  column_seen seen;
  const int x0 = x, x1 = x + 60, y0 = y - 130, y1 = y + 20;
  for (int set = 0; set < 2; set++) {
    const int first = COLUMN + 9 * set;
    if (!findColour(s, colourOf(first + 2), x0, y0, x1, y1, &seen.foot_x, &seen.foot_y))
      continue;
    seen.set = set;
    int segments = 0;
    for (int yy = std::max(0, y0); yy < std::min(s.h, y1); yy++)
      for (int xx = x0; xx < x1; xx++)
        segments += s.at(xx, yy) == colourOf(first + 1);
    if (!findColour(s, colourOf(first), x0, y0, x1, y1, &seen.cap_x, &seen.cap_y)) {
      seen.height = 0;
      return seen;
    }
    seen.height = 1 + segments / (SEGMENT_W * SEGMENT_H);
    return seen;
  }
  return seen;
}

} // namespace ovlt
