// test_kit_buildings.cpp: the kit's pictures of buildings and houses: every building type and
// every house level has a picture of its own, and the frames of working buildings stand on
// their buildings; the contact sheets of them with their ids beside them (QZ_SHEET_DIR=DIR
// writes them there, one per climate, to be looked at).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/file.h"
#include "engine/gfx_pending.h"
#include "engine/log.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "gfx_test.h"
#include "kit_images.h"
#include "platform/plat.h"
#include "platform/plat_headless.h"
#include "qz_test.h"

namespace {

struct pictured {
  int group, offset;
  const char* name; // the sheet's caption: building type or house level, and which picture
};

// Every building type's pictures (by its type id), every house level's.
const pictured houses[] = {
    {26, 0, "h0 small tent"},      {26, 1, "h0 small tent b"},    {26, 4, "h0 merged"},
    {26, 2, "h1 large tent"},      {26, 3, "h1 large tent b"},    {26, 5, "h1 merged"},
    {27, 0, "h2 small shack"},     {27, 1, "h2 small shack b"},   {27, 4, "h2 merged"},
    {27, 2, "h3 large shack"},     {27, 3, "h3 large shack b"},   {27, 5, "h3 merged"},
    {28, 0, "h4 small hovel"},     {28, 1, "h4 small hovel b"},   {28, 4, "h4 merged"},
    {28, 2, "h5 large hovel"},     {28, 3, "h5 large hovel b"},   {28, 5, "h5 merged"},
    {29, 0, "h6 small casa"},      {29, 1, "h6 small casa b"},    {29, 4, "h6 merged"},
    {29, 2, "h7 large casa"},      {29, 3, "h7 large casa b"},    {29, 5, "h7 merged"},
    {30, 0, "h8 small insula"},    {30, 1, "h8 small insula b"},  {30, 4, "h8 merged"},
    {30, 2, "h9 medium insula"},   {30, 3, "h9 medium insula b"}, {30, 5, "h9 merged"},
    {31, 0, "h10 large insula"},   {31, 1, "h10 large insula b"}, {31, 2, "h11 grand insula"},
    {31, 3, "h11 grand insula b"}, {32, 0, "h12 small villa"},    {32, 1, "h12 small villa b"},
    {32, 2, "h13 medium villa"},   {32, 3, "h13 medium villa b"}, {33, 0, "h14 large villa"},
    {33, 1, "h15 grand villa"},    {34, 0, "h16 small palace"},   {34, 1, "h17 medium palace"},
    {35, 0, "h18 large palace"},   {35, 1, "h19 luxury palace"},  {36, 0, "plot"},
};

const pictured buildings[] = {
    {45, 0, "30 amphitheatre"}, {46, 0, "31 theatre"},       {214, 0, "32 hippodrome"},   {214, 2, "32 hippodrome mid"},
    {214, 4, "32 hippodrome end"}, {213, 0, "32 hippodrome r2"}, {48, 0, "33 colosseum"}, {49, 0, "34 gladiators"},
    {50, 0, "35 lions"},        {51, 0, "36 actors"},        {52, 0, "37 chariots"},      {61, 0, "41 small statue"},
    {61, 1, "42 medium statue"}, {61, 2, "43 large statue"}, {68, 0, "46 clinic"},        {70, 0, "47 hospital"},
    {185, 0, "48 baths idle"},  {69, 0, "48 baths"},         {211, 0, "48 baths fine"},   {212, 0, "48 baths fine idle"},
    {67, 0, "49 barber"},       {41, 0, "51 school"},        {43, 0, "52 academy"},       {42, 0, "53 library"},
    {66, 1, "54 fort ground"},  {64, 0, "55 prefecture"},    {205, 0, "56 arch"},         {205, 2, "56 arch b"},
    {66, 0, "57 fort"},         {17, 1, "58 gatehouse"},     {17, 2, "58 gatehouse b"},   {17, 0, "59 tower"},
    {71, 0, "60 temple ceres"}, {72, 0, "61 temple neptune"}, {73, 0, "62 temple mercury"}, {74, 0, "63 temple mars"},
    {75, 0, "64 temple venus"}, {71, 1, "65 large ceres"},   {72, 1, "66 large neptune"}, {73, 1, "67 large mercury"},
    {74, 1, "68 large mars"},   {75, 1, "69 large venus"},   {22, 0, "70 market"},        {210, 0, "70 market fine"},
    {99, 0, "71 granary"},      {82, 0, "72 warehouse"},     {83, 0, "73 space"},         {84, 0, "73 wheat"},
    {84, 27, "73 wine"},        {84, 51, "73 weapons"},      {77, 0, "74 shipyard"},      {77, 1, "74 shipyard 1"},
    {77, 2, "74 shipyard 2"},   {77, 3, "74 shipyard 3"},    {78, 0, "75 dock"},          {168, 0, "75 dock 1"},
    {169, 0, "75 dock 2"},      {170, 0, "75 dock 3"},       {79, 0, "76 wharf"},         {79, 1, "76 wharf 1"},
    {79, 2, "76 wharf 2"},      {79, 3, "76 wharf 3"},       {85, 0, "77 gov house"},     {86, 0, "78 gov villa"},
    {87, 0, "79 gov palace"},   {184, 0, "80 mission"},      {81, 0, "81 engineer"},      {62, 0, "85 senate"},
    {221, 0, "85 senate fine"}, {63, 0, "86 forum"},         {183, 0, "88 native hut"},   {183, 1, "88 native hut b"},
    {183, 2, "89 meeting"},     {25, 0, "90 reservoir"},     {54, 0, "91 fountain"},      {55, 0, "91 fountain 2"},
    {56, 0, "91 fountain 3"},   {53, 0, "91 fountain 4"},    {23, 0, "92 well"},          {201, 0, "94 mil academy"},
    {166, 0, "95 barracks"},    {76, 0, "98 oracle"},        {119, 0, "99 ruin tent"},    {120, 0, "99 ruin"},
    {37, 0, "100 farmhouse"},   {38, 0, "106 quarry"}, {39, 0, "107 mine"},         {65, 0, "108 timber"},
    {40, 0, "109 clay pit"},    {44, 0, "110 wine"},         {122, 0, "111 oil"},         {123, 0, "112 weapons"},
    {124, 0, "113 furniture"},  {125, 0, "114 pottery"},
};

// The pieces the view draws over buildings: the granary's upper part and a heap of grain, the
// warehouse's roof, the gatehouses' tops, the workshops' raw materials.
const pictured pieces[] = {
    {99, 1, "71 granary top"}, {99, 2, "71 grain heap"}, {82, 17, "72 warehouse roof"},
    {248, 0, "58 gatehouse top"}, {248, 1, "58 gatehouse top b"}, {60, 0, "110 grapes"},
    {60, 1, "111 olives"}, {60, 2, "113 timber"}, {60, 3, "112 iron"}, {60, 4, "114 clay"},
};

// The farms' fields: five growth stages of each farm's crop (types 100 to 105).
std::vector<pictured> fields() {
  static const char* const crops[6] = {"wheat", "vegetables", "fruit", "olives", "vines", "pigs"};
  static std::vector<std::string> names;
  std::vector<pictured> out;
  names.clear();
  names.reserve(30);
  for (int i = 0; i < 30; i++)
    names.push_back(std::to_string(100 + i / 5) + " " + crops[i / 5] + " " + std::to_string(i % 5));
  for (int i = 0; i < 30; i++)
    out.push_back({100, i, names[(size_t)i].c_str()});
  return out;
}

class BuildingsKit : public kitt::KitImagesTest {
protected:
  BuildingsKit() : KitImagesTest("qz-buildingskit", 1600, 1200, "en") {}

