// qzsim_script.cpp: the headless city runner's script of constructions: reading the script,
// running its commands through the construction mouse's own calls, and the results as JSON.
#include "sim/qzsim.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "figures/form.h"
#include "figures/mil.h"
#include "map/bld.h"
#include "map/con.h"
#include "map/con_line.h"
#include "map/map.h"
#include "map/model.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/event.h"
#include "ui/side.h"
#include "ui/side_build.h"
#include "ui/ui_construction.h"
#include "ui/ui_popup.h"
#include "ui/ui_window.h"
#include "ui/warn.h"

// ============================================================================
// Construction names
// ============================================================================

// The names a script may give a construction type, in type order; a number names any type.
const qzsim_type_name qzsim_type_names[] = {
    {5, "road"},
    {6, "wall"},
    {7, "reservoir"},
    {8, "aqueduct"},
    {9, "clear"},
    {10, "housing"},
    {30, "amphitheatre"},
    {31, "theatre"},
    {32, "hippodrome"},
    {33, "colosseum"},
    {34, "gladiator_school"},
    {35, "lion_house"},
    {36, "actor_colony"},
    {37, "chariot_maker"},
    {38, "plaza"},
    {39, "park"},
    {40, "fort_legionaries"},
    {41, "small_statue"},
    {42, "medium_statue"},
    {43, "large_statue"},
    {44, "fort_javelin"},
    {45, "fort_mounted"},
    {46, "clinic"},
    {47, "hospital"},
    {48, "baths"},
    {49, "barber"},
    {51, "school"},
    {52, "academy"},
    {53, "library"},
    {55, "prefecture"},
    {56, "arch"},
    {58, "gatehouse"},
    {59, "tower"},
    {60, "small_temple_farm"},
    {61, "small_temple_ship"},
    {62, "small_temple_commerce"},
    {63, "small_temple_war"},
    {64, "small_temple_love"},
    {65, "large_temple_farm"},
    {66, "large_temple_ship"},
    {67, "large_temple_commerce"},
    {68, "large_temple_war"},
    {69, "large_temple_love"},
    {70, "market"},
    {71, "granary"},
    {72, "warehouse"},
    {74, "shipyard"},
    {75, "dock"},
    {76, "wharf"},
    {77, "governors_house"},
    {78, "governors_villa"},
    {79, "governors_palace"},
    {80, "mission_post"},
    {81, "engineers_post"},
    {82, "low_bridge"},
    {83, "ship_bridge"},
    {85, "senate"},
    {86, "forum"},
    {91, "fountain"},
    {92, "well"},
    {94, "military_academy"},
    {95, "barracks"},
    {98, "oracle"},
    {100, "wheat_farm"},
    {101, "vegetable_farm"},
    {102, "fruit_farm"},
    {103, "olive_farm"},
    {104, "vine_farm"},
    {105, "pig_farm"},
    {106, "marble_quarry"},
    {107, "iron_mine"},
    {108, "timber_yard"},
    {109, "clay_pit"},
    {110, "wine_workshop"},
    {111, "oil_workshop"},
    {112, "weapons_workshop"},
    {113, "furniture_workshop"},
    {114, "pottery_workshop"},
};
const size_t qzsim_type_name_count = std::size(qzsim_type_names);

int32_t qzsimTypeByName(const char* name) {
  for (const qzsim_type_name& row : qzsim_type_names)
    if (std::strcmp(row.name, name) == 0)
      return row.type;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(name, &end, 10);
  if (errno == 0 && end != name && *end == 0 && v > 0 && v < MODEL_BUILDING_ROWS)
    return static_cast<int32_t>(v);
  return 0;
}

// ============================================================================
// Reading the script
// ============================================================================

namespace {

// The two legion orders that name no tile, in place of its x.
constexpr int32_t QZSIM_LEGION_FORT = -1;
constexpr int32_t QZSIM_LEGION_SERVICE = -2;

// One command of a script.
struct qzsim_command {
  int32_t line;
  enum kind_t { BUILD, ROTATE, TICKS, TREASURY, WAGES, ANSWER, UNDO, TRADE, INVADE, LEGION, SEND_LEGIONS } kind;
  int32_t type;
  int32_t x1, y1, x2, y2;
  int64_t value; // ticks, treasury, the answer (1 yes), the rotation button (0 right, 1 left)
  qzsim_trade_command trade;
};

std::vector<qzsim_command> qzsim_commands;
std::string qzsim_results;  // the JSON objects of the results, comma-separated
std::string qzsim_warnings; // every warning shown while the script ran, comma-separated

int qzsimWhole(const std::string& text, int64_t low, int64_t high, int64_t* out) {
  if (text.empty())
    return 0;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != 0 || v < low || v > high)
    return 0;
  *out = v;
  return 1;
}

