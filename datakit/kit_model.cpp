// kit_model.cpp: writes the building model "qz_model.txt": costs, desirability and workers of
// every building type, then the needs and yields of the twenty house levels.
#include "datakit/kit.h"

#include <iterator>
#include <string>

#include "map/model.h"

namespace {

// Turns two constant tables, one of building types and one of house levels, into the text of the
// game's model file and writes it in one go. A row's place in its table is its building type or
// house level, and no number in the text repeats it, so the order of rows is part of the data.
// kitWriteModel asks kitModelText for the whole text, which copies each row into an array of
// columns in file order and lets kitAppendRow format it. The mission pack writer later loads this
// model from the output folder, so it has to be written before the packs.
struct kit_building_row {
  // A label for human readers, put after the closing brace of the row. Names need not be unique
  // ("unused" and "editor tool" repeat), so a row can't be identified by its name.
  const char* name;
  // Of the house types 10 to 29 just the plot in row 10 has a price. The later levels cost 0, as a
  // house reaches them by evolving.
  int cost;     // denarii; per tile for roads, walls, aqueducts, clear land, plazas, parks, plots, bridges
  int des;      // desirability given on the first ring around the footprint (negative: unpleasant)
  // Works together with des, step_size and range. The large statue has 14, step 2, size -2 and
  // range 6: rings 1 and 2 get 14, rings 3 and 4 get 12, rings 5 and 6 get 10. It is 0 just in the
  // rows whose des is 0.
  int step;     // rings after which the desirability changes by step_size
  // Its sign is the opposite of des in every row that has an effect, so that the effect fades with
  // distance. With the same sign it would grow from ring to ring instead.
  int step_size;// change every step rings (towards 0)
  int range;    // rings reached (6 at most count)
  int workers;  // workers needed
};

// By building type 0..129. Cheap roads and plots, dear temples, palaces and forts; industry and
// the military spoil the neighbourhood, gardens, statues and temples lift it.
const kit_building_row kit_buildings[] = {
    // name                    cost  des step size range workers
    {"none",                      0,   0,  0,  0, 0,   0}, // 0
    {"unused",                    0,   0,  0,  0, 0,   0}, // 1
    {"farms menu",                0,   0,  0,  0, 0,   0}, // 2
    {"raw materials menu",        0,   0,  0,  0, 0,   0}, // 3
    {"workshops menu",            0,   0,  0,  0, 0,   0}, // 4
    {"road",                      4,   0,  0,  0, 0,   0}, // 5
    {"wall",                     12,   0,  0,  0, 0,   0}, // 6
    {"reservoir pair",           80,   0,  0,  0, 0,   0}, // 7
    {"aqueduct",                  8,   0,  0,  0, 0,   0}, // 8
    {"clear land",                2,   0,  0,  0, 0,   0}, // 9
    {"small tent",               10,  -2,  1,  1, 2,   0}, // 10 the housing plot
    {"large tent",                0,  -2,  1,  1, 2,   0}, // 11
    {"small shack",               0,  -2,  1,  1, 2,   0}, // 12
    {"large shack",               0,  -2,  1,  1, 2,   0}, // 13
    {"small hovel",               0,  -1,  1,  1, 1,   0}, // 14
    {"large hovel",               0,  -1,  1,  1, 1,   0}, // 15
    {"small casa",                0,   0,  0,  0, 0,   0}, // 16
    {"large casa",                0,   0,  0,  0, 0,   0}, // 17
    {"small insula",              0,   1,  1, -1, 1,   0}, // 18
    {"medium insula",             0,   1,  1, -1, 1,   0}, // 19
    {"large insula",              0,   2,  1, -1, 2,   0}, // 20
    {"grand insula",              0,   2,  1, -1, 2,   0}, // 21
    {"small villa",               0,   3,  1, -1, 3,   0}, // 22
    {"medium villa",              0,   3,  1, -1, 3,   0}, // 23
    {"large villa",               0,   4,  1, -1, 4,   0}, // 24
    {"grand villa",               0,   4,  1, -1, 4,   0}, // 25
    {"small palace",              0,   5,  1, -1, 5,   0}, // 26
    {"medium palace",             0,   5,  1, -1, 5,   0}, // 27
    {"large palace",              0,   6,  1, -1, 6,   0}, // 28
    {"luxury palace",             0,   6,  1, -1, 6,   0}, // 29
    {"amphitheatre",            100,   4,  1, -1, 4,  12}, // 30
    {"theatre",                  50,   2,  1, -1, 2,   8}, // 31
    {"hippodrome",             2500,  -3,  1,  1, 3,  50}, // 32 workers per part
    {"colosseum",               500,  -3,  1,  1, 3,  25}, // 33
    {"gladiator school",         75,  -3,  1,  1, 3,   8}, // 34
    {"lion house",               75,  -3,  1,  1, 3,   8}, // 35
    {"actor colony",             50,   2,  1, -1, 2,   5}, // 36
    {"chariot maker",            75,  -3,  1,  1, 3,   8}, // 37
    {"plaza",                    15,   4,  1, -1, 4,   0}, // 38
    {"gardens",                  12,   3,  1, -1, 3,   0}, // 39
    {"fort of legionaries",    1000, -20,  2,  4, 6,   0}, // 40
    {"small statue",             12,   3,  1, -1, 3,   0}, // 41
    {"medium statue",            60,  10,  1, -2, 4,   0}, // 42
    {"large statue",            150,  14,  2, -2, 6,   0}, // 43
    {"fort of javelin men",    1000, -20,  2,  4, 6,   0}, // 44
    {"fort of cavalry",        1000, -20,  2,  4, 6,   0}, // 45
    {"clinic",                   30,   0,  0,  0, 0,   5}, // 46
    {"hospital",                300,  -1,  2,  1, 2,  30}, // 47
    {"baths",                    50,   4,  1, -1, 4,  10}, // 48
    {"barber",                   25,   2,  1, -1, 2,   2}, // 49
    {"reserved",                  0,   0,  0,  0, 0,   0}, // 50
    {"school",                   50,  -2,  1,  1, 2,  10}, // 51
    {"academy",                 100,   4,  1, -1, 4,  30}, // 52
    {"library",                  75,   4,  1, -1, 4,  20}, // 53
    {"fort ground",               0,   0,  0,  0, 0,   0}, // 54
    {"prefecture",               30,  -2,  1,  1, 2,   6}, // 55
    {"triumphal arch",            0,   4,  1, -1, 4,   0}, // 56 earned, not bought
    {"fort",                      0, -20,  2,  4, 6,   0}, // 57 paid as 40, 44 or 45
    {"gatehouse",               100,  -4,  1,  1, 3,   0}, // 58
    {"tower",                   150,  -8,  1,  2, 3,   6}, // 59
    {"small temple of Ceres",    80,   4,  2, -1, 6,   2}, // 60
    {"small temple of Neptune",  80,   4,  2, -1, 6,   2}, // 61
    {"small temple of Mercury",  80,   4,  2, -1, 6,   2}, // 62
    {"small temple of Mars",     80,   4,  2, -1, 6,   2}, // 63
    {"small temple of Venus",    80,   4,  2, -1, 6,   2}, // 64
    {"large temple of Ceres",   300,   8,  2, -2, 6,   5}, // 65
    {"large temple of Neptune", 300,   8,  2, -2, 6,   5}, // 66
    {"large temple of Mercury", 300,   8,  2, -2, 6,   5}, // 67
    {"large temple of Mars",    300,   8,  2, -2, 6,   5}, // 68
    {"large temple of Venus",   300,   8,  2, -2, 6,   5}, // 69
    {"market",                   40,  -2,  1,  1, 2,   5}, // 70
    {"granary",                 100,  -4,  1,  2, 2,  12}, // 71
    {"warehouse",                70,  -5,  2,  2, 3,   6}, // 72
    {"warehouse space",           0,   0,  0,  0, 0,   0}, // 73
    {"shipyard",                100,  -8,  2,  2, 3,  10}, // 74
    {"dock",                    120,  -8,  2,  2, 3,  12}, // 75
    {"wharf",                    60,  -8,  2,  2, 3,   6}, // 76
    {"governor's house",        150,  12,  2, -2, 6,   0}, // 77
    {"governor's villa",        400,  20,  2, -3, 6,   0}, // 78
    {"governor's palace",       800,  28,  2, -4, 6,   0}, // 79
    {"missionary post",         100,   0,  0,  0, 0,  20}, // 80
    {"engineer's post",          30,   0,  0,  0, 0,   5}, // 81
    {"low bridge",               40,   0,  0,  0, 0,   0}, // 82
    {"ship bridge",             100,   0,  0,  0, 0,   0}, // 83
    {"unused senate",             0,   0,  0,  0, 0,   0}, // 84
    {"senate",                  400,   8,  2, -2, 6,  30}, // 85
    {"forum",                    75,   3,  2, -1, 4,   6}, // 86
    {"unused forum",              0,   0,  0,  0, 0,   0}, // 87
    {"native hut",                0,   0,  0,  0, 0,   0}, // 88
    {"native meeting place",      0,   0,  0,  0, 0,   0}, // 89
    {"reservoir",                80,  -6,  1,  2, 3,   0}, // 90
    {"fountain",                 15,   0,  0,  0, 0,   4}, // 91
    {"well",                      5,  -1,  1,  1, 1,   0}, // 92
    {"native crops",              0,   0,  0,  0, 0,   0}, // 93
    {"military academy",       1000,  -3,  1,  1, 3,  20}, // 94
    {"barracks",                150,  -6,  1,  2, 3,  10}, // 95
    {"small temples menu",        0,   0,  0,  0, 0,   0}, // 96
    {"large temples menu",        0,   0,  0,  0, 0,   0}, // 97
    {"oracle",                  350,   8,  2, -2, 6,   0}, // 98
    {"burning ruin",              0,  -1,  1,  1, 2,   0}, // 99
    {"wheat farm",               40,  -2,  1,  1, 2,  10}, // 100
    {"vegetable farm",           40,  -2,  1,  1, 2,  10}, // 101
    {"fruit farm",               40,  -2,  1,  1, 2,  10}, // 102
    {"olive farm",               40,  -2,  1,  1, 2,  10}, // 103
    {"vineyard",                 40,  -2,  1,  1, 2,  10}, // 104
    {"pig farm",                 40,  -2,  1,  1, 2,  10}, // 105
    {"marble quarry",            50,  -6,  1,  1, 4,  10}, // 106
    {"iron mine",                50,  -6,  1,  1, 4,  10}, // 107
    {"timber yard",              40,  -4,  1,  1, 3,  10}, // 108
    {"clay pit",                 40,  -3,  1,  1, 2,  10}, // 109
    {"wine workshop",            45,  -4,  1,  2, 2,  10}, // 110
    {"oil workshop",             45,  -4,  1,  2, 2,  10}, // 111
    {"weapons workshop",         45,  -4,  1,  2, 2,  10}, // 112
    {"furniture workshop",       45,  -4,  1,  2, 2,  10}, // 113
    {"pottery workshop",         45,  -4,  1,  2, 2,  10}, // 114
    {"unused",                    0,   0,  0,  0, 0,   0}, // 115
    {"editor tool",               0,   0,  0,  0, 0,   0}, // 116
    {"editor tool",               0,   0,  0,  0, 0,   0}, // 117
    {"editor tool",               0,   0,  0,  0, 0,   0}, // 118
    {"editor tool",               0,   0,  0,  0, 0,   0}, // 119
    {"editor tool",               0,   0,  0,  0, 0,   0}, // 120
    {"editor tool",               0,   0,  0,  0, 0,   0}, // 121
    {"editor tool",               0,   0,  0,  0, 0,   0}, // 122
    {"editor tool",               0,   0,  0,  0, 0,   0}, // 123
    {"editor tool",               0,   0,  0,  0, 0,   0}, // 124
    {"editor tool",               0,   0,  0,  0, 0,   0}, // 125
    {"editor tool",               0,   0,  0,  0, 0,   0}, // 126
    {"editor tool",               0,   0,  0,  0, 0,   0}, // 127
    {"editor tool",               0,   0,  0,  0, 0,   0}, // 128
    {"editor tool",               0,   0,  0,  0, 0,   0}, // 129
};
// The array takes its length from its rows, so a row added or lost stops the build here. Two rows
// swapped still pass, and would give each type the other's values; the numbers at the row ends are
// there to check the order by eye.
static_assert(std::size(kit_buildings) == MODEL_BUILDING_ROWS);

// The rows fill these fields by position and all but the name are int, so a field added or moved
// here shifts values in every row and may still compile. The levels also appear as building types,
// in the same order and ten higher: level 19, the luxury palace, is building type 29. Cost and
// effect on the neighbours come from that other row.
struct kit_house_row {
  const char* name;
  // Lies below the evolve value of the level beneath, which keeps a house from flipping between
  // two levels. A small hovel needs 8 to become a large hovel, and a large hovel falls back below
  // 6, so at 7 either one stays as it is.
  int devolve; // desirability below which the house devolves
  int evolve;  // desirability needed to evolve
  int ent;     // entertainment level needed
  int water;   // 1 well or fountain, 2 fountain
  // Runs up to 5, the number of gods that have temples in the building table (types 60 to 64 and
  // 65 to 69). A higher number could not be met.
  int gods;    // gods whose temples must reach the house
  // Each step includes the ones before it, so 3 asks for school, library and academy together.
  int edu;     // education 1 school, 2 and library, 3 and academy
  int barber;  // barber needed
  int baths;   // baths needed
  int health;  // 1 clinic, 2 and hospital
  // Counts different kinds, not amounts: one from level 3, two from level 9, three from level 15.
  int food;    // kinds of food
  int pottery;
  int oil;
  int furn;    // furniture
  int wine;    // 2 = two kinds of wine
  int pros;    // prosperity value
  // For the whole house, not per tile. The jump from 20 at level 9 to 84 at level 10 comes with
  // the change from one tile to four: 84 / 4 is 21 a tile.
  int people;  // people housed
  int tax;     // tax per person
};

// By house level 0..19 (1x1 to level 9, 2x2 to 13, 3x3 to 17, 4x4 above). Every level needs what
// the one below needed and a little more; patrician houses (12 and up) hold fewer people who pay
// far more tax.
const kit_house_row kit_houses[] = {
    // name             devolve evolve ent water gods edu barb bath hlth food pot oil furn wine pros people tax
    {"small tent",        -99,  -10,   0,  0,   0,   0,  0,   0,   0,   0,   0,  0,  0,   0,   5,    5,   1}, // 0
    {"large tent",        -12,   -5,   0,  1,   0,   0,  0,   0,   0,   0,   0,  0,  0,   0,  10,    7,   1}, // 1
    {"small shack",        -7,    0,   0,  1,   1,   0,  0,   0,   0,   0,   0,  0,  0,   0,  15,    9,   1}, // 2
    {"large shack",        -2,    4,   0,  1,   1,   0,  0,   0,   0,   1,   0,  0,  0,   0,  20,   11,   2}, // 3
    {"small hovel",         2,    8,   0,  2,   1,   0,  0,   0,   0,   1,   0,  0,  0,   0,  25,   13,   2}, // 4
    {"large hovel",         6,   12,  10,  2,   1,   1,  0,   0,   0,   1,   0,  0,  0,   0,  30,   15,   2}, // 5
    {"small casa",         10,   16,  10,  2,   1,   1,  0,   0,   1,   1,   1,  0,  0,   0,  35,   16,   3}, // 6
    {"large casa",         14,   20,  20,  2,   1,   1,  1,   1,   1,   1,   1,  0,  0,   0,  40,   17,   3}, // 7
    {"small insula",       18,   25,  25,  2,   2,   1,  1,   1,   1,   1,   1,  1,  0,   0,  45,   19,   4}, // 8
    {"medium insula",      22,   30,  30,  2,   2,   2,  1,   1,   1,   2,   1,  1,  0,   0,  50,   20,   4}, // 9
    {"large insula",       26,   35,  35,  2,   2,   2,  1,   1,   1,   2,   1,  1,  1,   0,  55,   84,   4}, // 10
    {"grand insula",       30,   40,  40,  2,   2,   2,  1,   1,   1,   2,   1,  1,  1,   1,  60,   92,   5}, // 11
    {"small villa",        34,   45,  45,  2,   3,   2,  1,   1,   2,   2,   1,  1,  1,   1,  70,   40,   7}, // 12
    {"medium villa",       38,   50,  50,  2,   3,   2,  1,   1,   2,   2,   1,  1,  1,   1,  75,   44,   8}, // 13
    {"large villa",        42,   55,  55,  2,   3,   3,  1,   1,   2,   2,   1,  1,  1,   1,  80,   60,   9}, // 14
    {"grand villa",        46,   60,  60,  2,   3,   3,  1,   1,   2,   3,   1,  1,  1,   1,  85,   66,  10}, // 15
    {"small palace",       50,   65,  65,  2,   4,   3,  1,   1,   2,   3,   1,  1,  1,   2,  90,   72,  11}, // 16
    {"medium palace",      55,   70,  70,  2,   4,   3,  1,   1,   2,   3,   1,  1,  1,   2,  95,   78,  12}, // 17
    {"large palace",       60,   80,  80,  2,   5,   3,  1,   1,   2,   3,   1,  1,  1,   2, 100,  100,  13}, // 18
    {"luxury palace",      70,  100,  90,  2,   5,   3,  1,   1,   2,   3,   1,  1,  1,   2, 110,  116,  15}, // 19
};
// Guards the number of levels only. The order from poorest to richest has to be kept by hand, as
// the needs are meant to build on the row before.
static_assert(std::size(kit_houses) == MODEL_HOUSE_ROWS);

// Appends one line to text and leaves what is there untouched. The road's row becomes "{ 4, 0, 0,
// 0, 0, 0, 0, 0, }  road". The caller has to pass a count no larger than the array, since nothing
// here can check it.
void kitAppendRow(std::string& text, const int* values, int count, const char* name) {
  text += "{";
  for (int i = 0; i < count; i++) {
    text += " ";
    text += std::to_string(values[i]);
    // The last value gets its comma too, so every number in a row ends the same way.
    text += ",";
  }
  text += " }  ";
  text += name;
  // The line end closes the row, so the next row or heading starts on a line of its own.
  text += "\n";
}

// Builds the file from top to bottom: an explanation of the columns, the building rows, then the
// house rows. The explanation is written by hand, so a change to the column order below has to be
// made there as well.
std::string kitModelText() {
  // Neither the explanation nor the headings contain a brace, so the first "{" in the file opens
  // the row of building type 0. Keep braces out of this text and out of the row names.
  std::string text =
      "Building model\n"
      "Per building type: cost, desirability, step, step size, range, workers and two spare values.\n"
      "Per house level: devolve and evolve desirability, entertainment, water, religion, education,\n"
      "a spare value, barber, baths, health, food kinds, pottery, oil, furniture, wine, two spare\n"
      "values, prosperity, people housed and tax per person.\n\n"
      "ALL BUILDINGS\n";
  for (const kit_building_row& row : kit_buildings) {
    // The two zeros at the end are the spare columns. More values than MODEL_BUILDING_COLUMNS
    // would not compile, but fewer would be filled up with zeros without a word, so a forgotten
    // field shows up as a wrong number and not as an error.
    const int values[MODEL_BUILDING_COLUMNS] = {row.cost, row.des, row.step, row.step_size, row.range, row.workers, 0, 0};
    kitAppendRow(text, values, MODEL_BUILDING_COLUMNS, row.name);
  }
  // The last building row has already ended its line, so the newline in front leaves an empty line
  // between the two sections.
  text += "\nALL HOUSES\n";
  for (const kit_house_row& row : kit_houses) {
    // The zeros hold the places of the three spare columns, counted from 0: column 6 between
    // education and barber, and columns 15 and 16 between wine and prosperity. Leaving one out
    // would move everything after it, so that without column 6 the barber value would land in the
    // spare place and baths in the barber's.
    const int values[MODEL_HOUSE_COLUMNS] = {row.devolve, row.evolve, row.ent,  row.water, row.gods, row.edu, 0,
                                             row.barber,  row.baths,  row.health, row.food, row.pottery, row.oil,
                                             row.furn,    row.wine,   0,        0,         row.pros, row.people, row.tax};
    kitAppendRow(text, values, MODEL_HOUSE_COLUMNS, row.name);
  }
  return text;
}

} // namespace

// Passes on the result of kitWriteFile. Zero makes the main program report this file as failed and
// stop before the later writers run.
int kitWriteModel(const std::filesystem::path& outdir) {
  std::string text = kitModelText();
  // The size is that of the text alone, so the string's closing null byte does not go into the
  // file.
  return kitWriteFile(outdir, "qz_model.txt", text.data(), text.size());
}
