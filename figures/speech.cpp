// speech.cpp: the phrase each figure says, chosen from what it does and from the state of the
// city; the file names of every voice and phrase; playing a phrase on the speech channel.
#include "figures/speech.h"

#include <cstdio>
#include <iterator>

#include "engine/snd.h"
#include "engine/util.h"
#include "figures/fig_local.h"
#include "info/info.h"
#include "map/bld.h"
#include "sim/city.h"
#include "sim/store.h"
#include "sim/trade.h"

// ============================================================================
// Voices and their files
// ============================================================================

static constexpr const char* speech_prefixes[SPEECH_VOICES] = {
    "",          "Vigils",   "Wallguard", "Engine",   "Taxman",   "Market",    "CrtPsh", "donkey",     "boats",
    "Priest",    "Teach",    "Pupils",    "Bather",   "Doctor",   "barber",    "Actors", "Gladtr",     "LionTr",
    "Charot",    "Patric",   "Pleb",      "Rioter",   "homeless", "unemploy",  "Emigrate", "Immigrant", "Enemy",
    "Local",     "Libary",   "srgeon",    "docker",   "missionary", "granboy",
};
// The position is the phrase number used throughout: 0 to 6 speak of the city, 7 to 16 are the
// voice's own remarks, with 16 filed as _exact0. Reordering the list would change what figures
// say.
static constexpr const char* speech_suffixes[SPEECH_PHRASES] = {
    "_starv1",  "_nojob1",  "_needjob1", "_nofun1",  "_relig1",  "_great1", "_great2",
    "_exact1",  "_exact2",  "_exact3",   "_exact4",  "_exact5",  "_exact6", "_exact7",
    "_exact8",  "_exact9",  "_exact0",   "_free1",   "_free2",   "_free3",
};
constexpr int32_t VOICE_MARKET = 5;
constexpr int32_t VOICE_BOATS = 8;

// Appends text at *n, keeping room for the terminator; returns 0 when it did not fit.
static constexpr int speechAppend(char* out, int32_t* n, const char* text) {
  for (; *text; text++) {
    if (*n >= SPEECH_NAME_SIZE - 1)
      return 0;
    out[(*n)++] = *text;
  }
  out[*n] = 0;
  return 1;
}

static constexpr speech_file_table speechBuildFiles() {
  speech_file_table t{};
  // Starts at 1 because voice 0 is silent; its names stay empty from the initialisation.
  for (int32_t v = 1; v < SPEECH_VOICES; v++) {
    for (int32_t p = 0; p < SPEECH_PHRASES; p++) {
      // The market's and the boats' first two remarks are filed the other way round.
      int32_t file = p;
      // Phrase 7 of the market thus becomes Market_exact2.wav and phrase 8 Market_exact1.wav.
      if ((v == VOICE_MARKET || v == VOICE_BOATS) && (p == 7 || p == 8))
        file = p == 7 ? 8 : 7;
      int32_t n = 0;
      if (!speechAppend(t.name[v][p], &n, speech_prefixes[v]) ||
          !speechAppend(t.name[v][p], &n, speech_suffixes[file]) || !speechAppend(t.name[v][p], &n, ".wav"))
        t.name[v][p][0] = 0;
    }
  }
  return t;
}

constexpr speech_file_table speech_files = speechBuildFiles();

// Every name fits its field: an empty name would mean a voice without its file.
static constexpr int speechAllNamesFit() {
  for (int32_t v = 1; v < SPEECH_VOICES; v++)
    for (int32_t p = 0; p < SPEECH_PHRASES; p++)
      if (speech_files.name[v][p][0] == 0)
        return 0;
  return 1;
}
static_assert(speechAllNamesFit(), "a speech file name does not fit its 24-byte field");

