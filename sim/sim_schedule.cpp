// sim_schedule.cpp: the job of each tick of the week and the fixed sequences of the week, month
// and year ends. A row whose owner is not built yet names its job and runs simStepPending.
#include "sim/sim.h"

#include "figures/fig.h"
#include "figures/form.h"
#include "figures/mil.h"
#include "map/bld.h"
#include "map/des.h"
#include "map/map_road.h"
#include "map/map_terrain.h"
#include "map/map_water.h"
#include "map/route.h"
#include "sim/career.h"
#include "sim/city_count.h"
#include "sim/city_emperor.h"
#include "sim/emp.h"
#include "sim/event.h"
#include "sim/city_fire.h"
#include "sim/city_health.h"
#include "sim/city_rating.h"
#include "sim/fin.h"
#include "sim/god.h"
#include "sim/house.h"
#include "sim/ind.h"
#include "sim/labor.h"
#include "sim/msg.h"
#include "sim/pop.h"
#include "sim/save.h"
#include "sim/store.h"
#include "sim/trade.h"
#include "ui/side.h"
#include "ui/side_build.h"
#include "ui/ui_window.h"
#include "view/amb.h"

#include <iterator>

// Holds the work of the simulation as data: a table indexed by tick, then the step lists that the
// week, month and year ends walk. simTick takes the row at position tick and runs its first
// step_count steps; after tick 49 simWeekEnd goes on to the lists below. Rows are found by
// position, not by their tick field, so they must stay in order. step_count must match the steps
// filled in, since a larger count would call a null run pointer. Routines that take arguments are
// wrapped in captureless lambdas because run takes none.
const sim_tick_row sim_tick_schedule[SIM_TICKS_PER_WEEK] = {
    {.tick = 0, .step_count = 0, .steps = {}}, // no job
    {.tick = 1, .step_count = 1, .steps = {{"godUpdate(1)", [] { godUpdate(1); }}}},
    {.tick = 2, .step_count = 1, .steps = {{"ambMusicUpdate", ambMusicUpdate}}},
    {.tick = 3, .step_count = 1, .steps = {{"minimapRefreshDue", simSetMinimapDue}}},
    {.tick = 4, .step_count = 1, .steps = {{"cityUpdateEmperor", cityUpdateEmperor}}},
    {.tick = 5, .step_count = 1, .steps = {{"formUpdateAll(0)", [] { formUpdateAll(0); }}}},
    {.tick = 6, .step_count = 1, .steps = {{"milNativesUpdate", milNativesUpdate}}},
    {.tick = 7, .step_count = 1, .steps = {{"mapLabelRoadNetworks", mapLabelRoadNetworks}}},
    {.tick = 8, .step_count = 1, .steps = {{"storeListGranariesWithFood", storeListGranariesWithFood}}},
    {.tick = 9, .step_count = 0, .steps = {}}, // no job
    {.tick = 10, .step_count = 1, .steps = {{"bldUpdateHighestId", bldUpdateHighestId}}},
    {.tick = 11, .step_count = 0, .steps = {}}, // no job
    {.tick = 12, .step_count = 1, .steps = {{"laborDecayAccess", laborDecayAccess}}},
    {.tick = 13, .step_count = 0, .steps = {}}, // no job
    {.tick = 14, .step_count = 0, .steps = {}}, // no job
    {.tick = 15, .step_count = 0, .steps = {}}, // no job
    {.tick = 16, .step_count = 1, .steps = {{"storeRecountIfDirty", storeRecountIfDirty}}},
    {.tick = 17, .step_count = 1, .steps = {{"storeGranaryStatsIfDirty", storeGranaryStatsIfDirty}}},
    {.tick = 18, .step_count = 1, .steps = {{"storeWorkshopStatsIfDirty", storeWorkshopStatsIfDirty}}},
    {.tick = 19, .step_count = 1, .steps = {{"mapUpdateDockAccess", mapUpdateDockAccess}}},
    {.tick = 20, .step_count = 1, .steps = {{"indProduce", indProduce}}},
    {.tick = 21, .step_count = 1, .steps = {{"mapUpdateRoadAccess", mapUpdateRoadAccess}}},
    {.tick = 22, .step_count = 1, .steps = {{"houseUpdateCapacity", houseUpdateCapacity}}},
    {.tick = 23, .step_count = 1, .steps = {{"popUpdateMigration", popUpdateMigration}}},
    {.tick = 24, .step_count = 1, .steps = {{"popEvictOvercrowded", popEvictOvercrowded}}},
    {.tick = 25,
     .step_count = 5,
     .steps = {{"laborCountNeeds", laborCountNeeds},
               {"laborUpdateUnemployment", laborUpdateUnemployment},
               {"laborSetBuildingPercent", laborSetBuildingPercent},
               {"laborAssignWaterWorkers", laborAssignWaterWorkers},
               {"laborAssignWorkers", laborAssignWorkers}}},
    {.tick = 26, .step_count = 0, .steps = {}}, // no job
    {.tick = 27, .step_count = 1, .steps = {{"mapUpdateWaterSupply", mapUpdateWaterSupply}}},
    {.tick = 28, .step_count = 1, .steps = {{"mapUpdateWellCoverage", mapUpdateWellCoverage}}},
    {.tick = 29, .step_count = 1, .steps = {{"formUpdateAll(1)", [] { formUpdateAll(1); }}}},
    {.tick = 30, .step_count = 1, .steps = {{"minimapRefreshDue", simSetMinimapDue}}},
    {.tick = 31, .step_count = 1, .steps = {{"figSpawnBuildingWalkers", figSpawnBuildingWalkers}}},
    {.tick = 32, .step_count = 1, .steps = {{"tradeSpawnTraders", tradeSpawnTraders}}},
    {.tick = 33,
     .step_count = 2,
     .steps = {{"cityCountBuildings(1)", [] { cityCountBuildings(1); }},
               {"cityUpdateCoverage", cityUpdateCoverage}}},
    {.tick = 34, .step_count = 1, .steps = {{"finShowTreasury", finShowTreasury}}},
    {.tick = 35, .step_count = 1, .steps = {{"houseDecayServices", houseDecayServices}}},
    {.tick = 36, .step_count = 1, .steps = {{"houseUpdateServiceLevels", houseUpdateServiceLevels}}},
    {.tick = 37,
     .step_count = 2,
     .steps = {{"desUpdate", desUpdate},
               {"desAddTerrain", desAddTerrain}}},
    {.tick = 38, .step_count = 1, .steps = {{"houseUpdateDesirability", houseUpdateDesirability}}},
    {.tick = 39, .step_count = 1, .steps = {{"houseEvolveAll", houseEvolveAll}}},
    {.tick = 40, .step_count = 1, .steps = {{"bldSweepStates", bldSweepStates}}},
    {.tick = 41, .step_count = 0, .steps = {}}, // no job
    {.tick = 42, .step_count = 0, .steps = {}}, // no job
    {.tick = 43, .step_count = 1, .steps = {{"citySpreadFire", citySpreadFire}}},
    {.tick = 44, .step_count = 1, .steps = {{"cityUpdateFireCollapse", cityUpdateFireCollapse}}},
    {.tick = 45, .step_count = 1, .steps = {{"cityUpdateCrime", cityUpdateCrime}}},
    {.tick = 46, .step_count = 1, .steps = {{"indWheatExtraGrowth", indWheatExtraGrowth}}},
    {.tick = 47, .step_count = 0, .steps = {}}, // no job
    {.tick = 48, .step_count = 1, .steps = {{"finDecayTaxCoverage", finDecayTaxCoverage}}},
    {.tick = 49, .step_count = 1, .steps = {{"houseUpdateServiceAverages", houseUpdateServiceAverages}}},
};
static_assert(std::size(sim_tick_schedule) == SIM_TICKS_PER_WEEK);

