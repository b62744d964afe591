// kit_missions.cpp: the career mission packs "mission1.pak" to "mission5.pak": each mission's
// start is a game begun on one of the kit's maps, saved through the game's own writer, and a
// pack is a table of file offsets by mission id followed by its missions' saved games.
#include "datakit/kit.h"
#include "datakit/kit_text.h"

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/sys_settings.h"
#include "engine/util.h"
#include "map/model.h"
#include "platform/plat.h"
#include "sim/city.h"
#include "sim/save.h"
#include "sim/scn.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace {

// One career mission: its id (the index of the packs' tables), the career rank it belongs to,
// the kit map it starts on and the pack that holds it.
struct kit_mission {
  int32_t id;
  int32_t rank;
  const char* map;
  int32_t pack; // 0..4
  int32_t population_goal;
};

// Two variants a rank from rank 2 on (ids 2k - 2 and 2k - 1), one for ranks 0 and 1; the maps
// grow with the rank.
const kit_mission kit_missions[SAVE_CAREER_MISSIONS] = {
    {0, 0, "river40", 0, 150},    {1, 1, "river40", 0, 400},    {2, 2, "coast60", 0, 700},
    {3, 2, "river40", 0, 700},    {4, 3, "coast60", 1, 1000},   {5, 3, "river80", 1, 1000},
    {6, 4, "river80", 1, 1500},   {7, 4, "coast60", 1, 1500},   {8, 5, "coast100", 2, 2000},
    {9, 5, "river80", 2, 2000},   {10, 6, "coast100", 2, 2500}, {11, 6, "river120", 2, 2500},
    {12, 7, "river120", 3, 3000}, {13, 7, "coast100", 3, 3000}, {14, 8, "river120", 3, 4000},
    {15, 8, "coast160", 3, 4000}, {16, 9, "coast160", 4, 5000}, {17, 9, "river120", 4, 5000},
    {18, 10, "coast160", 4, 6500}, {19, 10, "river120", 4, 6500}, {20, 11, "coast160", 4, 8000},
    {21, 11, "coast100", 4, 8000},
};

// Starts the mission's map as the game would and turns it into a career game of its rank.
int kitStartMission(const kit_mission& m) {
  std::memset(&settings, 0, sizeof(settings));
  settings.difficulty = 3; // 100 %: the pack holds the map's funds
  settings.custom_play = 2;
  random_a = RANDOM_SEED_A;
  random_b = RANDOM_SEED_B;
  utilRandomInit();
  if (!scnStartMission(m.map)) {
    std::fprintf(stderr, "qzkit: cannot start %s for mission %d\n", m.map, (int)m.id);
    return 0;
  }
  settings.custom_play = 0;
  settings.career_mission_id = m.id;
  settings.career_rank = m.rank;
  scenario_active.population_goal_enabled = 1;
  scenario_active.population_goal = m.population_goal;
  if (m.rank <= 1) {
    // The first two missions teach their steps on the briefing's third line: they ask for
    // people and culture only, so that their goals fill the two places above it.
    scenario_active.goal_enabled[1] = scenario_active.goal_enabled[2] = scenario_active.goal_enabled[3] = 0;
  }
  // "Mission N" in the data set's language.
  std::string word;
  if (!kitTextOwn("mission", &word))
    return 0;
  std::snprintf(scenario_active.brief, sizeof(scenario_active.brief), "%s %d", word.c_str(), (int)m.id + 1);
  return 1;
}

} // namespace

int kitWriteMissionPacks(const std::filesystem::path& outdir) {
  // The game's code reads the model, maps and empires the kit wrote, in the output folder.
  char saved_dir[FILE_PATH_MAX] = {};
  platGetcwd(saved_dir, sizeof(saved_dir));
  std::error_code ec;
  const bool had_log = std::filesystem::exists(outdir / "status.txt", ec);
  if (!platChdir(outdir.c_str()) || !fileTakeStartDirectory()) {
    std::fprintf(stderr, "qzkit: cannot enter %s\n", outdir.c_str());
    return 0;
  }
  // The model reader works in the screen's scratch buffer, as in the runner.
  gfxSetScreenSize(800, 600);
  int ok = gfxAllocScreenCopyBuffer() && modelLoad();
  if (!ok)
    std::fprintf(stderr, "qzkit: cannot read the model for the missions\n");
  std::vector<uint8_t> packs[SAVE_MISSION_PACKS];
  for (std::vector<uint8_t>& p : packs)
    p.assign(4 * SAVE_CAREER_MISSIONS, 0);
  for (const kit_mission& m : kit_missions) {
    if (!ok)
      break;
    const uint8_t* game = nullptr;
    size_t size = 0;
    ok = kitStartMission(m) && saveWriteGameToMemory(&game, &size);
    if (!ok)
      break;
    std::vector<uint8_t>& pack = packs[m.pack];
    uint32_t offset = (uint32_t)pack.size();
    for (int b = 0; b < 4; b++)
      pack[4 * m.id + b] = (uint8_t)(offset >> (8 * b));
    pack.insert(pack.end(), game, game + size);
  }
  // The game's status log of this work is no part of the data set.
  if (!had_log)
    std::filesystem::remove(outdir / "status.txt", ec);
  gfxFreeScreenCopyBuffer();
  platChdir(saved_dir);
  fileTakeStartDirectory();
  if (!ok)
    return 0;
  for (int k = 0; k < SAVE_MISSION_PACKS; k++)
    if (!kitWriteFile(outdir, mission_pack_names[k], packs[k].data(), packs[k].size()))
      return 0;
  return 1;
}
