// test_info_kit.cpp: the information window over a kit game on "coast60.map", in both kit
// languages, by the mouse through the whole frame (sysFrame): a house, a granary with its
// special-orders list, a workshop, walkers by a road and a legion, each opened by a right click;
// every text the panel draws is one of the kit's and stands inside the box, the panel's sound
// plays once. QZ_SCENE_DIR=DIR keeps the frames there as info_<language>_<panel>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/gfx_display.h"
#include "engine/snd.h"
#include "engine/snd_local.h"
#include "info_fixture.h"
#include "kit_images.h"
#include "map/model.h"
#include "platform/plat_sound.h"
#include "sim/house.h"
#include "sim/scn.h"
#include "ui/warn.h"

namespace {

struct Tile {
  int x, y;
};

intptr_t windowProc(plat_window w, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  return platDefWindowProc(w, message, wparam, lparam);
}

// The kit's data set of the test's language, written once for the suite when a test first asks
// for it: the Chinese one copied from the build's, the English one written by the kit.
class InfoKit : public uit::UiTest, public ::testing::WithParamInterface<const char*> {
protected:
  static void TearDownTestSuite() {
    delete zh_;
    delete en_;
    zh_ = en_ = nullptr;
  }
  static qzt::ScratchDir* dataSet(const std::string& language) {
    qzt::ScratchDir*& dir = language == "en" ? en_ : zh_;
    if (!dir) {
      dir = new qzt::ScratchDir("qz-info-" + language);
      const bool ok = language == "en" ? qzt::run({qzt::binary("qzkit"), dir->str()}, dir->path(),
                                                  {{"QZ_KIT_LANG", "en"}}, 600)
                                                     .exit_code == 0
                                       : qzt::copyKitData(dir->path());
      if (!ok) {
        delete dir;
        dir = nullptr;
      }
    }
    return dir;
  }
  void SetUp() override {
    UiTest::SetUp();
    qzt::ScratchDir* dir = dataSet(GetParam());
    ASSERT_NE(dir, nullptr) << "the kit's data set";
    dir_ = dir->path();
    char cwd[FILE_PATH_MAX];
    platGetcwd(cwd, sizeof cwd);
    saved_cwd_ = cwd;
    ASSERT_EQ(platChdir(dir->str().c_str()), 1);
    std::strcpy(start_directory, dir->str().c_str());
    surface_ = std::make_unique<gfxt::Surface>(800, 600, 0);
    ASSERT_EQ(sysLoadGraphics(), GFX_LOAD_OK);
    ASSERT_EQ(txtLoad("qz.eng", "qz_mm.eng"), 1);
    ASSERT_EQ(txtLoadFont(), 1);
    gfxSetScreenSize(800, 600);
    back_buffer = surface_->pixels.data();
    uit::resetUi();
    screen_offset_x = 80;
    screen_offset_y = 60;
    gfxClearScreen();
    ASSERT_EQ(modelLoad(), 1);
    sysSettingsDefaults(&settings);
    settings.custom_play = 2;
    settings.warnings_on = 0;
    settings.speech_on = 1;
    ASSERT_EQ(scnStartMission((dir_ / "coast60.map").string().c_str()), 1);
    gfxLoadClimate(scenario_active.climate);
    gfxSetScreenSize(800, 600);
    back_buffer = screen().pixels.data();
    ASSERT_EQ(gfxAllocScreenCopyBuffer(), 1);
    ASSERT_EQ(platRegisterClass("InfoKit", windowProc, 0), 1);
    main_window = platCreateWindow("InfoKit", "", PLAT_WS_POPUP, 0, 0, 800, 600);
    ASSERT_EQ(sndInit(), 1);
    client_rect = {0, 0, 800, 600};
    surface_width = 800;
    surface_height = 600;
    platScreenSize(&desktop_width, &desktop_height);
    sidebar_collapsed = 0;
    viewLayoutSidebarExpanded();
    window_id = WINDOW_CITY;
    full_redraw = 1;
    warnResetSlots();
    cityPlayed().treasury = 100000;
    // The city: a road from the entry down to row 37 and along it, the buildings below it.
    build(BUILDING_ROAD, {59, 30}, {59, 37});
    build(BUILDING_ROAD, {16, 37}, {59, 37});
    bldSweepStates();
  }
  void TearDown() override {
    sndShutdown();
    main_window = 0;
    kitt::unloadImages(surface_);
    platChdir(saved_cwd_.c_str());
    start_directory[0] = 0;
    UiTest::TearDown();
  }
  gfxt::Surface& screen() { return *surface_; }
  void frame(int x, int y, int buttons, uint32_t ms = 20) {
    mouse_client_x = (int16_t)x;
    mouse_client_y = (int16_t)y;
    mouse_buttons = (uint8_t)buttons;
    platHeadlessAdvanceMs(ms);
    sysFrame();
  }
  void lookAt(Tile t) {
    viewCentreOn(mapOffset(t.x, t.y));
    mouse_at_edge = 0;
    frame(300, 300, 0);
  }
  Tile screenOf(Tile t) {
    EXPECT_EQ(viewFindGridOffset(mapOffset(t.x, t.y)), 1);
    return {view_origin_x + 60 * (map_query_x - view_camera_column) - ((map_query_y & 1) ? 30 : 0) + 29,
            view_origin_y + 15 * (map_query_y - view_camera_row)};
  }
  // A construction as the mouse makes it, the type dropped afterwards.
  void build(int type, Tile a, Tile b) {
    qzt::conBuild(type, a.x, a.y, b.x, b.y);
    construction_type = 0;
  }
  void build(int type, Tile a) { build(type, a, a); }
  int32_t at(Tile t) { return map_building_id[mapOffset(t.x, t.y)]; }
  // The first building of the type and its top-left tile.
  int32_t find(int type, Tile* tile = nullptr) {
    for (int32_t id = 1; id < BUILDING_COUNT; id++)
      if (buildings[id].alive != BUILDING_STATE_UNUSED && buildings[id].type == type) {
        if (tile)
          *tile = {buildings[id].x, buildings[id].y};
        return id;
      }
    return 0;
  }
  // The view over the tile, then a right click on it; the frames after it draw the window.
  void rightClick(Tile t) {
    for (int i = 0; i < 3 && window_id != WINDOW_CITY; i++) {
      frame(300, 300, 2);
      frame(300, 300, 0);
    }
    lookAt(t);
    const Tile s = screenOf(t);
    frame(s.x, s.y, 0);
    frame(s.x, s.y, 2);
    frame(s.x, s.y, 0);
    ASSERT_EQ(window_id, WINDOW_BUILDING_INFO);
    frame(s.x, s.y, 0);
  }
  // The window drawn again with its steps collected.
  qzt::InfoTrace& collect() {
    trace_.start();
    full_redraw = 1;
    frame(mouse_client_x, mouse_client_y, 0);
    trace_.stop();
    return trace_;
  }
  // Every text drawn is an item of the kit's text and stands inside the box.
  void checkTexts(const qzt::InfoTrace& t) {
    const int left = info_window.x, top = info_window.orders_open ? 32 : info_window.y;
    const int right = left + 464, bottom = top + 16 * (info_window.orders_open ? 28 : info_window.height_blocks);
    int texts = 0;
    for (const info_trace_entry& e : t.entries) {
      if (e.kind != INFO_TRACE_TEXT && e.kind != INFO_TRACE_NUMBER && e.kind != INFO_TRACE_COUNT)
        continue;
      SCOPED_TRACE(std::to_string(e.group) + "/" + std::to_string(e.item));
      EXPECT_GE(e.x, left);
      EXPECT_GE(e.y, top);
      EXPECT_LE(e.y + 12, bottom);
      if (e.kind != INFO_TRACE_TEXT)
        continue;
      texts++;
      txtGet(e.group, e.item);
      const std::string s = text_current;
      EXPECT_FALSE(s.empty());
      EXPECT_NE(s, std::to_string(e.group) + "/" + std::to_string(e.item)) << "a gap of the kit's text";
      const int w = txtGameWidth(e.group, e.item, txtFont(e.font));
      if (e.mode == 0)
        EXPECT_LE(e.x + w, right - 4);
      else if (e.mode == 1)
        EXPECT_LE(w, e.value);
      else
        EXPECT_LE(e.x + e.value, right);
    }
    EXPECT_GT(texts, 2);
  }
  void keep(const char* panel) {
    if (const char* dir = std::getenv("QZ_SCENE_DIR")) {
      const std::string path = std::string(dir) + "/info_" + GetParam() + "_" + panel + ".png";
      platWritePng(path.c_str(), screen().pixels.data(), 800, 600, 1600, 0x555);
    }
  }
  void house() {
    const int32_t id = at({30, 38});
    ASSERT_GT(id, 0);
    houseSetLevel(id, BUILDING_HOUSE_0 + 6);
    building& b = buildings[id];
    b.pop = 12;
    b.spare_room = 3;
    b.tax_cvr = 20;
    b.tax_income = 140;
    b.happiness = 55;
    b.inventory[0] = 30;
    b.inventory[1] = 12;
    b.inventory[7] = 2;
    rightClick({30, 38});
    EXPECT_EQ(info_window.building_id, id);
    const qzt::InfoTrace& t = collect();
    EXPECT_EQ(t.titleGroup(), 29);
    checkTexts(t);
    keep("house");
  }