// Runs while month still holds the month that is ending, though week is already 0: week 15 becomes
// 16, exceeds 15 and is reset before simMonthEnd is called. simMonthCounters comes first, so every
// later step sees immigrated_this_month at 0 and the festival count already raised. The water
// image step reads the map size when it runs, and its last column and row are width - 1 and height
// - 1.
const sim_step sim_month_end_steps[] = {
    {"simMonthCounters", simMonthCounters},
    {"cityUpdateHealth", cityUpdateHealth},
    {"eventRandom", eventRandom},
    {"finCollectTaxes", finCollectTaxes},
    {"finPayWages", finPayWages},
    {"finPayInterest", finPayInterest},
    {"finPaySalary", finPaySalary},
    {"storeFeedHouses", storeFeedHouses},
    {"milDistantBattleMonthly", milDistantBattleMonthly},
    {"milInvasionsMonthly", milInvasionsMonthly},
    {"eventUpdateRequests", eventUpdateRequests},
    {"eventUpdateDemandChanges", eventUpdateDemandChanges},
    {"eventUpdatePriceChanges", eventUpdatePriceChanges},
    {"careerTickExtension", careerTickExtension},
    {"formMoraleMonthly", formMoraleMonthly},
    {"msgTickCooldowns", msgTickCooldowns},
    {"mapUpdateRoadImages", mapUpdateRoadImages},
    {"mapUpdateWaterImages(whole map)", [] { mapUpdateWaterImages(0, 0, map_view.map_width - 1, map_view.map_height - 1); }},
    {"routeBuildWalkerGrid", routeBuildWalkerGrid},
    {"msgSortLog", msgSortLog},
};
// The header declares the array without a bound, so other files cannot take its size. The count is
// therefore computed here, where the initializer is visible, and follows added or removed rows by
// itself.
const size_t sim_month_end_step_count = std::size(sim_month_end_steps);

