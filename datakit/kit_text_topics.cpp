// kit_text_topics.cpp: the layouts of the kit's message and help topics and the writer of
// the topic file "qz_mm.eng".
#include "datakit/kit_text.h"

#include <cstring>
#include <iterator>

#include "engine/txt.h"

namespace {

// The layout of one help topic; its texts come from the language tables.
struct kit_topic_layout {
  int32_t topic;
  int16_t kind;         // 0 help topic, 2 dated message
  int16_t sub_kind;     // message family; 1 problem messages
  int16_t x, y;         // window position in the centred 640x480 area
  int16_t width_blocks, height_blocks;
  int16_t title_x;      // 0 centred
  int16_t title_y;
  int16_t subtitle_x;   // 0 no subtitle
  int16_t subtitle_y;
  int32_t urgent;       // 1 plays the second fanfare when posted
  int16_t image = 0;    // picture n of the message picture group (topic 0: its own picture), 0 none
  int16_t image_x = 0;
  int16_t image_y = 0;
};

// Help topics by number.
const kit_topic_layout kit_topic_layouts[] = {
    {.topic = 0, .kind = 0, .sub_kind = 0, .x = 32, .y = 24, .width_blocks = 36, .height_blocks = 27,
     .title_x = 0, .title_y = 16, .subtitle_x = 0, .subtitle_y = 0, .urgent = 0, .image = 1},     // help contents
    {.topic = 1, .kind = 0, .sub_kind = 0, .x = 64, .y = 40, .width_blocks = 32, .height_blocks = 24,
     .title_x = 0, .title_y = 16, .subtitle_x = 0, .subtitle_y = 0, .urgent = 0},   // founding a city
    {.topic = 2, .kind = 0, .sub_kind = 0, .x = 96, .y = 72, .width_blocks = 28, .height_blocks = 18,
     .title_x = 0, .title_y = 16, .subtitle_x = 0, .subtitle_y = 0, .urgent = 0},   // houses: longer than its panel
    {.topic = 3, .kind = 0, .sub_kind = 0, .x = 64, .y = 40, .width_blocks = 32, .height_blocks = 24,
     .title_x = 0, .title_y = 16, .subtitle_x = 0, .subtitle_y = 0, .urgent = 0},   // water
    {.topic = 4, .kind = 0, .sub_kind = 0, .x = 64, .y = 56, .width_blocks = 32, .height_blocks = 20,
     .title_x = 0, .title_y = 16, .subtitle_x = 0, .subtitle_y = 0, .urgent = 0},   // fire and collapse
    {.topic = 5, .kind = 0, .sub_kind = 0, .x = 64, .y = 56, .width_blocks = 32, .height_blocks = 20,
     .title_x = 0, .title_y = 16, .subtitle_x = 0, .subtitle_y = 0, .urgent = 0},   // the emperor
    {.topic = 6, .kind = 0, .sub_kind = 0, .x = 64, .y = 56, .width_blocks = 32, .height_blocks = 20,
     .title_x = 0, .title_y = 16, .subtitle_x = 0, .subtitle_y = 0, .urgent = 0},   // invasions
    {.topic = 10, .kind = 0, .sub_kind = 0, .x = 32, .y = 24, .width_blocks = 36, .height_blocks = 27,
     .title_x = 0, .title_y = 16, .subtitle_x = 0, .subtitle_y = 0, .urgent = 0},   // about messages
    {.topic = 15, .kind = 0, .sub_kind = 0, .x = 112, .y = 96, .width_blocks = 26, .height_blocks = 14,
     .title_x = 0, .title_y = 16, .subtitle_x = 0, .subtitle_y = 0, .urgent = 0},   // the treasury
    {.topic = 16, .kind = 0, .sub_kind = 0, .x = 112, .y = 96, .width_blocks = 26, .height_blocks = 14,
     .title_x = 0, .title_y = 16, .subtitle_x = 0, .subtitle_y = 0, .urgent = 0},   // population
    {.topic = 17, .kind = 0, .sub_kind = 0, .x = 112, .y = 96, .width_blocks = 26, .height_blocks = 14,
     .title_x = 0, .title_y = 16, .subtitle_x = 0, .subtitle_y = 0, .urgent = 0},   // the date
    {.topic = 18, .kind = 0, .sub_kind = 0, .x = 112, .y = 96, .width_blocks = 26, .height_blocks = 14,
     .title_x = 0, .title_y = 16, .subtitle_x = 0, .subtitle_y = 0, .urgent = 0},   // overlays
    {.topic = 32, .kind = 0, .sub_kind = 0, .x = 112, .y = 96, .width_blocks = 26, .height_blocks = 14,
     .title_x = 0, .title_y = 16, .subtitle_x = 0, .subtitle_y = 0, .urgent = 0},   // the empire
    {.topic = 34, .kind = 0, .sub_kind = 0, .x = 64, .y = 48, .width_blocks = 32, .height_blocks = 24,
     .title_x = 0, .title_y = 16, .subtitle_x = 0, .subtitle_y = 0, .urgent = 0},   // the message list
};

// A dated message: kind 2 in the common window of 30 x 20 blocks, its title centred.
struct kit_message_layout {
  int32_t topic;    // message type t: t + 99 up to type 50, t + 199 above
  int16_t sub_kind; // 1 problem at a tile, 2 emperor's request, 3 discontent, 5 trade city and good,
                    // 6 amount and good, 7 invasion; 0 the others
  int32_t urgent;   // 1 plays the second fanfare when posted
};
constexpr int16_t KIT_MESSAGE_X = 80, KIT_MESSAGE_Y = 64;
constexpr int16_t KIT_MESSAGE_WIDTH = 30, KIT_MESSAGE_HEIGHT = 20;

const kit_message_layout kit_message_layouts[] = {
    {110, 1, 1}, // 11: riot
    {111, 1, 1}, // 12: fire
    {112, 1, 1}, // 13: collapse
    {101, 0, 0}, // 2: 500 citizens
    {102, 0, 0}, // 3: 1000 citizens
    {103, 0, 0}, // 4: 2000 citizens
    {104, 0, 0}, // 5: 3000 citizens
    {105, 0, 0}, // 6: 5000 citizens
    {106, 0, 0}, // 7: 10000 citizens
    {107, 0, 0}, // 8: 15000 citizens
    {108, 0, 0}, // 9: 20000 citizens
    {109, 0, 0}, // 10: 25000 citizens
    {113, 1, 1}, // 14: rioters set a fire
    {114, 0, 0}, // 15: a ship cannot reach the dock
    {115, 0, 1}, // 16: Rome comes to the rescue
    {116, 0, 1}, // 17: the city is in debt
    {117, 0, 1}, // 18: the emperor is angry
    {118, 0, 1}, // 19: the emperor loses patience
    {119, 0, 1}, // 20: the emperor's legions attack
    {120, 0, 0}, // 21: the emperor's legions withdraw
    {121, 7, 1}, // 22: a local uprising
    {122, 7, 1}, // 23: enemies sighted
    {123, 7, 1}, // 24: the emperor's army arrives
    {124, 0, 0}, // 25: invaders on the march
    {125, 0, 0}, // 26: invaders draw near
    {126, 0, 1}, // 27: invaders close at hand
    {127, 2, 1}, // 28: a request from the emperor
    {128, 2, 1}, // 29: the emperor asks for money
    {129, 2, 1}, // 30: Rome calls for troops
    {130, 2, 0}, // 31: a year left
    {131, 2, 0}, // 32: the emperor thanks you
    {132, 2, 1}, // 33: the request is overdue
    {133, 2, 1}, // 34: the emperor is displeased
    {134, 2, 0}, // 35: better late than never
    {136, 0, 0}, // 37: not enough workers
    {137, 0, 0}, // 38: a small festival
    {138, 0, 0}, // 39: a large festival
    {139, 0, 0}, // 40: a grand festival
    {140, 0, 1}, // 41: Ceres blights the fields
    {141, 0, 1}, // 42: Neptune is angry
    {142, 0, 1}, // 43: Mercury ruins the stores
    {143, 0, 1}, // 44: Mars is angry
    {144, 0, 1}, // 45: Venus curses the city
    {145, 3, 0}, // 46: the people grumble
    {146, 3, 0}, // 47: the people are angry
    {147, 3, 1}, // 48: the people are furious
    {251, 1, 1}, // 52: a thief strikes
    {252, 0, 1}, // 53: your first fire
    {253, 0, 1}, // 54: your first collapse
    {254, 0, 1}, // 55: the gods are angry
    {255, 0, 0}, // 56: the granary fills
    {256, 0, 0}, // 57: the city grows
    {257, 0, 0}, // 58: a reminder
    {258, 0, 0}, // 59: the goal is near
    {259, 0, 0}, // 60: the city keeps growing
    {260, 0, 0}, // 61: goods in store
    {261, 1, 1}, // 62: earthquake
    {262, 0, 1}, // 63: the gladiators revolt
    {263, 0, 1}, // 64: news from rome
    {264, 0, 0}, // 65: sandstorms cut the roads
    {265, 0, 0}, // 66: storms stop the ships
    {266, 0, 0}, // 67: the land routes are cut
    {267, 0, 0}, // 68: Rome raises wages
    {268, 0, 0}, // 69: Rome lowers wages
    {269, 0, 1}, // 70: bad water
    {270, 1, 1}, // 71: a mine collapses
    {271, 1, 1}, // 72: a clay pit floods
    {272, 0, 0}, // 73: the revolt is over
    {273, 5, 0}, // 74: demand rises
    {274, 5, 0}, // 75: demand falls
    {275, 5, 0}, // 76: demand ends
    {276, 0, 0}, // 77: the empire grows
    {277, 6, 0}, // 78: a price rises
    {278, 6, 0}, // 79: a price falls
    {279, 1, 1}, // 80: Rome clears the way
    {280, 0, 1}, // 81: Neptune sinks the ships
    {281, 0, 1}, // 82: Mars takes a legion
    {283, 0, 0}, // 84: no legions to send
    {284, 0, 0}, // 85: too late
    {285, 0, 1}, // 86: the battle is lost
    {286, 0, 0}, // 87: the battle is won
    {287, 0, 0}, // 88: the legions come home
    {288, 0, 0}, // 89: the legions are home
    {289, 0, 0}, // 90: the city is retaken
    {290, 0, 1}, // 91: Ceres is displeased
    {291, 0, 1}, // 92: Neptune is displeased
    {292, 0, 1}, // 93: Mercury is displeased
    {293, 0, 1}, // 94: Mars sends an enemy
    {294, 0, 1}, // 95: Venus is displeased
    {295, 0, 0}, // 96: Ceres blesses the city
    {296, 0, 0}, // 97: Neptune blesses the city
    {297, 0, 0}, // 98: Mercury blesses the city
    {298, 0, 0}, // 99: Mars blesses the city
    {299, 0, 0}, // 100: Venus blesses the city
    {300, 0, 1}, // 101: the gods are furious
    {301, 0, 1}, // 102: plague
    {302, 0, 1}, // 103: plague
    {303, 0, 1}, // 104: plague
    {304, 1, 0}, // 105: Mars strikes the enemy
    {305, 0, 0}, // 106: the emperor's army is beaten
    {306, 0, 0}, // 107: the emperor's army is beaten
    {307, 0, 0}, // 108: the emperor's army is beaten
    {308, 0, 0}, // 109: the first race
    {309, 0, 0}, // 110: the first games
    {310, 0, 1}, // 111: people are leaving
    {311, 0, 1}, // 112: the mission is lost
    {313, 7, 1}, // 114: barbarians invade
    {314, 2, 0}, // 115: you can comply
    {315, 0, 0}, // 116: the road is open
    {316, 0, 0}, // 117: no working dock
    {317, 0, 0}, // 118: a fishing boat is lost
    {318, 0, 1}, // 119: plague in the city
    {320, 7, 1}, // 121: Mars sends invaders
};

// The briefings of the 22 career missions: topic 200 + mission id. The briefing screen lays
// out its own panel; the window fields say where the message window would show the topic.
constexpr int32_t KIT_BRIEFING_FIRST = 200;
constexpr int32_t KIT_BRIEFINGS = 22;

} // namespace