  void granary() {
    Tile tile{};
    const int32_t id = find(BUILDING_GRANARY, &tile);
    ASSERT_GT(id, 0);
    building& g = buildings[id];
    g.employees = 9;
    g.inventory[2] = 400;
    g.inventory[4] = 100;
    g.inventory[1] = 1900;
    stream_file_names[1][0] = 0;
    rightClick(tile);
    EXPECT_STREQ(stream_file_names[1], "wavs\\granary.wav");
    stream_file_names[1][0] = 0;
    const qzt::InfoTrace& t = collect();
    EXPECT_STREQ(stream_file_names[1], "") << "a redraw plays no sound";
    EXPECT_EQ(t.titleGroup(), 98);
    checkTexts(t);
    keep("granary");
    // The orders button under the panel opens the list; a click on the wheat row refuses it.
    const int bx = info_window.x + 200, by = info_window.y + 16 * info_window.height_blocks - 24;
    frame(bx, by, 0);
    frame(bx, by, 1);
    frame(bx, by, 0);
    ASSERT_EQ(info_window.orders_open, 1);
    frame(info_window.x + 250, 82 + 5, 0);
    frame(info_window.x + 250, 82 + 5, 1);
    frame(info_window.x + 250, 82 + 5, 0);
    EXPECT_EQ(storeSettingOf(id).resource_state[food_resource_list[0]], STORAGE_REFUSE);
    const qzt::InfoTrace& orders = collect();
    EXPECT_TRUE(orders.text(99, 8));
    checkTexts(orders);
    keep("granary_orders");
  }