// Reads one line's words into a command; "" or the reason it is refused.
std::string qzsimParseLine(const std::vector<std::string>& words, qzsim_command* c) {
  const std::string& verb = words[0];
  int64_t v[4] = {};
  if (verb == "build") {
    if (words.size() != 4 && words.size() != 6)
      return "build takes TYPE X Y or TYPE X1 Y1 X2 Y2";
    c->kind = qzsim_command::BUILD;
    c->type = qzsimTypeByName(words[1].c_str());
    if (!c->type)
      return "unknown construction type " + words[1];
    for (size_t i = 2; i < words.size(); i++)
      if (!qzsimWhole(words[i], 0, MAP_SIZE_MAX - 1, &v[i - 2]))
        return "bad tile coordinate " + words[i];
    c->x1 = static_cast<int32_t>(v[0]);
    c->y1 = static_cast<int32_t>(v[1]);
    c->x2 = static_cast<int32_t>(words.size() == 6 ? v[2] : v[0]);
    c->y2 = static_cast<int32_t>(words.size() == 6 ? v[3] : v[1]);
    return "";
  }
  if (verb == "rotate") {
    if (words.size() > 2 || (words.size() == 2 && words[1] != "right" && words[1] != "left"))
      return "rotate takes nothing, right or left";
    c->kind = qzsim_command::ROTATE;
    c->value = words.size() == 2 && words[1] == "left" ? 1 : 0;
    return "";
  }
  if (verb == "undo") {
    if (words.size() != 1)
      return "undo takes nothing";
    c->kind = qzsim_command::UNDO;
    return "";
  }
  if (verb == "ticks") {
    if (words.size() != 2 || !qzsimWhole(words[1], 0, INT64_MAX / 2, &c->value))
      return "ticks takes a count";
    c->kind = qzsim_command::TICKS;
    return "";
  }
  if (verb == "treasury") {
    if (words.size() != 2 || !qzsimWhole(words[1], INT32_MIN, INT32_MAX, &c->value))
      return "treasury takes an amount";
    c->kind = qzsim_command::TREASURY;
    return "";
  }
  if (verb == "wages") {
    if (words.size() != 2 || !qzsimWhole(words[1], 0, 100, &c->value))
      return "wages takes a rate 0..100";
    c->kind = qzsim_command::WAGES;
    return "";
  }
  if (verb == "invade") {
    // invade KIND AMOUNT [ENTRY [ATTACK]]
    if (words.size() < 3 || words.size() > 5)
      return "invade takes KIND AMOUNT [ENTRY [ATTACK]]";
    static const int64_t high[4] = {ENEMY_KIND_COUNT - 1, 10000, INVASION_ENTRY_RANDOM, 4};
    v[2] = INVASION_ENTRY_RANDOM;
    for (size_t i = 1; i < words.size(); i++)
      if (!qzsimWhole(words[i], 0, high[i - 1], &v[i - 1]))
        return "bad invasion value " + words[i];
    c->kind = qzsim_command::INVADE;
    c->type = static_cast<int32_t>(v[0]);
    c->value = v[1];
    c->x1 = static_cast<int32_t>(v[2]);
    c->y1 = static_cast<int32_t>(v[3]);
    return "";
  }
  if (verb == "legion") {
    // legion N X Y | legion N fort | legion N service
    if (words.size() != 3 && words.size() != 4)
      return "legion takes N X Y, N fort or N service";
    if (!qzsimWhole(words[1], 1, FORMATION_LEGION_LAST, &c->value))
      return "bad legion number " + words[1];
    c->kind = qzsim_command::LEGION;
    c->x1 = QZSIM_LEGION_FORT;
    if (words.size() == 3) {
      if (words[2] == "service")
        c->x1 = QZSIM_LEGION_SERVICE;
      else if (words[2] != "fort")
        return "legion takes N X Y, N fort or N service";
      return "";
    }
    for (size_t i = 2; i < 4; i++)
      if (!qzsimWhole(words[i], 0, MAP_SIZE_MAX - 1, &v[i - 2]))
        return "bad tile coordinate " + words[i];
    c->x1 = static_cast<int32_t>(v[0]);
    c->y1 = static_cast<int32_t>(v[1]);
    return "";
  }
  if (verb == "send_legions") {
    if (words.size() != 1)
      return "send_legions takes nothing";
    c->kind = qzsim_command::SEND_LEGIONS;
    return "";
  }
  if (verb == "answer") {
    if (words.size() != 2 || (words[1] != "yes" && words[1] != "no"))
      return "answer takes yes or no";
    c->kind = qzsim_command::ANSWER;
    c->value = words[1] == "yes" ? 1 : 0;
    return "";
  }
  if (verb == "trade" || verb == "open_route" || verb == "stock") {
    std::string why = qzsimParseTrade(words, &c->trade);
    c->kind = qzsim_command::TRADE;
    return why;
  }
  return "unknown command " + verb;
}

} // namespace

