// test_view_overlay_town.cpp: the overlays over a town grown by the simulation: the runner's
// town with a school, a library, an academy, a theatre, an amphitheatre, a colosseum with its
// pits, baths, barbers, a hospital and a forum, grown for two years. For every overlay, chosen
// houses (one for each height their values give) are drawn alone and their columns read back
// against the values of their records that the overlay measures; the water and desirability
// overlays by the colours of the houses' flat tiles; the problems overlay by what it marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys_settings.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/house.h"
#include "sim/qzsim.h"
#include "sim_fixture.h"
#include "town_script.h"
#include "view/ovl.h"
#include "view/view.h"
#include "view_overlay_fixture.h"

namespace {

using namespace ovlt;

// The services of the town beside its temples, markets, prefects, engineers and clinics, on
// the free tiles by its streets, built once its first prefects work (a forum of the first days
// burns down).
const char* const town_services =
    "ticks 4800\nbuild school 11 16\nbuild academy 11 22\nbuild library 18 19\nbuild theatre 21 16\n"
    "build amphitheatre 21 22\nbuild baths 28 19\nbuild barber 31 16\nbuild hospital 31 22\n"
    "build forum 38 19\nbuild actor_colony 41 22\nbuild colosseum 51 21\nbuild gladiator_school 51 34\n"
    "build lion_house 51 40\nbuild barber 41 16\n";

// The height the overlay's scale gives a building's value, -1 for no column; the Part's table
// of columns, written out again.
int32_t expectedHeight(int32_t overlay, const building& b) {
  const bool house = b.house_size != 0;
  auto scaled = [](int32_t v) { return std::min<int32_t>(v, 10); };
  auto access = [&](int32_t service) { return house && b.service_access[service] ? scaled(b.service_access[service] / 10) : -1; };
  switch (overlay) {
  case OVERLAY_RELIGION: return house && b.religion > 0 ? scaled(b.religion * 17 / 10) : -1;
  case OVERLAY_FIRE: return b.fire_risk > 0 ? scaled(b.fire_risk / 10) : -1;
  case OVERLAY_DAMAGE: return b.damage > 0 ? scaled(b.damage / 20) : -1;
  case OVERLAY_CRIME: {
    if (!house || b.happiness >= 50)
      return -1;
    const int32_t h = b.happiness;
    return h == 0 ? 10 : h <= 10 ? 8 : h <= 20 ? 6 : h <= 30 ? 4 : h <= 40 ? 2 : 1;
  }
  case OVERLAY_ENTERTAINMENT: return house && b.entertainment > 0 ? scaled(b.entertainment / 10) : -1;
  case OVERLAY_THEATRE: return access(HOUSE_SERVICE_THEATRE);
  case OVERLAY_AMPITHEATRE: return access(HOUSE_SERVICE_AMPHITHEATRE_1);
  case OVERLAY_COLLOSEUM: return access(HOUSE_SERVICE_COLOSSEUM_1);
  case OVERLAY_HIPPODROME: return access(HOUSE_SERVICE_HIPPODROME);
  case OVERLAY_EDUCATION: return !house ? -1 : b.education == 1 ? 2 : b.education == 2 ? 5 : b.education == 3 ? 8 : -1;
  case OVERLAY_SCHOOL: return access(HOUSE_SERVICE_SCHOOL);
  case OVERLAY_LIBRARY: return access(HOUSE_SERVICE_LIBRARY);
  case OVERLAY_ACADEMY: return access(HOUSE_SERVICE_ACADEMY);
  case OVERLAY_BARBER: return access(HOUSE_SERVICE_BARBER);
  case OVERLAY_BATHS: return access(HOUSE_SERVICE_BATHS);
  case OVERLAY_CLINIC: return access(HOUSE_SERVICE_CLINIC);
  case OVERLAY_HOSPITAL: return access(HOUSE_SERVICE_HOSPITAL);
  case OVERLAY_TAX_INCOME: {
    const int32_t t = (b.tax_income / 2) * cityPlayed().tax_rate / 100;
    return house && t > 0 ? scaled(t / 25) : -1;
  }
  case OVERLAY_FOOD_STOCKS: {
    if (!house || b.pop <= 0 || modelHouse(b.sub_type).food_types == 0)
      return -1;
    const int32_t food = b.inventory[0] + b.inventory[1] + b.inventory[2] + b.inventory[3];
    const int32_t p = food * 100 / b.pop;
    return p > 200 ? -1 : p >= 100 ? 1 : p >= 1 ? 5 : 10;
  }
  case OVERLAY_SERVICE_REACH: return !house && b.acc > 0 ? scaled(b.acc * 100 / 300 / 10) : -1;
  default: return -1;
  }
}

// The value the overlay measures, by which the test picks its houses (the lowest and highest
// of each height).
int32_t measuredValue(int32_t overlay, const building& b) {
  const overlay_row& row = ovlRow(overlay);
  if (row.access_service >= 0)
    return b.service_access[row.access_service];
  switch (overlay) {
  case OVERLAY_RELIGION: return b.religion;
  case OVERLAY_FIRE: return b.fire_risk;
  case OVERLAY_DAMAGE: return b.damage;
  case OVERLAY_CRIME: return b.happiness;
  case OVERLAY_ENTERTAINMENT: return b.entertainment;
  case OVERLAY_EDUCATION: return b.education;
  case OVERLAY_TAX_INCOME: return b.tax_income;
  case OVERLAY_FOOD_STOCKS: return b.pop > 0 ? (b.inventory[0] + b.inventory[1] + b.inventory[2] + b.inventory[3]) * 100 / b.pop : 0;
  case OVERLAY_SERVICE_REACH: return b.acc;
  default: return 0;
  }
}

int expectedSet(int32_t overlay) {
  return overlay == OVERLAY_FIRE || overlay == OVERLAY_DAMAGE || overlay == OVERLAY_CRIME || overlay == OVERLAY_FOOD_STOCKS;
}

// The two towns: the runner's town with the services above on a blank map, grown for two years
// and eleven months (the taxes of the year stand high), and the farming town on the coast map,
// whose houses eat, grown for a year (its houses hold from half to twice as much food as people).
enum town_kind { SERVICES_TOWN = 0, FARM_TOWN = 1 };

int townOf(int32_t overlay) { return overlay == OVERLAY_FOOD_STOCKS ? FARM_TOWN : SERVICES_TOWN; }

class OverlayTown : public ::testing::TestWithParam<int32_t> {
protected:
  static std::unique_ptr<simt::GameFolder> folder;
  static int grown; // the town standing, -1 none