// One row per figure type (the voice, 0 silent).
constexpr uint8_t speech_voice_by_type[FIGURE_TYPE_COUNT] = {
    0,  25, 24, 22, 6,  20, 0,  4,  3,  6,  // 0..9
    1,  2,  2,  2,  0,  15, 16, 17, 18, 7,  // 10..19
    8,  0,  21, 21, 21, 0,  5,  9,  11, 10, // 20..29
    10, 14, 12, 13, 13, 20, 0,  0,  6,  5,  // 30..39
    19, 0,  2,  26, 26, 26, 26, 26, 26, 26, // 40..49
    26, 26, 26, 26, 26, 26, 26, 26, 0,  0,  // 50..59
    0,  0,  0,  0,  31, 0,  32, 0,  0,  0,  // 60..69
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  // 70..79
};
static_assert(std::size(speech_voice_by_type) == FIGURE_TYPE_COUNT);

// ============================================================================
// Choosing the phrase
// ============================================================================

// Types whose remarks rotate through n lines: the next of them.
static int32_t speechCycle(figure& f, int32_t n) {
  f.speech_cycle = static_cast<uint8_t>(f.speech_cycle + 1 >= n ? 0 : f.speech_cycle + 1);
  return SPEECH_OWN_FIRST + f.speech_cycle;
}

// 1 when the figure's destination lies 25 tiles or more from where it set out.
static int speechFarTrip(const figure& f) { return utilTileDistance(f.home_x, f.home_y, f.dest_x, f.dest_y) >= 25; }

// An index past the table falls back to trader 0 instead of reading beyond its end.
static const trader& speechTrader(const figure& f) { return traders[f.trader < TRADER_COUNT ? f.trader : 0]; }

static int32_t speechPrefectRemark(figure& f) {
  // Moves on at every call, even when the action below has a single fixed line.
  f.speech_cycle = static_cast<uint8_t>(f.speech_cycle + 1 >= 4 ? 0 : f.speech_cycle + 1);
  switch (f.action) {
  case 74: return 10; // to a fire
  // Even counts give 11 and odd ones 12, so the two lines alternate.
  case 75: return f.speech_cycle == 0 || f.speech_cycle == 2 ? 11 : 12;
  // The four counts give 13 to 16, the last four of the voice's own remarks.
  case FIGURE_ACTION_FIGHTING: return 13 + f.speech_cycle;
  default: break;
  }
  // The lowest happiness it passed.
  return f.service_peak >= 50 ? 7 : f.service_peak >= 10 ? 8 : 9;
}

static int32_t speechCaravanRemark(int32_t id, figure& f) {
  f.speech_cycle = static_cast<uint8_t>(f.speech_cycle + 1 >= 2 ? 0 : f.speech_cycle + 1);
  // The fallback alternates between 8 and 9. It is used unless the caravan leaves without having
  // traded, or the warehouse has something to sell to it or takes something from it.
  int32_t c = 8 + f.speech_cycle;
  const trader& t = speechTrader(f);
  if (f.action == 103 && t.exports == 0 && t.imports == 0)
    return 7; // leaving with nothing traded
  if (f.action == 102) {
    // Exports are asked first, so a warehouse that could do both gives 11.
    if (tradeWarehouseHasExport(id, city_index, f.target_building, f.trade_city))
      return 11;
    if (tradeWarehouseTakesImport(id, city_index, f.target_building, f.trade_city))
      return 10;
  }
  return c;
}

static int32_t speechShipRemark(int32_t id, const figure& f) {
  if (f.action == 115) {
    const trader& t = speechTrader(f);
    // Here a single traded unit in either direction is enough for 11; a ship that traded nothing
    // says 9.
    return t.exports != 0 || t.imports != 0 ? 11 : 9;
  }
  if (f.action == 112) {
    int32_t kind = figDockWorkKind(id);
    return kind == 1 ? 8 : kind == 2 ? 7 : 9;
  }
  return 10;
}