// Every topic's layout: the help topics, then the messages in the common window, then the
// briefings.
static std::vector<kit_topic_layout> kitTopicLayouts() {
  std::vector<kit_topic_layout> all(std::begin(kit_topic_layouts), std::end(kit_topic_layouts));
  for (const kit_message_layout& m : kit_message_layouts)
    all.push_back({.topic = m.topic, .kind = 2, .sub_kind = m.sub_kind, .x = KIT_MESSAGE_X, .y = KIT_MESSAGE_Y,
                   .width_blocks = KIT_MESSAGE_WIDTH, .height_blocks = KIT_MESSAGE_HEIGHT, .title_x = 0,
                   .title_y = 0, .subtitle_x = 0, .subtitle_y = 0, .urgent = m.urgent});
  for (int32_t m = 0; m < KIT_BRIEFINGS; m++)
    all.push_back({.topic = KIT_BRIEFING_FIRST + m, .kind = 0, .sub_kind = 0, .x = 16, .y = 32,
                   .width_blocks = 38, .height_blocks = 27, .title_x = 16, .title_y = 16, .subtitle_x = 16,
                   .subtitle_y = 46, .urgent = 0});
  return all;
}

std::vector<int32_t> kitTextTopicNumbers() {
  std::vector<int32_t> numbers;
  for (const kit_topic_layout& l : kitTopicLayouts())
    numbers.push_back(l.topic);
  return numbers;
}