  // Grows the town unless it stands already; false when it could not be started.
  static bool grow(int town) {
    if (grown == town)
      return true;
    grown = -1;
    folder.reset();
    folder = std::make_unique<simt::GameFolder>();
    if (!folder->ok())
      return false;
    // The map's images are numbered below the overlay's fixture pictures.
    installImages();
    for (int g = 0; g < IMAGE_GROUP_COUNT; g++)
      image_groups[g] = (uint16_t)(100 + 9 * g);
    const std::string script =
        town == FARM_TOWN ? qzt::farmTownScript() : "wages 38\n" + qzt::townScript() + town_services;
    qzt::writeText(*folder / "town.txt", script);
    static qzsim_options options;
    options = qzsim_options{};
    std::snprintf(options.data_dir, sizeof(options.data_dir), "%s", folder->path().string().c_str());
    std::snprintf(options.script, sizeof(options.script), "%s", (*folder / "town.txt").string().c_str());
    if (town == FARM_TOWN)
      std::snprintf(options.map_file, sizeof(options.map_file), "%s", (*folder / "coast60.map").string().c_str());
    options.blank_class = town == FARM_TOWN ? -1 : 1;
    char error[512];
    if (!qzsimReadScript(options.script, error, sizeof(error)) || !qzsimStart(options))
      return false;
    if (!qzsimRunScript(error, sizeof(error)))
      return false;
    const int ticks = town == FARM_TOWN ? 9600 : 2 * 9600 + 4000; // the services' script waits 4800
    for (int t = 0; t < ticks; t++)
      qzsimTick();
    // At the end of the year the governor raises the taxes: the overlay shows what the year's
    // payments would bring at the new rate.
    if (town == SERVICES_TOWN)
      cityPlayed().tax_rate = 25;
    grown = town;
    return true;
  }
  static void TearDownTestSuite() {
    std::memset(&image_index, 0, sizeof image_index);
    gfx_main_data_ready = 0;
    map_style = 0;
    grown = -1;
    folder.reset();
  }

  std::unique_ptr<gfxt::Surface> surface;
  // The town grown, the overlay pictures in and the 1024 layout with the side panel collapsed.
  bool ready(int town) {
    surface.reset();
    if (!grow(town))
      return false;
    surface = std::make_unique<gfxt::Surface>(1024, 768, 0);
    installImages();
    viewLayoutSidebarCollapsed();
    return true;
  }
  void TearDown() override {
    surface.reset();
    map_style = 0;
  }