// The type's own remark, 0 when it has none to make now.
static int32_t speechTypeRemark(int32_t id, figure& f) {
  // A result of 0 hands the choice to speechCityMood, so a new case must return 0 whenever the
  // figure has nothing of its own to say.
  const city_record& c = cityPlayed();
  switch (f.type) {
  case FIGURE_IMMIGRANT:
  case FIGURE_HOMELESS: return speechCycle(f, 2);
  case FIGURE_EMIGRANT:
    // Reasons 1 and 2 map crosswise to 8 and 7; the order is not a slip to be straightened, since
    // the numbers select recorded files.
    switch (c.happiness_reason) {
    case 1: return 8;
    case 2: return 7;
    case 3: return 9;
    case 4: return 10;
    default: return 11;
    }
  case FIGURE_CART_PUSHER:
    if (f.action == FIGURE_ACTION_CART_CREATED)
      return f.service_peak == 2 ? 7 : f.service_peak == 1 ? 8 : 0;
    if (f.action >= 21 && f.action <= 23 && speechFarTrip(f))
      return 9;
    return 0;
  // The thresholds are tested from the top down: a peak of 5 fails 7, passes 4 and gives 8, while
  // 0 leaves the choice to the city's mood.
  case FIGURE_TAX_COLLECTOR: return f.service_peak >= 7 ? 7 : f.service_peak >= 4 ? 8 : f.service_peak >= 1 ? 9 : 0;
  case FIGURE_ENGINEER: return f.service_peak >= 60 ? 7 : f.service_peak >= 10 ? 8 : 0;
  case FIGURE_WAREHOUSEMAN: return f.action == 51 && speechFarTrip(f) ? 9 : 0;
  case FIGURE_PREFECT: return speechPrefectRemark(f);
  case FIGURE_FORT_JAVELIN:
  case FIGURE_FORT_MOUNTED:
  case FIGURE_FORT_LEGIONARY:
    // From 40 enemies on it is 11, for 21 to 39 it is 10, for 1 to 20 it is 9; with none the
    // soldier speaks of the city.
    return c.enemies_in_city >= 40 ? 11 : c.enemies_in_city > 20 ? 10 : c.enemies_in_city > 0 ? 9 : 0;
  case FIGURE_GLADIATOR: return f.action == FIGURE_ACTION_FIGHTING ? 7 : 0;
  case FIGURE_LION_TAMER: return f.action == FIGURE_ACTION_FIGHTING ? speechCycle(f, 3) : 0;
  case FIGURE_TRADE_CARAVAN: return speechCaravanRemark(id, f);
  case FIGURE_TRADE_SHIP: return speechShipRemark(id, f);
  case FIGURE_PROTESTER:
  case FIGURE_CRIMINAL:
  case FIGURE_RIOTER:
  case FIGURE_MISSIONARY:
  case FIGURE_DELIVERY_BOY: return speechCycle(f, 3);
  case FIGURE_MARKET_TRADER:
    // The market's id is checked before its stock is asked, because the figure may no longer
    // belong to a valid building.
    return f.action == FIGURE_ACTION_RETURNING && bldIdValid(f.agent_for) && storeMarketMaxFood(f.agent_for) <= 0 ? 9
                                                                                                                  : 0;
  case FIGURE_DOCKER: return (f.action == 135 || f.action == 136) && speechFarTrip(f) ? 9 : 0;
  case FIGURE_MARKET_BUYER:
    return f.action == FIGURE_ACTION_BUYER_GOING ? 7 : f.action == FIGURE_ACTION_BUYER_RETURNING ? 8 : 0;
  default: return 0;
  }
}

