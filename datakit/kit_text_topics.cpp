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
    {.topic = 34, .kind = 0, .sub_kind = 0, .x = 64, .y = 48, .width_blocks = 32, .height_blocks = 24,
     .title_x = 0, .title_y = 16, .subtitle_x = 0, .subtitle_y = 0, .urgent = 0},   // the message list
    {.topic = 110, .kind = 2, .sub_kind = 1, .x = 80, .y = 64, .width_blocks = 30, .height_blocks = 20,
     .title_x = 0, .title_y = 0, .subtitle_x = 0, .subtitle_y = 0, .urgent = 1},    // message 11: riot
    {.topic = 111, .kind = 2, .sub_kind = 1, .x = 80, .y = 64, .width_blocks = 30, .height_blocks = 20,
     .title_x = 0, .title_y = 0, .subtitle_x = 0, .subtitle_y = 0, .urgent = 1},    // message 12: fire
    {.topic = 112, .kind = 2, .sub_kind = 1, .x = 80, .y = 64, .width_blocks = 30, .height_blocks = 20,
     .title_x = 0, .title_y = 0, .subtitle_x = 0, .subtitle_y = 0, .urgent = 1},    // message 13: collapse
};

void kitPut16(std::vector<uint8_t>* out, size_t at, int32_t value) {
  (*out)[at] = (uint8_t)value;
  (*out)[at + 1] = (uint8_t)(value >> 8);
}

void kitPut32(std::vector<uint8_t>* out, size_t at, int32_t value) {
  for (int k = 0; k < 4; k++)
    (*out)[at + k] = (uint8_t)((uint32_t)value >> (8 * k));
}

} // namespace

std::vector<int32_t> kitTextTopicNumbers() {
  std::vector<int32_t> numbers;
  for (const kit_topic_layout& l : kit_topic_layouts)
    numbers.push_back(l.topic);
  return numbers;
}

bool kitTextBuildTopics(const kit_text_table& table, const kit_glyph_code& code, std::vector<uint8_t>* out,
                        std::string* error) {
  out->assign(TXT_TOPIC_POOL_OFFSET, 0);
  out->push_back(0); // pool byte 0: the empty text that offset 0 names
  auto add = [&](const std::string& text, int32_t* offset) {
    *offset = 0;
    if (text.empty())
      return true;
    std::string bytes;
    if (!kitTextEncode(text, code, &bytes))
      return false;
    *offset = (int32_t)(out->size() - TXT_TOPIC_POOL_OFFSET);
    out->insert(out->end(), bytes.begin(), bytes.end());
    out->push_back(0);
    return true;
  };
  for (const kit_topic_layout& l : kit_topic_layouts) {
    auto found = table.topics.find(l.topic);
    if (found == table.topics.end()) {
      *error = "topic " + std::to_string(l.topic) + " has no texts";
      return false;
    }
    const kit_topic_text& t = found->second;
    int32_t video = 0, title = 0, subtitle = 0, body = 0;
    if (!add(t.video, &video) || !add(t.title, &title) || !add(t.subtitle, &subtitle) || !add(t.body, &body)) {
      *error = "topic " + std::to_string(l.topic) + " has a character without a glyph";
      return false;
    }
    size_t at = (size_t)TXT_TOPIC_HEADER_BYTES + sizeof(message_topic) * (size_t)l.topic;
    kitPut16(out, at + offsetof(message_topic, kind), l.kind);
    kitPut16(out, at + offsetof(message_topic, sub_kind), l.sub_kind);
    kitPut16(out, at + offsetof(message_topic, x), l.x);
    kitPut16(out, at + offsetof(message_topic, y), l.y);
    kitPut16(out, at + offsetof(message_topic, width_blocks), l.width_blocks);
    kitPut16(out, at + offsetof(message_topic, height_blocks), l.height_blocks);
    kitPut16(out, at + offsetof(message_topic, title_x), l.title_x);
    kitPut16(out, at + offsetof(message_topic, title_y), l.title_y);
    kitPut16(out, at + offsetof(message_topic, subtitle_x), t.subtitle.empty() ? 0 : l.subtitle_x);
    kitPut16(out, at + offsetof(message_topic, subtitle_y), l.subtitle_y);
    kitPut32(out, at + offsetof(message_topic, urgent), l.urgent);
    kitPut32(out, at + offsetof(message_topic, video), video);
    kitPut32(out, at + offsetof(message_topic, title), title);
    kitPut32(out, at + offsetof(message_topic, subtitle), subtitle);
    kitPut32(out, at + offsetof(message_topic, body), body);
  }
  if ((int32_t)out->size() - TXT_TOPIC_POOL_OFFSET > TXT_TOPIC_POOL_MAX) {
    *error = "the topic texts hold more than " + std::to_string(TXT_TOPIC_POOL_MAX) + " bytes";
    return false;
  }
  return true;
}
