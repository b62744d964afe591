// kit_text_topics.cpp: the layouts of the kit's message and help topics and the writer of
// the topic file "qz_mm.eng".
#include "datakit/kit_text.h"

#include <cstring>
#include <iterator>

#include "engine/txt.h"

namespace {

// The layout of one topic; its texts come from the language tables.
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
};

// Topic numbers: help topics by number; a message of type t has topic t + 99 (t up to 50).
const kit_topic_layout kit_topic_layouts[] = {
    {.topic = 0, .kind = 0, .sub_kind = 0, .x = 32, .y = 24, .width_blocks = 36, .height_blocks = 27,
     .title_x = 0, .title_y = 16, .subtitle_x = 0, .subtitle_y = 0, .urgent = 0},   // help contents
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
    {.topic = 110, .kind = 2, .sub_kind = 1, .x = 80, .y = 64, .width_blocks = 30, .height_blocks = 20,
     .title_x = 0, .title_y = 0, .subtitle_x = 0, .subtitle_y = 0, .urgent = 1},    // message 11: riot
    {.topic = 111, .kind = 2, .sub_kind = 1, .x = 80, .y = 64, .width_blocks = 30, .height_blocks = 20,
     .title_x = 0, .title_y = 0, .subtitle_x = 0, .subtitle_y = 0, .urgent = 1},    // message 12: fire
    {.topic = 112, .kind = 2, .sub_kind = 1, .x = 80, .y = 64, .width_blocks = 30, .height_blocks = 20,
     .title_x = 0, .title_y = 0, .subtitle_x = 0, .subtitle_y = 0, .urgent = 1},    // message 13: collapse
};

// The briefings of the 22 career missions: topic 200 + mission id. The briefing screen lays
// out its own panel; the window fields say where the message window would show the topic.
constexpr int32_t KIT_BRIEFING_FIRST = 200;
constexpr int32_t KIT_BRIEFINGS = 22;

// Every topic the kit writes: the table above, then the briefings.
std::vector<kit_topic_layout> kitTopicLayouts() {
  std::vector<kit_topic_layout> layouts(std::begin(kit_topic_layouts), std::end(kit_topic_layouts));
  for (int32_t m = 0; m < KIT_BRIEFINGS; m++)
    layouts.push_back({.topic = KIT_BRIEFING_FIRST + m, .kind = 0, .sub_kind = 0, .x = 16, .y = 32,
                       .width_blocks = 38, .height_blocks = 27, .title_x = 16, .title_y = 16, .subtitle_x = 16,
                       .subtitle_y = 46, .urgent = 0});
  return layouts;
}

} // namespace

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