  void workshop() {
    const int32_t id = at({38, 38});
    ASSERT_GT(id, 0);
    buildings[id].employees = 6;
    buildings[id].goods = 1;
    buildings[id].inventory[0] = 150;
    rightClick({38, 38});
    const qzt::InfoTrace& t = collect();
    EXPECT_EQ(t.titleGroup(), 126);
    EXPECT_EQ(t.numbers().front(), 37);
    checkTexts(t);
    keep("workshop");
  }

  void walkers() {
    const int32_t cart = figCreate(1, FIGURE_CART_PUSHER, 42, 37, 2);
    figures[cart].action = 21;
    figures[cart].resource = RESOURCE_POTTERY;
    figures[cart].image = static_cast<int16_t>(image_groups[107] + 2); // as its walk step draws it
    figures[cart].agent_for = static_cast<int16_t>(find(BUILDING_POTTERY_WORKSHOP));
    figures[cart].target_building = static_cast<int16_t>(find(BUILDING_GRANARY));
    const int32_t prefect = figCreate(1, FIGURE_PREFECT, 43, 37, 6);
    figures[prefect].action = FIGURE_ACTION_ROAMING;
    figures[prefect].image = static_cast<int16_t>(image_groups[117] + 6);
    rightClick({42, 37});
    EXPECT_EQ(info_window.kind, INFO_KIND_TERRAIN);
    EXPECT_EQ(info_window.figure_count, 2);
    const qzt::InfoTrace& t = collect();
    EXPECT_TRUE(t.text(64, FIGURE_CART_PUSHER));
    EXPECT_TRUE(t.text(129, 15)) << "the route line of a delivery";
    checkTexts(t);
    // The portrait shows the walker: it differs from an empty portrait slot.
    int drawn = 0;
    for (int y = 0; y < 48; y++)
      for (int x = 0; x < 48; x++)
        drawn += screen().at(info_window.x + 27 + x, info_window.y + 47 + y) != 0;
    EXPECT_GT(drawn, 1000);
    keep("walker");
    // The second portrait picked: the prefect's details.
    const int px = info_window.x + 26 + 60 + 20, py = info_window.y + 60;
    frame(px, py, 0);
    frame(px, py, 1);
    frame(px, py, 0);
    EXPECT_EQ(info_window.selected_figure, 1);
    const qzt::InfoTrace& p = collect();
    EXPECT_TRUE(p.text(64, FIGURE_PREFECT));
    checkTexts(p);
    keep("walker_picked");
  }