// Reads the next line of the script into text, without its line end. 1 with a line, 0 at the
// end of the file; -1 on a read error, -2 when the line is longer than QZSIM_LINE_MAX bytes.
static int qzsimNextLine(std::FILE* f, std::string* text) {
  text->clear();
  for (;;) {
    int c = std::getc(f);
    if (c == EOF)
      return std::ferror(f) ? -1 : text->empty() ? 0 : 1;
    if (c == '\n')
      return 1;
    if (text->size() >= QZSIM_LINE_MAX)
      return -2;
    text->push_back(static_cast<char>(c));
  }
}

int qzsimReadScript(const char* path, char* error, size_t error_size) {
  qzsim_commands.clear();
  if (!qzsimIsFile(path)) {
    std::snprintf(error, error_size, "qzsim: the script %s is a folder, a pipe or a device, not a file", path);
    return 0;
  }
  std::FILE* in = std::fopen(path, "rb");
  if (!in) {
    std::snprintf(error, error_size, "qzsim: cannot read the script %s", path);
    return 0;
  }
  std::string text;
  int32_t line = 0;
  for (;;) {
    const int got = qzsimNextLine(in, &text);
    if (got == 0)
      break;
    line++;
    if (got < 0) {
      if (got == -1)
        std::snprintf(error, error_size, "qzsim: %s:%d: read error", path, line);
      else
        std::snprintf(error, error_size, "qzsim: %s:%d: line longer than %d bytes", path, line, QZSIM_LINE_MAX);
      std::fclose(in);
      return 0;
    }
    if (size_t hash = text.find('#'); hash != std::string::npos)
      text.erase(hash);
    std::istringstream words_in(text);
    std::vector<std::string> words{std::istream_iterator<std::string>(words_in), std::istream_iterator<std::string>()};
    if (words.empty())
      continue;
    qzsim_command c = {};
    c.line = line;
    std::string why = qzsimParseLine(words, &c);
    if (!why.empty()) {
      std::snprintf(error, error_size, "qzsim: %s:%d: %s", path, line, why.c_str());
      std::fclose(in);
      return 0;
    }
    qzsim_commands.push_back(c);
  }
  std::fclose(in);
  return 1;
}

// ============================================================================
// Running it
// ============================================================================

