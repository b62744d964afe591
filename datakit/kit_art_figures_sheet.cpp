// kit_art_figures_sheet.cpp: the figures' contact sheet: every figure group of the manifest and
// every enemy nation's pictures on one page, each row named beside its pictures (the names are
// the sheet's, never the figures'), written as PNG pages figures_N.png into the folder QZKIT_FIGURE_SHEET names.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "datakit/kit_art_figures.h"
#include "platform/plat_headless.h"

namespace {

constexpr int LABEL_W = 330;
constexpr int CELL_GAP = 2;

struct sheet_row {
  std::string name;
  std::vector<kit_canvas> cells;
};

// The pictures a row shows of a group: walking in 8 directions, two walking frames of one
// direction, then samples through the rest of the group (acting, dying, other kinds).
std::vector<int> samples(int count) {
  std::vector<int> picks;
  for (int d = 0; d < 8; d++)
    picks.push_back(d);
  for (int f = 1; f <= 3 && 8 * f + 3 < count; f++)
    picks.push_back(8 * f + 3);
  for (int i = 96; i < count; i += 8)
    picks.push_back(i + 2 < count ? i + 2 : i);
  return picks;
}

} // namespace

int kitWriteFigureSheet(const char* dir) {
  std::vector<sheet_row> rows;
  for (int r = 0; r < kit_group_row_count; r++) {
    const kit_group_row& row = kit_group_rows[r];
    if (row.kind != KIT_ART_FIGURE)
      continue;
    sheet_row s;
    char name[160];
    std::snprintf(name, sizeof name, "%d %s", row.group, row.use ? row.use + (std::strncmp(row.use, "walker: ", 8) ? 0 : 8) : "");
    s.name = name;
    std::vector<int> picks = row.group == 165 ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18, 20}
                                              : samples(row.count);
    for (int i : picks)
      if (i < row.count)
        s.cells.push_back(kitFigureGroupFrame(row.group, i, row.width, row.height, row.colour));
    rows.push_back(std::move(s));
  }
  // The sprites figures pull and throw: each group's first kind in eight directions, then one
  // direction of every kind.
  for (int r = 0; r < kit_group_row_count; r++) {
    const kit_group_row& row = kit_group_rows[r];
    kit_image img;
    if (row.kind != KIT_ART_SPRITE || !kitFigureSprite(row, row.first, &img))
      continue;
    sheet_row s;
    char name[160];
    std::snprintf(name, sizeof name, "%d %s", row.group, row.use ? row.use : "");
    s.name = name;
    const int step = row.group == 198 ? 16 : 8;
    for (int i = 0; i < row.count; i++)
      if (i < step || i % step == 2)
        if (kitFigureSprite(row, row.first + i, &img)) {
          kit_canvas c = kitCanvas(img.width, img.height);
          c.px = img.pixels;
          s.cells.push_back(c);
        }
    rows.push_back(std::move(s));
  }
  // A cart pusher with a loaded cart where the view puts the cart (cart behind him first).
  {
    static const int dx[8] = {13, 18, 12, 0, -13, -18, -13, 0}, dy[8] = {-7, -1, 7, 11, 6, -1, -7, -12};
    const kit_group_row* cart = nullptr;
    for (int r = 0; r < kit_group_row_count; r++)
      if (kit_group_rows[r].group == 97)
        cart = &kit_group_rows[r];
    sheet_row s;
    s.name = "107 with a cart of wine, as the view draws it";
    for (int d = 0; d < 8 && cart; d++) {
      kit_canvas pair = kitCanvas(60, 56);
      const int wx = 21, wy = 18;
      kit_image img;
      kitFigureSprite(*cart, 8 * 7 + d, &img);
      kit_canvas walker = kitFigureGroupFrame(107, d + 8, 18, 30, 0);
      auto put = [&](const std::vector<uint16_t>& px, int w, int h, int x0, int y0) {
        for (int j = 0; j < h; j++)
          for (int i = 0; i < w; i++)
            if (px[(size_t)j * w + i] != GFX_KEY)
              kitPut(&pair, x0 + i, y0 + j, px[(size_t)j * w + i]);
      };
      if (dy[d] < 0)
        put(img.pixels, img.width, img.height, wx + dx[d], wy + dy[d]);
      put(walker.px, walker.w, walker.h, wx, wy);
      if (dy[d] >= 0)
        put(img.pixels, img.width, img.height, wx + dx[d], wy + dy[d]);
      s.cells.push_back(pair);
    }
    rows.push_back(std::move(s));
  }
  // The information window's portraits, ten a row.
  for (int first = 1; first <= 80; first += 10) {
    sheet_row s;
    s.name = "190 portraits " + std::to_string(first) + ".." + std::to_string(first + 9);
    for (int v = first; v < first + 10; v++) {
      kit_canvas c = kitEnemyPortrait(v, 48, 48);
      s.cells.push_back(c.w ? c : kitFigurePortrait(v, 48, 48));
    }
    rows.push_back(std::move(s));
  }
  static const char* nations[] = {"goths", "etruscan", "carthage", "greek", "egyptians",
                                  "persians", "phoenician", "celts", "gaul", "north african"};
  static const int enemy_picks[] = {297, 299, 331, 395, 445, 449, 451, 483, 547, 597, 601, 603, 635, 699, 747, 797};
  for (const char* n : nations) {
    sheet_row s;
    s.name = std::string("enemy: ") + n;
    for (int i : enemy_picks)
      s.cells.push_back(kitEnemyFrame(n, i));
    rows.push_back(std::move(s));
  }
  // Pages of a dozen rows, the pictures three times their size.
  const int zoom = 3, per_page = 12;
  for (size_t first = 0, page = 1; first < rows.size(); first += per_page, page++) {
    const size_t last = std::min(rows.size(), first + per_page);
    int width = LABEL_W, height = 4;
    for (size_t r = first; r < last; r++) {
      int w = LABEL_W, h = 14;
      for (const kit_canvas& c : rows[r].cells) {
        w += zoom * c.w + CELL_GAP;
        h = std::max(h, zoom * c.h + 4);
      }
      width = std::max(width, w + 4);
      height += h;
    }
    kit_canvas sheet = kitCanvas(width, height, kitRgb(14, 19, 8)); // grass green, as the figures stand on
    int y = 2;
    for (size_t r = first; r < last; r++) {
      const sheet_row& s = rows[r];
      int h = 14;
      for (const kit_canvas& c : s.cells)
        h = std::max(h, zoom * c.h + 4);
      kitText(&sheet, 3, y + h / 2 - 7, s.name.c_str(), 12, kitRgb(31, 31, 31), GFX_KEY, false);
      int x = LABEL_W;
      for (const kit_canvas& c : s.cells) {
        kitFillRect(&sheet, x, y, zoom * c.w, h - 4, kitRgb(16, 21, 9));
        for (int j = 0; j < c.h; j++)
          for (int i = 0; i < c.w; i++)
            if (c.px[(size_t)j * c.w + i] != GFX_KEY)
              kitFillRect(&sheet, x + zoom * i, y + h - 4 - zoom * (c.h - j), zoom, zoom, c.px[(size_t)j * c.w + i]);
        x += zoom * c.w + CELL_GAP;
      }
      y += h;
    }
    const std::string file = std::string(dir) + "/figures_" + std::to_string(page) + ".png";
    if (platWritePng(file.c_str(), sheet.px.data(), sheet.w, sheet.h, sheet.w * 2, 0x555) != 1) {
      std::fprintf(stderr, "qzkit: cannot write the figure sheet %s\n", file.c_str());
      return 0;
    }
  }
  return 1;
}