  void legion() {
    const int32_t fort = find(BUILDING_FORT);
    ASSERT_GT(fort, 0);
    const int32_t legion = buildings[fort].formation_id;
    ASSERT_GT(legion, 0);
    formation& m = formations[legion];
    for (int i = 0; i < 6; i++) {
      const int32_t s = figCreate(1, FIGURE_FORT_JAVELIN, 24 + i % 3, 39 + i / 3, 0);
      figures[s].action = FIGURE_ACTION_SOLDIER_AT_FORT;
      figures[s].formation = static_cast<int16_t>(legion);
      figures[s].image = static_cast<int16_t>(image_groups[202] + 4);
    }
    formRecountAll();
    m.morale = 70;
    m.at_fort = 0;
    rightClick({24, 39});
    EXPECT_EQ(info_window.kind, INFO_KIND_LEGION);
    EXPECT_EQ(info_window.formation_id, legion);
    const qzt::InfoTrace& t = collect();
    EXPECT_EQ(t.titleGroup(), 138);
    EXPECT_TRUE(t.text(138, 58)) << "away from its fort: the return button";
    checkTexts(t);
    // The mouse over a formation button shows its texts.
    frame(info_window.x + 19 + 85 * 2 + 40, info_window.y + 180, 0);
    frame(info_window.x + 19 + 85 * 2 + 40, info_window.y + 180, 0);
    EXPECT_EQ(hovered_button, 3);
    keep("legion");
  }

  qzt::InfoTrace trace_;
  std::filesystem::path dir_;
  std::string saved_cwd_;
  std::unique_ptr<gfxt::Surface> surface_;
  static inline qzt::ScratchDir* zh_ = nullptr;
  static inline qzt::ScratchDir* en_ = nullptr;
};


TEST_P(InfoKit, EveryPanelInTheKitsTextInsideItsBox) {
  // The city: a house, a granary, two workshops, a fort by the road; then the game is paused,
  // so that the walkers and soldiers put on the map stay where they are.
  build(BUILDING_HOUSE_0, {30, 38});
  build(BUILDING_GRANARY, {34, 38});
  build(BUILDING_POTTERY_WORKSHOP, {38, 38});
  build(BUILDING_POTTERY_WORKSHOP, {44, 38});
  build(BUILDING_FORT_JAVELIN, {20, 39});
  bldSweepStates();
  settings.paused = 1;
  {
    SCOPED_TRACE("house");
    house();
  }
  {
    SCOPED_TRACE("granary");
    granary();
  }
  {
    SCOPED_TRACE("workshop");
    workshop();
  }
  {
    SCOPED_TRACE("walkers");
    walkers();
  }
  {
    SCOPED_TRACE("legion");
    legion();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, InfoKit, ::testing::Values("zh", "en"));

} // namespace