bool kitTextBuildTopics(const kit_text_table& table, const kit_glyph_code& code, kit_bytes* out,
                        std::string* error) {
  // The pool first: byte 0 is the empty text that offset 0 names.
  kit_bytes pool;
  kitPut8(&pool, 0);
  auto add = [&](const std::string& text, int32_t* offset) {
    *offset = 0;
    if (text.empty())
      return true;
    std::string bytes;
    if (!kitTextEncode(text, code, &bytes))
      return false;
    *offset = (int32_t)kitSize(&pool);
    kitPutBytes(&pool, bytes.data(), bytes.size());
    kitPut8(&pool, 0);
    return true;
  };
  message_topic records[TXT_TOPICS] = {};
  for (const kit_topic_layout& l : kitTopicLayouts()) {
    auto found = table.topics.find(l.topic);
    if (found == table.topics.end()) {
      *error = "topic " + std::to_string(l.topic) + " has no texts";
      return false;
    }
    const kit_topic_text& t = found->second;
    message_topic& m = records[l.topic];
    if (!add(t.video, &m.video) || !add(t.title, &m.title) || !add(t.subtitle, &m.subtitle) || !add(t.body, &m.body)) {
      *error = "topic " + std::to_string(l.topic) + " has a character without a glyph";
      return false;
    }
    m.kind = l.kind;
    m.sub_kind = l.sub_kind;
    m.x = l.x;
    m.y = l.y;
    m.width_blocks = l.width_blocks;
    m.height_blocks = l.height_blocks;
    m.title_x = l.title_x;
    m.title_y = l.title_y;
    m.subtitle_x = t.subtitle.empty() ? 0 : l.subtitle_x;
    m.subtitle_y = l.subtitle_y;
    m.urgent = l.urgent;
    m.image = l.image;
    m.image_x = l.image_x;
    m.image_y = l.image_y;
  }
  if ((int32_t)kitSize(&pool) > TXT_TOPIC_POOL_MAX) {
    *error = "the topic texts hold more than " + std::to_string(TXT_TOPIC_POOL_MAX) + " bytes";
    return false;
  }
  out->data.clear();
  kitPutZeros(out, TXT_TOPIC_HEADER_BYTES);
  for (const message_topic& m : records) {
    size_t start = kitSize(out);
    kitPutI16(out, m.kind);
    kitPutI16(out, m.sub_kind);
    kitPutZeros(out, 2);
    kitPutI16(out, m.x);
    kitPutI16(out, m.y);
    kitPutI16(out, m.width_blocks);
    kitPutI16(out, m.height_blocks);
    kitPutI16(out, m.image);
    kitPutI16(out, m.image_x);
    kitPutI16(out, m.image_y);
    kitPutI16(out, m.image2);
    kitPutI16(out, m.image2_x);
    kitPutI16(out, m.image2_y);
    kitPutI16(out, m.title_x);
    kitPutI16(out, m.title_y);
    kitPutI16(out, m.subtitle_x);
    kitPutI16(out, m.subtitle_y);
    kitPutZeros(out, 4);
    kitPutI16(out, m.video_box_x);
    kitPutI16(out, m.video_box_y);
    kitPutZeros(out, 14);
    kitPutI32(out, m.urgent);
    kitPutI32(out, m.video);
    kitPutZeros(out, 4);
    kitPutI32(out, m.title);
    kitPutI32(out, m.subtitle);
    kitPutI32(out, m.body);
    if (kitSize(out) - start != sizeof(message_topic)) {
      *error = "topic record layout mismatch";
      return false;
    }
  }
  kitPutBytes(out, pool.data.data(), kitSize(&pool));
  return true;
}