namespace {

// The warnings in use as a JSON list, which are added to the run's warnings; the slots are then
// cleared so that the next command's warnings stand alone.
std::string qzsimTakeWarnings() {
  std::string list;
  for (const warning_slot& slot : warning_slots) {
    if (!slot.in_use)
      continue;
    std::string n = std::to_string(slot.warning_id);
    list += (list.empty() ? "" : ", ") + n;
    qzsim_warnings += (qzsim_warnings.empty() ? "" : ", ") + n;
  }
  warnResetSlots();
  return "[" + list + "]";
}

// The ids whose record changed from one state to the other since the snapshot.
std::string qzsimIdsBecoming(const std::vector<uint8_t>& before, int (*test)(uint8_t was, uint8_t now)) {
  std::string list;
  for (int32_t id = 1; id < BUILDING_COUNT; id++)
    if (test(before[id], buildings[id].alive))
      list += (list.empty() ? "" : ", ") + std::to_string(id);
  return "[" + list + "]";
}

int qzsimCreated(uint8_t was, uint8_t now) { return was == BUILDING_STATE_UNUSED && now != BUILDING_STATE_UNUSED; }
int qzsimCleared(uint8_t was, uint8_t now) {
  return was != BUILDING_STATE_DELETED_BY_PLAYER && now == BUILDING_STATE_DELETED_BY_PLAYER;
}

// Runs one construction or answer and appends its result.
void qzsimConstruct(const qzsim_command& c) {
  const int32_t treasury = cityPlayed().treasury;
  std::vector<uint8_t> states(BUILDING_COUNT);
  for (int32_t id = 0; id < BUILDING_COUNT; id++)
    states[id] = buildings[id].alive;
  int32_t preview_cost = 0, pressed = 0;
  if (c.kind == qzsim_command::BUILD) {
    sideSelectBuildItem(c.type);
    uiConstructionPress(c.x1, c.y1);
    pressed = building_in_progress; // 0 when a building waiting for removal refused the press
    if (c.type == BUILDING_LOW_BRIDGE || c.type == BUILDING_SHIP_BRIDGE)
      conFindBridge(c.x2, c.y2); // the preview looks for the crossing under the mouse every frame
    uiConstructionDrag(c.x2, c.y2);
    preview_cost = construction_cost;
    uiConstructionRelease(c.x2, c.y2);
  } else {
    uiPopupAnswer(static_cast<int32_t>(c.value));
  }
  char head[256];
  if (c.kind == qzsim_command::BUILD)
    std::snprintf(head, sizeof(head),
                  "{\"line\": %d, \"build\": %d, \"from\": [%d, %d], \"to\": [%d, %d], \"pressed\": %d, "
                  "\"preview_cost\": %d, ",
                  c.line, c.type, c.x1, c.y1, c.x2, c.y2, pressed, preview_cost);
  else
    std::snprintf(head, sizeof(head), "{\"line\": %d, \"answer\": \"%s\", ", c.line, c.value ? "yes" : "no");
  // Tiles are counted by the line and area constructions (and a clearing after its answer).
  const int counted = c.kind == qzsim_command::ANSWER || c.type == BUILDING_ROAD || c.type == BUILDING_WALL ||
                      c.type == BUILDING_AQUADUCT || c.type == BUILDING_CLEAR_LAND || c.type == BUILDING_HOUSE_0 ||
                      c.type == BUILDING_PLAZA || c.type == BUILDING_PARK;
  char tail[256];
  std::snprintf(tail, sizeof(tail), "\"cost\": %d, \"tiles\": %d, \"question\": %d, \"treasury\": %d, ",
                treasury - cityPlayed().treasury, counted ? construction_tiles : 0, uiPopupQuestion(),
                cityPlayed().treasury);
  std::string result = std::string(head) + tail + "\"warnings\": " + qzsimTakeWarnings() +
                       ", \"created\": " + qzsimIdsBecoming(states, qzsimCreated) +
                       ", \"cleared\": " + qzsimIdsBecoming(states, qzsimCleared) + "}";
  qzsim_results += (qzsim_results.empty() ? "" : ", ") + result;
}

// The side panel's undo button, offered while the last construction can still be undone; the
// result tells whether it was offered and what came back.
void qzsimUndo(const qzsim_command& c) {
  const int32_t treasury = cityPlayed().treasury;
  const int offered = undo_ready == 1 && undo_valid == 1;
  if (offered)
    sideUndoButton();
  char text[160];
  std::snprintf(text, sizeof(text), "{\"line\": %d, \"undo\": %d, \"refund\": %d, \"treasury\": %d}", c.line, offered,
                cityPlayed().treasury - treasury, cityPlayed().treasury);
  qzsim_results += (qzsim_results.empty() ? "" : ", ") + std::string(text);
}

// Launches an invasion as the month end would, and appends its result.
void qzsimInvade(const qzsim_command& c) {
  int32_t entry = milInvasionStart(c.type, static_cast<int32_t>(c.value), c.x1, c.y1, INVASION_LIST_GOD);
  char text[160];
  std::snprintf(text, sizeof(text), "{\"line\": %d, \"invade\": %d, \"amount\": %d, \"entry\": %d, \"invasion\": %d}",
                c.line, c.type, static_cast<int32_t>(c.value), entry, invasion_counter);
  qzsim_results += (qzsim_results.empty() ? "" : ", ") + std::string(text);
}

// Orders the n-th legion to a tile or back to its fort, as the legion's orders do, or takes it
// into the empire's service as the military advisor does.
void qzsimLegionOrder(const qzsim_command& c) {
  int32_t legion = formLegionByIndex(static_cast<int32_t>(c.value));
  char text[200];
  if (c.x1 == QZSIM_LEGION_SERVICE) {
    if (legion) {
      formations[legion].empire_service = 1;
      formRecountAll();
    }
    std::snprintf(text, sizeof(text), "{\"line\": %d, \"legion\": %d, \"service\": %d, \"legions_in_service\": %d}",
                  c.line, legion, legion ? 1 : 0, cityPlayed().legions_for_empire);
  } else {
    if (legion && c.x1 == QZSIM_LEGION_FORT)
      formLegionReturnToFort(legion);
    else if (legion)
      formLegionMoveTo(c.x1, c.y1, legion);
    std::snprintf(text, sizeof(text), "{\"line\": %d, \"legion\": %d, \"at_fort\": %d, \"deploy\": [%d, %d]}", c.line,
                  legion, legion ? formations[legion].at_fort : 0, legion ? formations[legion].deploy_x : 0,
                  legion ? formations[legion].deploy_y : 0);
  }
  qzsim_results += (qzsim_results.empty() ? "" : ", ") + std::string(text);
  qzsimTakeWarnings();
}

// The imperial advisor's answer to the emperor's call for troops: while a distant battle waits
// for legions and some are in the empire's service, they set out for it; otherwise nothing
// happens (sent 0).
void qzsimSendLegions(const qzsim_command& c) {
  const int offered = eventGetOpenRequest(0) == -2;
  if (offered)
    formLegionsDepartForBattle();
  const city_record& city = cityPlayed();
  char text[200];
  std::snprintf(text, sizeof(text), "{\"line\": %d, \"send_legions\": %d, \"strength\": %d, \"months\": %d}", c.line,
                offered, offered ? city.battle_army_strength : 0, offered ? city.battle_army_months : 0);
  qzsim_results += (qzsim_results.empty() ? "" : ", ") + std::string(text);
}

} // namespace