  // The tile of the footprint that it is drawn from.
  static int32_t drawTileOf(const building& b) {
    for (int r = 0; r < b.size; r++)
      for (int c = 0; c < b.size; c++) {
        const int32_t g = mapOffset(b.x + c, b.y + r);
        if (map_edge[g] & EDGE_DRAW_TILE)
          return g;
      }
    return 0;
  }
  // The frame of the overlay with only the building drawn (no other draw tile, no walkers), the
  // camera on it; the screen position of its draw tile into (sx, sy).
  void drawAlone(int32_t overlay, int32_t id, int* sx, int* sy) {
    static uint8_t edges[MAP_GRID_CELLS];
    static int16_t walkers[MAP_GRID_CELLS];
    std::memcpy(edges, map_edge, sizeof edges);
    std::memcpy(walkers, map_figure_id, sizeof walkers);
    const int32_t g = drawTileOf(buildings[id]);
    for (int32_t i = 0; i < MAP_GRID_CELLS; i++)
      map_edge[i] &= (uint8_t)~EDGE_DRAW_TILE;
    map_edge[g] = edges[g];
    std::memset(map_figure_id, 0, sizeof(map_figure_id));
    viewCentreOn(g);
    map_style = overlay;
    std::fill(surface->pixels.begin(), surface->pixels.end(), 0);
    viewDrawCityAtCamera();
    std::memcpy(map_edge, edges, sizeof edges);
    std::memcpy(map_figure_id, walkers, sizeof walkers);
    ASSERT_EQ(viewFindGridOffset(g), 1);
    *sx = view_origin_x + 60 * (map_query_x - map_view.camera_x) - ((map_query_y & 1) ? 30 : 0);
    *sy = view_origin_y + 15 * (map_query_y - map_view.camera_y) - 15;
  }
  // The buildings the test looks at: for each value of key among the candidates the one with
  // the lowest and the one with the highest value.
  template <typename Candidate, typename Key, typename Value>
  static std::vector<int32_t> chosen(Candidate&& candidate, Key&& key, Value&& value) {
    std::map<int32_t, std::pair<int32_t, int32_t>> low, high; // key: (value, id)
    for (int32_t id = 1; id <= last_building && id < BUILDING_COUNT; id++) {
      const building& b = buildings[id];
      if (b.alive != BUILDING_STATE_IN_USE || !candidate(b) || !drawTileOf(b))
        continue;
      const int32_t k = key(b), v = value(b);
      if (!low.count(k) || v < low[k].first)
        low[k] = {v, id};
      if (!high.count(k) || v > high[k].first)
        high[k] = {v, id};
    }
    std::vector<int32_t> ids;
    for (const auto& [k, first] : low) {
      ids.push_back(first.second);
      if (high[k].second != first.second)
        ids.push_back(high[k].second);
    }
    return ids;
  }
  template <typename Candidate, typename Key> static std::vector<int32_t> chosen(Candidate&& candidate, Key&& key) {
    return chosen(candidate, key, [](const building&) { return 0; });
  }
};

std::unique_ptr<simt::GameFolder> OverlayTown::folder;
int OverlayTown::grown = -1;

TEST_P(OverlayTown, ChosenHousesCarryTheColumnsTheirValuesGive) {
  const int32_t overlay = GetParam();
  ASSERT_TRUE(ready(townOf(overlay)));
  const bool on_houses = overlay != OVERLAY_SERVICE_REACH;
  const std::vector<int32_t> ids = chosen([&](const building& b) { return (b.house_size != 0) == on_houses; },
                                          [&](const building& b) { return expectedHeight(overlay, b); },
                                          [&](const building& b) { return measuredValue(overlay, b); });
  ASSERT_FALSE(ids.empty());
  for (int32_t id : ids) {
    const building& b = buildings[id];
    SCOPED_TRACE("building " + std::to_string(id) + " of type " + std::to_string(b.type) + " at " +
                 std::to_string(b.x) + "," + std::to_string(b.y));
    int sx = 0, sy = 0;
    drawAlone(overlay, id, &sx, &sy);
    const column_seen seen = readColumn(*surface, sx, sy);
    const int32_t want = expectedHeight(overlay, b);
    if (want < 0) {
      EXPECT_EQ(seen.set, -1) << "no column";
      continue;
    }
    EXPECT_EQ(seen.set, expectedSet(overlay));
    EXPECT_EQ(seen.height, want);
    if (want > 0) {
      EXPECT_EQ(seen.cap_x, sx + 5);
      EXPECT_EQ(seen.cap_y, sy + 15 - 10 * want - CAP_H);
    }
  }
}

// The overlays the town's values reach: each shows more than one height among its houses.
TEST_F(OverlayTown, TheTownsValuesGiveSeveralHeightsInTheMainOverlays) {
  for (int32_t overlay : {OVERLAY_RELIGION, OVERLAY_FIRE, OVERLAY_DAMAGE, OVERLAY_ENTERTAINMENT, OVERLAY_THEATRE,
                          OVERLAY_SCHOOL, OVERLAY_BARBER, OVERLAY_CLINIC, OVERLAY_TAX_INCOME, OVERLAY_FOOD_STOCKS}) {
    ASSERT_TRUE(ready(townOf(overlay)));
    const std::vector<int32_t> ids = chosen([](const building& b) { return b.house_size != 0; },
                                            [&](const building& b) { return expectedHeight(overlay, b); });
    EXPECT_GE(ids.size(), 2u) << ovlRow(overlay).name;
  }
}

INSTANTIATE_TEST_SUITE_P(Columns, OverlayTown,
                         ::testing::Values(OVERLAY_RELIGION, OVERLAY_FIRE, OVERLAY_DAMAGE, OVERLAY_CRIME,
                                           OVERLAY_ENTERTAINMENT, OVERLAY_THEATRE, OVERLAY_AMPITHEATRE,
                                           OVERLAY_COLLOSEUM, OVERLAY_HIPPODROME, OVERLAY_EDUCATION, OVERLAY_SCHOOL,
                                           OVERLAY_LIBRARY, OVERLAY_ACADEMY, OVERLAY_BARBER, OVERLAY_BATHS,
                                           OVERLAY_CLINIC, OVERLAY_HOSPITAL, OVERLAY_TAX_INCOME, OVERLAY_SERVICE_REACH,
                                           OVERLAY_FOOD_STOCKS),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           std::string name = ovlRow(info.param).name;
                           name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                           return name;
                         });