// The phrase the state of the city calls for.
static int32_t speechCityMood() {
  // The order of the tests is the order of urgency, and the first that holds wins. Entertainment
  // is tested three times with rising limits, between the two levels of divine displeasure. With
  // entertainment at 8, a lowest mood of 15 gives the religion phrase, but a lowest mood of 30
  // gives the entertainment phrase.
  const city_record& c = cityPlayed();
  int32_t lowest = 100;
  // The least content god alone decides; the others cannot make up for it.
  for (uint8_t mood : c.god_mood)
    lowest = mood < lowest ? mood : lowest;
  int angry = lowest < 20;
  int uneasy = lowest >= 20 && lowest < 40;
  if (c.food_months <= 0)
    return SPEECH_STARVING;
  if (c.unemployment_percent >= 17)
    return SPEECH_NO_JOBS;
  if (c.workers_needed >= 10)
    return SPEECH_WORKERS_NEEDED;
  if (c.average_entertainment == 0)
    return SPEECH_NO_ENTERTAINMENT;
  if (angry)
    return SPEECH_RELIGION;
  if (c.average_entertainment <= 10)
    return SPEECH_NO_ENTERTAINMENT;
  if (uneasy)
    return SPEECH_RELIGION;
  if (c.average_entertainment <= 20)
    return SPEECH_NO_ENTERTAINMENT;
  // All four conditions are needed for the praise that depends on city size; the population of 500
  // itself already counts as big.
  if (c.food_months >= 4 && c.unemployment_percent <= 5 && c.average_health > 0 && c.average_education > 0)
    return c.population < 500 ? SPEECH_ALL_WELL : SPEECH_ALL_WELL_BIG_CITY;
  // Catches unemployment of 10 to 16 percent, which the first test let pass. Everything else ends
  // in the plain all-well phrase, so some phrase is always returned.
  return c.unemployment_percent >= 10 ? SPEECH_NO_JOBS : SPEECH_ALL_WELL;
}

void speechChoosePhrase(int32_t id) {
  if (!figIdValid(id))
    return;
  figure& f = figures[id];
  // Natives, sentries, enemies, rebels, the emperor's soldiers and native traders say nothing.
  if (f.type >= FIGURE_NATIVE && f.type <= FIGURE_NATIVE_TRADER) {
    f.phrase = SPEECH_SILENT;
    info_window.speech_phrase = -1;
    return;
  }
  int32_t phrase = speechTypeRemark(id, f);
  if (phrase == 0) {
    f.speech_count = 0;
    phrase = speechCityMood();
  }
  // Kept in the figure as a byte for later playing, and in the window for the current display.
  f.phrase = static_cast<uint8_t>(phrase);
  info_window.speech_phrase = phrase;
}

// ============================================================================
// Playing it
// ============================================================================

int speechFilePath(int32_t voice, int32_t phrase, char* out, int32_t size) {
  if (!out || size <= 0)
    return 0;
  // Emptied before the checks, so a caller that ignores the result still holds a valid empty
  // string.
  out[0] = 0;
  if (voice <= 0 || voice >= SPEECH_VOICES || phrase < 0 || phrase >= SPEECH_PHRASES)
    return 0;
  int n = std::snprintf(out, static_cast<size_t>(size), "wavs\\%s", speech_files.name[voice][phrase]);
  // snprintf returns the length it needed; a value of size or more means the path was cut, and a
  // cut path is discarded.
  if (n < 0 || n >= size) {
    out[0] = 0;
    return 0;
  }
  return 1;
}

void speechPlay(int32_t voice, int32_t phrase) {
  // The folder takes 5 characters, so the 8 extra bytes are enough for the longest name with its
  // terminator.
  char path[8 + SPEECH_NAME_SIZE];
  if (speechFilePath(voice, phrase, path, static_cast<int32_t>(sizeof(path))))
    sndStreamStart(path, 1, 0);
}

void speechPlayForFigure() {
  int32_t slot = info_window.selected_figure;
  if (slot < 0 || slot >= INFO_FIGURES_MAX)
    return;
  int32_t id = info_window.figure_ids[slot];
  // The type is checked as well as the id because it indexes the voice table below.
  if (!figIdValid(id) || figures[id].type >= FIGURE_TYPE_COUNT)
    return;
  const figure& f = figures[id];
  int32_t voice = speech_voice_by_type[f.type];
  int32_t phrase = static_cast<int8_t>(f.phrase); // 255 reads as -1: silent
  info_window.speech_row = voice;
  info_window.speech_phrase = phrase;
  // A silent voice 0 or phrase -1 needs no test here: speechFilePath refuses both and no sound
  // starts.
  speechPlay(voice, phrase);
}
