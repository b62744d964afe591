// test_speech.cpp: walker speech: the file of every voice and phrase, the types' own remarks, the
// phrase the state of the city calls for, silent figures and the window's speech fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fig_fixture.h"
#include "figures/speech.h"
#include "info/info.h"
#include "sim/trade.h"

namespace {

using namespace qzt;

// A content city: food for months, work for all, entertainment, calm gods.
class Speech : public ::testing::Test {
protected:
  // The figures are reset first, then the city gets values that trip no complaint: a figure
  // without a remark of its own says 5 here, and each test changes only what it is about.
  void SetUp() override {
    figFixtureReset(40);
    city_record& c = cityPlayed();
    c.food_months = 6;
    c.unemployment_percent = 3;
    c.workers_needed = 0;
    c.average_entertainment = 40;
    c.average_health = 30;
    c.average_education = 30;
    c.population = 300;
    c.enemies_in_city = 0;
    std::memset(c.god_mood, 80, sizeof(c.god_mood));
    // Clears the figure slots and speech fields, so nothing an earlier test selected or played can
    // satisfy a check.
    info_window = info_window_state{};
  }
  // Choosing is not a pure query: it can step the figure's speech_cycle, so calling this twice may
  // rightly give two phrases. It also checks that the window got the same phrase as the figure.
  int phraseOf(int32_t id) {
    speechChoosePhrase(id);
    EXPECT_EQ(info_window.speech_phrase, static_cast<int8_t>(figures[id].phrase));
    return figures[id].phrase;
  }
};

// A refusal comes back as an empty string, so refused pairs can be compared like any path.
std::string pathOf(int voice, int phrase) {
  char path[64];
  return speechFilePath(voice, phrase, path, sizeof(path)) ? path : "";
}

TEST_F(Speech, EveryVoiceAndPhraseNamesItsFile) {
  EXPECT_EQ(pathOf(1, 0), "wavs\\Vigils_starv1.wav");
  EXPECT_EQ(pathOf(9, 7), "wavs\\Priest_exact1.wav");
  EXPECT_EQ(pathOf(5, 7), "wavs\\Market_exact2.wav") << "the market's first two remarks change places";
  EXPECT_EQ(pathOf(5, 8), "wavs\\Market_exact1.wav");
  EXPECT_EQ(pathOf(8, 7), "wavs\\boats_exact2.wav");
  EXPECT_EQ(pathOf(5, 9), "wavs\\Market_exact3.wav");
  EXPECT_EQ(pathOf(32, 16), "wavs\\granboy_exact0.wav");
  EXPECT_EQ(pathOf(31, 2), "wavs\\missionary_needjob1.wav");
  // The table holds bare names of 23 characters and a terminator; speechFilePath puts the wavs
  // folder in front, so a path needs more room than a name.
  EXPECT_EQ(std::strlen(speech_files.name[31][2]), 23u) << "the longest name fills its field";
  EXPECT_EQ(pathOf(0, 3), "") << "voice 0 is silent";
  EXPECT_EQ(pathOf(3, -1), "");
  EXPECT_EQ(pathOf(3, 20), "");
  EXPECT_EQ(pathOf(33, 0), "");
  // The path needs 22 characters and a terminator. The array is left unset on purpose: the zero in
  // its first byte must come from the call, which leaves no cut-off path behind.
  char small[10];
  EXPECT_EQ(speechFilePath(1, 0, small, sizeof(small)), 0) << "a buffer too small gets nothing";
  EXPECT_EQ(small[0], 0);
}

TEST_F(Speech, TheVoicesByType) {
  struct Case {
    int type, voice;
  };
  // Having a voice does not mean speaking: the sentry has 2 and the axeman 26, while the native
  // and the sheep get voice 0, which has no files.
  for (Case c : {Case{FIGURE_IMMIGRANT, 25}, Case{FIGURE_PREFECT, 1}, Case{FIGURE_FORT_LEGIONARY, 2},
                 Case{FIGURE_TRADE_CARAVAN, 7}, Case{FIGURE_RIOTER, 21}, Case{FIGURE_WORKER, 20},
                 Case{FIGURE_DOCKER, 6}, Case{FIGURE_MARKET_BUYER, 5}, Case{FIGURE_TOWER_SENTRY, 2},
                 Case{FIGURE_ENEMY_AXEMAN, 26}, Case{FIGURE_IMPERIAL_LEGIONARY, 26}, Case{FIGURE_NATIVE, 0},
                 Case{FIGURE_MISSIONARY, 31}, Case{FIGURE_DELIVERY_BOY, 32}, Case{FIGURE_SHEEP, 0}})
    EXPECT_EQ(speech_voice_by_type[c.type], c.voice) << c.type;
}

TEST_F(Speech, AFightingPrefectSaysItsFourBattleCriesInTurn) {
  int32_t prefect = figAt(FIGURE_PREFECT, 5, 5, FIGURE_ACTION_FIGHTING);
  // The counter steps before it is used and wraps after 3, so starting at 3 the first cry is 13 +
  // 0. The five calls leave it at 0; at the fire it steps to 1 for 12, then to 2 for 11.
  figures[prefect].speech_cycle = 3;
  for (int expected : {13, 14, 15, 16, 13})
    EXPECT_EQ(phraseOf(prefect), expected);
  figures[prefect].action = 75; // at a fire: 11 and 12 in turn
  EXPECT_EQ(phraseOf(prefect), 12);
  EXPECT_EQ(phraseOf(prefect), 11);
  figures[prefect].action = 72;
  figures[prefect].service_peak = 9; // the lowest happiness passed
  EXPECT_EQ(phraseOf(prefect), 9);
}

TEST_F(Speech, TheTypesOwnRemarks) {
  struct Case {
    int type, action, peak, phrase;
  };
  // service_peak is read on a scale of its own for each type: 7, 4 and 1 part the collector's
  // remarks, 60 and 10 the engineer's. For the gladiator and the buyer the peak stays 0 and the
  // action decides.
  for (Case c : {Case{FIGURE_TAX_COLLECTOR, 42, 7, 7}, Case{FIGURE_TAX_COLLECTOR, 42, 4, 8},
                 Case{FIGURE_TAX_COLLECTOR, 42, 1, 9}, Case{FIGURE_ENGINEER, 62, 60, 7}, Case{FIGURE_ENGINEER, 62, 10, 8},
                 Case{FIGURE_CART_PUSHER, 20, 2, 7}, Case{FIGURE_CART_PUSHER, 20, 1, 8}, Case{FIGURE_GLADIATOR, 150, 0, 7},
                 Case{FIGURE_MARKET_BUYER, 145, 0, 7}, Case{FIGURE_MARKET_BUYER, 146, 0, 8}}) {
    int32_t id = figAt(c.type, 5, 5, c.action);
    figures[id].service_peak = static_cast<uint8_t>(c.peak);
    EXPECT_EQ(phraseOf(id), c.phrase) << c.type << " " << c.action << " " << c.peak;
    // Every case gets a new figure, so no cycle or peak carries over to the next.
    figDelete(id);
  }
  // A long trip: 25 tiles or more from where the walker set out.
  int32_t docker = figAt(FIGURE_DOCKER, 5, 5, 135);
  // The docker set out from x 5, so 29 is 24 tiles away, one short, and 30 is exactly 25.
  figures[docker].dest_x = 29;
  EXPECT_EQ(phraseOf(docker), 5) << "24 tiles: the city's phrase";
  figures[docker].dest_x = 30;
  EXPECT_EQ(phraseOf(docker), 9);
  // Emigrants give the city's reason for leaving.
  int32_t emigrant = figAt(FIGURE_EMIGRANT, 5, 5, 6);
  // Indexed by happiness_reason; the phrases 7 to 11 are not in the order of the reasons, so
  // reason 2 gives 7.
  const int by_reason[5] = {11, 8, 7, 9, 10};
  for (int reason = 0; reason < 5; reason++) {
    cityPlayed().happiness_reason = reason;
    EXPECT_EQ(phraseOf(emigrant), by_reason[reason]) << reason;
  }
  // Soldiers talk of the enemies in the city.
  int32_t soldier = figAt(FIGURE_FORT_JAVELIN, 5, 5, 80);
  // Pairs of enemy count and phrase, one sample from each band; with no enemies the soldier falls
  // back on the city's phrase.
  const int by_enemies[4][2] = {{0, 5}, {1, 9}, {21, 10}, {40, 11}};
  for (const auto& e : by_enemies) {
    cityPlayed().enemies_in_city = e[0];
    EXPECT_EQ(phraseOf(soldier), e[1]) << e[0];
  }
}

TEST_F(Speech, ACaravanLeavingWithNothingTradedSaysSo) {
  int32_t caravan = figAt(FIGURE_TRADE_CARAVAN, 5, 5, 103);
  // A blank trader record means nothing bought or sold; a single import is enough to lose remark
  // 7.
  traders[figures[caravan].trader] = trader{};
  figures[caravan].speech_cycle = 0;
  EXPECT_EQ(phraseOf(caravan), 7);
  traders[figures[caravan].trader].imports = 1;
  EXPECT_EQ(phraseOf(caravan), 8) << "8 + the cycle";
  EXPECT_EQ(phraseOf(caravan), 9);
}

TEST_F(Speech, WithNoFoodEveryoneWithoutARemarkSaysTheyAreStarving) {
  cityPlayed().food_months = 0;
  // Unemployment of 40 would call for phrase 1, so getting 0 shows that hunger is tested first.
  cityPlayed().unemployment_percent = 40;
  int32_t barber = figAt(FIGURE_BARBER, 5, 5, FIGURE_ACTION_ROAMING);
  // A count other than 0 is set so that the check below proves choosing a phrase resets it.
  figures[barber].speech_count = 3;
  EXPECT_EQ(phraseOf(barber), 0);
  EXPECT_EQ(figures[barber].speech_count, 0);
  int32_t collector = figAt(FIGURE_TAX_COLLECTOR, 5, 5, 42);
  EXPECT_EQ(phraseOf(collector), 0) << "no tax passed: no remark of its own";
}

TEST_F(Speech, TheCitysMoodDecidesTheOthersPhrase) {
  struct Case {
    int unemployment, workers_needed, entertainment, lowest_god, food, population, phrase;
  };
  // The tests run in order and the first that applies wins, so several rows meet two conditions at
  // once. Phrase 5 serves both a contented small city and one that fits nothing else.
  const Case cases[] = {
      {17, 0, 40, 80, 6, 300, 1},  // no jobs
      {3, 10, 40, 80, 6, 300, 2},  // workers needed
      {3, 0, 0, 10, 6, 300, 3},    // no entertainment at all comes before angry gods
      {3, 0, 5, 10, 6, 300, 4},    // angry gods before a little entertainment
      {3, 0, 5, 30, 6, 300, 3},    // uneasy gods after a little entertainment
      {3, 0, 15, 30, 6, 300, 4},   // uneasy gods
      {3, 0, 15, 80, 6, 300, 3},   // entertainment of 20 or less
      {3, 0, 40, 80, 6, 300, 5},   // all is well
      {3, 0, 40, 80, 6, 500, 6},   // all is well in a big city
      {6, 0, 40, 80, 6, 300, 5},   // unemployment above 5: not quite well
      {10, 0, 40, 80, 6, 300, 1},  // and from 10 on, no jobs
      {3, 0, 40, 80, 3, 300, 5},   // food for under four months
  };
  int32_t barber = figAt(FIGURE_BARBER, 5, 5, FIGURE_ACTION_ROAMING);
  for (const Case& c : cases) {
    city_record& city = cityPlayed();
    city.unemployment_percent = c.unemployment;
    city.workers_needed = c.workers_needed;
    city.average_entertainment = c.entertainment;
    std::memset(city.god_mood, 100, sizeof(city.god_mood));
    // The other gods stay at 100: one low mood is enough, wherever it stands in the array.
    city.god_mood[3] = static_cast<uint8_t>(c.lowest_god);
    city.food_months = c.food;
    city.population = c.population;
    EXPECT_EQ(phraseOf(barber), c.phrase) << c.unemployment << " " << c.entertainment << " " << c.lowest_god;
  }
}

TEST_F(Speech, SentriesAndEnemiesSayNothing) {
  int32_t sentry = figAt(FIGURE_TOWER_SENTRY, 5, 5, 170);
  int32_t enemy = figAt(FIGURE_ENEMY_CLUBMAN, 6, 5, 152);
  for (int32_t id : {sentry, enemy}) {
    speechChoosePhrase(id);
    EXPECT_EQ(figures[id].phrase, SPEECH_SILENT);
    EXPECT_EQ(info_window.speech_phrase, -1);
  }
  // Playing a silent figure still notes its voice, 26, in speech_row; only the phrase stays -1.
  info_window.figure_ids[0] = enemy;
  info_window.selected_figure = 0;
  speechPlayForFigure();
  EXPECT_EQ(info_window.speech_row, 26);
  EXPECT_EQ(info_window.speech_phrase, -1);
}

TEST_F(Speech, PlayingTheSelectedFigureNotesItsVoiceAndPhrase) {
  int32_t buyer = figAt(FIGURE_MARKET_BUYER, 5, 5, 145);
  int32_t priest = figAt(FIGURE_PRIEST, 6, 5, FIGURE_ACTION_ROAMING);
  speechChoosePhrase(buyer);
  // The priest chooses last, so the window holds his phrase until playing slot 1 brings back the
  // one stored with the buyer.
  speechChoosePhrase(priest);
  info_window.figure_ids[0] = priest;
  info_window.figure_ids[1] = buyer;
  info_window.selected_figure = 1;
  speechPlayForFigure();
  EXPECT_EQ(info_window.speech_row, 5);
  EXPECT_EQ(info_window.speech_phrase, 7);
  // A slot out of range, or an empty one, plays nothing and changes nothing.
  for (int slot : {7, -1, 2}) {
    // Slot 2 is empty because SetUp cleared the window and only slots 0 and 1 were filled.
    info_window.selected_figure = slot;
    speechPlayForFigure();
    EXPECT_EQ(info_window.speech_row, 5);
  }
  speechChoosePhrase(0); // ids below 1 are ignored
  EXPECT_EQ(info_window.speech_phrase, 7);
}

} // namespace