// Month 11 becomes 12, is reset to 0, and then these steps run with year still naming the year
// that ends. A step that needs the new year number belongs in sim_year_end_steps instead.
const sim_step sim_year_end_first_steps[] = {
    {"empExpand", empExpand},
    {"simInvalidateUndo", simInvalidateUndo}
};
const size_t sim_year_end_first_step_count = std::size(sim_year_end_first_steps);

// By now year has advanced by one, except at SIM_YEAR_LAST, where it stays put and these steps
// still run. simClearExportDoubling is last, so the steps before it still find
// export_price_doubled as the year left it.
const sim_step sim_year_end_steps[] = {
    {"popRecountByLevel", popRecountByLevel},
    {"finRollTaxYear", finRollTaxYear},
    {"finRollYear", finRollYear},
    {"finPayTribute", finPayTribute},
    {"tradeResetTraded", tradeResetTraded},
    {"citySetWindDirection", citySetWindDirection},
    {"cityUpdateRatings(1)", [] { cityUpdateRatings(1); }},
    {"simClearExportDoubling", simClearExportDoubling},
};
const size_t sim_year_end_step_count = std::size(sim_year_end_steps);

// The counterpart of cityUpdateRatings(1) in the year end list: simMonthEnd takes one branch or
// the other, so a month end gets a single rating pass, with argument 1 when month wraps to 0 and 0
// otherwise.
const sim_step sim_month_ratings_step = {"cityUpdateRatings(0)", [] { cityUpdateRatings(0); }};

// These follow either branch of simMonthEnd, so month is already the new one.
// simThirdMissionReminder relies on that: its test for month 5 passes when month 4 has just ended.
const sim_step sim_after_month_steps[] = {
    {"popHistoryRecord", popHistoryRecord},
    {"godUpdateFestival", godUpdateFestival},
    {"simThirdMissionReminder", simThirdMissionReminder},
};
const size_t sim_after_month_step_count = std::size(sim_after_month_steps);

// The last step of simMonthEnd, reached with tick and week at 0 and the new month and year set.
// The happiness step and the weekly steps of the same week end come only after it.
const sim_step sim_autosave_step = {"saveWriteGame(last.sav)", saveAutosave};

// week is tested after it advances, so this runs as week becomes 8 and again as it wraps to 0,
// eight weeks apart. At week 0 the whole month end has run before it.
const sim_step sim_happiness_step = {"cityUpdateHappiness", cityUpdateHappiness};

// Ends every week end. In simTutorialSteps the senate check comes last because it can return
// early: with a population goal of 500 the threshold is 480, so 479 people in week 3 leave the
// function there, while in week 0 a placed senate is enough.
const sim_step sim_week_steps[] = {
    {"simTutorialSteps", simTutorialSteps},
};
const size_t sim_week_step_count = std::size(sim_week_steps);

// What the player may build changed: the build menus, the category buttons, and the city
// window's background while it is current.
const sim_step sim_build_menu_refresh_steps[] = {
    {"sideUpdateBuildAvailability", sideUpdateBuildAvailability},
    {"sideUpdateBuildButtons", sideUpdateBuildButtons},
    {"sideDrawCityBackground(city window)", [] {
       // The window is tested when the step runs, and the redraw comes after both updates. One
       // simTutorialSteps call can run this list twice: with the granary filled, both population
       // flags 0 and 460 people, the 250 branch sets its flag and the 450 branch follows at once.
       if (window_id == WINDOW_CITY)
         sideDrawCityBackground();
     }},
};
const size_t sim_build_menu_refresh_step_count = std::size(sim_build_menu_refresh_steps);