  // The stored bytes of an image.
  static std::vector<uint8_t> bytesOf(int n) {
    const image& img = images[n];
    const uint8_t* data = graphics_buffer + GFX_CLIMATE_REGION + img.data_offset;
    return std::vector<uint8_t>(data, data + img.data_length);
  }

  // Lays the pictures out in rows on a dark ground, each with its caption beneath, on as many
  // pages as they need; writes the pages as DIR/name_N.png when QZ_SHEET_DIR names a folder.
  void sheet(const pictured* list, size_t count, const std::string& name) {
    const std::string dir = qzt::pictureFolder("QZ_SHEET_DIR");
    int page = 0;
    auto clear = [&] { std::fill(surface->pixels.begin(), surface->pixels.end(), (uint16_t)((6 << 10) | (7 << 5) | 8)); };
    auto write = [&] {
      if (!dir.empty()) {
        const std::string path = dir + "/" + name + "_" + std::to_string(page) + ".png";
        EXPECT_EQ(platWritePng(path.c_str(), surface->pixels.data(), surface->w, surface->h, surface->w * 2, 0x555), 1);
      }
      page++;
    };
    clear();
    int x = 8, y = 8, row_h = 0;
    for (size_t i = 0; i < count; i++) {
      const int n = image_groups[list[i].group] + list[i].offset;
      const image& img = images[n];
      const int k = isoFootprintTiles(img.width);
      const int w = std::max<int>(img.width, txtWidth(list[i].name, txtFont(FONT_SMALL_PLAIN))) + 10;
      if (x + w > surface->w) {
        x = 8;
        y += row_h + 18;
        row_h = 0;
      }
      if (y + img.height + 16 > surface->h) {
        write();
        clear();
        x = 8, y = 8, row_h = 0;
      }
      const bool iso = img.type == IMAGE_TYPE_ISOMETRIC;
      const int tx = iso ? x + 30 * (k - 1) : x, ty = iso ? y + img.height - 30 * k : y;
      gfxDrawImage(n, tx, ty);
      gfxDrawImageTop(n, tx, ty);
      txtDraw(list[i].name, x, y + img.height + 3, txtFont(FONT_SMALL_PLAIN), (uint16_t)0x7FFF);
      x += w;
      row_h = std::max<int>(row_h, img.height);
    }
    write();
  }
};

TEST_F(BuildingsKit, EveryBuildingTypeAndHouseLevelHasAPictureOfItsOwn) {
  for (int climate = 0; climate < 3; climate++) {
    SCOPED_TRACE("climate " + std::to_string(climate));
    ASSERT_EQ(gfxLoadClimate(climate), 0);
    std::map<std::vector<uint8_t>, std::string> seen;
    std::vector<pictured> all(std::begin(houses), std::end(houses));
    all.insert(all.end(), std::begin(buildings), std::end(buildings));
    const std::vector<pictured> crops = fields();
    all.insert(all.end(), crops.begin(), crops.end());
    for (const pictured& p : all) {
        const int n = image_groups[p.group] + p.offset;
        ASSERT_GT(images[n].data_length, 0) << p.name;
        EXPECT_EQ(images[n].type, IMAGE_TYPE_ISOMETRIC) << p.name;
        auto [at, fresh] = seen.emplace(bytesOf(n), p.name);
        EXPECT_TRUE(fresh) << p.name << " looks like " << at->second;
    }
    const std::string suffix = "_climate" + std::to_string(climate);
    sheet(houses, std::size(houses), "houses" + suffix);
    sheet(buildings, std::size(buildings), "buildings" + suffix);
    sheet(crops.data(), crops.size(), "fields" + suffix);
    sheet(pieces, std::size(pieces), "pieces" + suffix);
  }
}

// The frames of a working building (water, smoke, a wheel, a flag, a crowd) stand on the
// building: the point the frames rise from or turn about lies on the building's own pixels.
TEST_F(BuildingsKit, FramesOfWorkingBuildingsStandOnThem) {
  enum foot { BOTTOM, POLE, MIDDLE };
  const struct {
    int group;
    foot at;
    const char* what;
  } animated[] = {
      {53, BOTTOM, "fountain 4"},   {54, BOTTOM, "fountain"},    {55, BOTTOM, "fountain 2"},  {56, BOTTOM, "fountain 3"},
      {25, BOTTOM, "reservoir"},    {44, BOTTOM, "wine"},        {122, BOTTOM, "oil"},        {123, BOTTOM, "weapons"},
      {124, BOTTOM, "furniture"},   {125, BOTTOM, "pottery"},    {22, POLE, "market"},        {210, POLE, "market fine"},
      {64, POLE, "prefecture"},     {38, MIDDLE, "quarry"},      {39, MIDDLE, "mine"},        {40, MIDDLE, "clay pit"},
      {65, MIDDLE, "timber"},       {81, MIDDLE, "engineer"},    {82, MIDDLE, "warehouse"},   {78, MIDDLE, "dock"},
      {168, MIDDLE, "dock 1"},      {169, MIDDLE, "dock 2"},     {170, MIDDLE, "dock 3"},     {45, MIDDLE, "amphitheatre"},
      {46, MIDDLE, "theatre"},      {48, MIDDLE, "colosseum"},   {49, MIDDLE, "gladiators"},  {50, MIDDLE, "lions"},
      {51, MIDDLE, "actors"},       {52, MIDDLE, "chariots"},
  };
  ASSERT_EQ(gfxLoadClimate(0), 0);
  const uint16_t ground = 0x1234;
  for (const auto& a : animated) {
    SCOPED_TRACE(a.what);
    const int n = image_groups[a.group];
    const image& b = images[n];
    const image& frame = images[n + 1];
    ASSERT_GT(b.anim_frames, 0);
    // The building's box at (bx, by) on an empty surface.
    std::fill(surface->pixels.begin(), surface->pixels.end(), ground);
    const int k = isoFootprintTiles(b.width), bx = 100, by = 100;
    gfxDrawImage(n, bx + 30 * (k - 1), by + b.height - 30 * k);
    gfxDrawImageTop(n, bx + 30 * (k - 1), by + b.height - 30 * k);
    int x = b.anim_offset_x, y = b.anim_offset_y;
    switch (a.at) {
    case BOTTOM: x += frame.width / 2, y += frame.height - 1; break;
    case POLE: x += 1, y += frame.height - 1; break;
    case MIDDLE: x += frame.width / 2, y += frame.height / 2; break;
    }
    ASSERT_TRUE(x >= 0 && y >= 0 && x < b.width && y < b.height) << "at " << x << ", " << y;
    // The point, or one within two pixels of it (the frames' own edge may fall on a gap).
    bool on = false;
    for (int dy = -2; dy <= 2; dy++)
      for (int dx = -2; dx <= 2; dx++)
        on = on || surface->pixels[(size_t)(by + y + dy) * surface->w + bx + x + dx] != ground;
    EXPECT_TRUE(on) << "at " << x << ", " << y << " of " << b.width << " x " << b.height;
  }
}

} // namespace