TEST_F(OverlayTown, BuildingsShowTheirWaterAndDesirabilityInTheirFlatColours) {
  ASSERT_TRUE(ready(SERVICES_TOWN));
  auto waterState = [](const building& b) {
    const uint16_t t = map_terrain[drawTileOf(b)];
    return ((t & TERRAIN_RESERVOIR_RANGE) ? 8 : 0) + ((t & TERRAIN_FOUNTAIN_RANGE) || b.well_sup ? 16 : 0);
  };
  // Houses reached by wells and the other buildings (upright ones aside), by state and kind.
  const std::vector<int32_t> ids = chosen(
      [](const building& b) { return !ovlKeepsUpright(ovlRow(OVERLAY_WATER), b) && b.type != BUILDING_WELL; },
      [&](const building& b) { return 100 * waterState(b) + 10 * (b.house_size != 0) + (b.size > 1); });
  ASSERT_GE(ids.size(), 3u);
  for (int32_t id : ids) {
    const building& b = buildings[id];
    int sx = 0, sy = 0;
    drawAlone(OVERLAY_WATER, id, &sx, &sy);
    const int kind = b.size == 1 ? 0 : 1; // the draw tile: the top tile alone, else the upper-left edge
    EXPECT_EQ(surface->at(sx + 29, sy + 15), colourOf(FLAT + waterState(b) + (b.house_size ? 4 : 0) + kind))
        << "building " << id << " of type " << b.type;
  }
  const std::vector<int32_t> by_band = chosen([](const building& b) { return b.house_size != 0; },
                                              [&](const building& b) { return ovlDesirabilityBand(map_desirability[drawTileOf(b)]); });
  ASSERT_GE(by_band.size(), 2u);
  for (int32_t id : by_band) {
    int sx = 0, sy = 0;
    drawAlone(OVERLAY_DESIRABILITY, id, &sx, &sy);
    EXPECT_EQ(surface->at(sx + 29, sy + 15), colourOf(BAND + ovlDesirabilityBand(map_desirability[drawTileOf(buildings[id])])))
        << "house " << id << " of desirability " << (int)map_desirability[drawTileOf(buildings[id])];
  }
}

TEST_F(OverlayTown, TheProblemsOverlayMarksTheWorkshopsWithoutClayOnScreen) {
  ASSERT_TRUE(ready(SERVICES_TOWN));
  std::vector<int32_t> workshops;
  for (int32_t id = 1; id <= last_building; id++)
    if (buildings[id].alive == BUILDING_STATE_IN_USE && buildings[id].type == BUILDING_POTTERY_WORKSHOP &&
        buildings[id].y > 50)
      workshops.push_back(id);
  ASSERT_GE(workshops.size(), 3u);
  const building& middle = buildings[workshops[workshops.size() / 2]];
  viewCentreOn(drawTileOf(middle));
  map_style = OVERLAY_PROBLEMS;
  viewDrawCityAtCamera();
  // The workshops of the row beside the one in the middle of the view: drawn, so marked.
  int marked = 0;
  for (int32_t id : workshops) {
    if (std::abs(buildings[id].x - middle.x) > 6)
      continue;
    EXPECT_EQ(buildings[id].problem, buildings[id].goods <= 0 ? 1 : 0) << "workshop " << id;
    marked += buildings[id].problem == 1;
  }
  EXPECT_GT(marked, 0) << "the town has no clay";
  for (int32_t id = 1; id <= last_building; id++) {
    if (buildings[id].house_size) {
      EXPECT_EQ(buildings[id].problem, 0) << "house " << id;
    }
  }
}

} // namespace