int qzsimRunScript(char* error, size_t error_size) {
  qzsim_results.clear();
  qzsim_warnings.clear();
  qzsimTakeWarnings(); // warnings of the start belong to no command
  qzsim_warnings.clear();
  for (const qzsim_command& c : qzsim_commands) {
    // While a question waits no time runs and nothing else can be done in the city.
    if (c.kind != qzsim_command::ANSWER && c.kind != qzsim_command::TREASURY && uiPopupOpen()) {
      std::snprintf(error, error_size, "qzsim: script line %d: question %d waits for its answer", c.line,
                    uiPopupQuestion());
      return 0;
    }
    switch (c.kind) {
    case qzsim_command::BUILD:
      if (!mapInside(c.x1, c.y1) || !mapInside(c.x2, c.y2)) {
        std::snprintf(error, error_size, "qzsim: script line %d: a tile lies outside the %dx%d map", c.line,
                      map_view.map_width, map_view.map_height);
        return 0;
      }
      qzsimConstruct(c);
      break;
    case qzsim_command::ANSWER:
      if (!uiPopupOpen()) {
        std::snprintf(error, error_size, "qzsim: script line %d: no question waits for an answer", c.line);
        return 0;
      }
      qzsimConstruct(c);
      break;
    case qzsim_command::ROTATE:
      button_param1 = static_cast<int32_t>(c.value);
      sideRotateView();
      qzsimTakeWarnings();
      break;
    case qzsim_command::TICKS:
      // One tick at a time, so that no warning shown along the way is lost to full slots.
      for (int64_t i = 0; i < c.value; i++) {
        qzsimTick();
        qzsimTakeWarnings();
      }
      break;
    case qzsim_command::TREASURY:
      cityPlayed().treasury = static_cast<int32_t>(c.value);
      break;
    case qzsim_command::WAGES:
      cityPlayed().wages = static_cast<int32_t>(c.value);
      break;
    case qzsim_command::UNDO:
      qzsimUndo(c);
      break;
    case qzsim_command::INVADE:
      qzsimInvade(c);
      break;
    case qzsim_command::SEND_LEGIONS:
      qzsimSendLegions(c);
      break;
    case qzsim_command::LEGION:
      if (c.x1 >= 0 && !mapInside(c.x1, c.y1)) {
        std::snprintf(error, error_size, "qzsim: script line %d: a tile lies outside the %dx%d map", c.line,
                      map_view.map_width, map_view.map_height);
        return 0;
      }
      qzsimLegionOrder(c);
      break;
    case qzsim_command::TRADE:
      if (!qzsimRunTrade(c.trade, error, error_size)) {
        std::string why = error;
        std::snprintf(error, error_size, "qzsim: script line %d: %s", c.line, why.c_str());
        return 0;
      }
      break;
    }
  }
  if (uiPopupOpen()) {
    std::snprintf(error, error_size, "qzsim: the script ends while question %d waits for its answer", uiPopupQuestion());
    return 0;
  }
  return 1;
}

void qzsimScriptResults(std::string* out) {
  *out = ", \"warnings\": [" + qzsim_warnings + "], \"constructions\": [" + qzsim_results + "]";
}
