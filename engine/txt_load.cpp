// txt_load.cpp: loading the game text and the message topics, and looking up their strings.
#include "engine/txt.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "engine/file.h"
#include "engine/log.h"

uint8_t text_header[TXT_HEADER_BYTES];
text_index_entry text_index[TXT_GROUPS];
char text_strings[TXT_STRINGS_MAX + 1];
int32_t text_strings_length;
uint8_t message_topics_header[TXT_TOPIC_HEADER_BYTES];
message_topic message_topics[TXT_TOPICS];
char message_text[TXT_TOPIC_POOL_MAX + 1];
int32_t message_text_length;
const char* text_current = text_strings;
const char* text_second = text_strings;

static_assert(std::endian::native == std::endian::little, "topic records are copied whole");

namespace {

int32_t txtRead32(const uint8_t* p) {
  return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

// Reads a whole file of header bytes and at most pool_max more into a fresh buffer.
// Null when it is missing, too long (fileReadAll logs that) or shorter than its header.
uint8_t* txtReadFile(const char* name, int32_t header, int32_t pool_max, int32_t* pool_length) {
  size_t capacity = (size_t)header + (size_t)pool_max;
  uint8_t* data = (uint8_t*)malloc(capacity);
  if (!data)
    return nullptr;
  size_t length = 0;
  if (!fileReadAll(name, data, capacity, &length)) {
    free(data);
    return nullptr;
  }
  if (length < (size_t)header) {
    logWrite("ERR:File shorter than its header: ", name);
    free(data);
    return nullptr;
  }
  *pool_length = (int32_t)(length - (size_t)header);
  return data;
}

// Offsets of the topic texts must lie within the pool (its length itself is the NUL behind it).
bool txtTopicOffsetOk(int32_t offset, int32_t pool_length) {
  return offset >= 0 && offset <= pool_length;
}

const char* txtFind(int32_t group, int32_t index) {
  if (group < 0 || group >= TXT_GROUPS)
    return text_strings + text_strings_length;
  const uint8_t* s = (const uint8_t*)text_strings;
  int32_t end = text_strings_length;
  int32_t p = text_index[group].offset;
  // Count string ends; a NUL right after a formatting byte 0x01..0x1F ends nothing. Before
  // the first string stands the index, whose last bytes read as NUL.
  while (index > 0 && p < end) {
    if (s[p] == 0) {
      uint8_t before = p > 0 ? s[p - 1] : 0;
      if (before >= 0x20 || before == 0)
        index--;
    }
    p++;
  }
  while (p < end && s[p] < 0x20)
    p++;
  return text_strings + p;
}

} // namespace

int txtLoad(const char* text_name, const char* topic_name) {
  int32_t strings_length = 0;
  uint8_t* text = txtReadFile(text_name, TXT_STRINGS_OFFSET, TXT_STRINGS_MAX, &strings_length);
  if (!text)
    return 0;
  for (int32_t g = 0; g < TXT_GROUPS; g++) {
    int32_t offset = txtRead32(text + TXT_HEADER_BYTES + 8 * g);
    if (offset < 0 || offset > strings_length) {
      logWrite("ERR:Game text group outside its strings, group ", text_name, g + 1);
      free(text);
      return 0;
    }
  }

  int32_t pool_length = 0;
  uint8_t* topics = txtReadFile(topic_name, TXT_TOPIC_POOL_OFFSET, TXT_TOPIC_POOL_MAX, &pool_length);
  if (!topics) {
    free(text);
    return 0;
  }
  message_topic scratch[TXT_TOPICS];
  memcpy(scratch, topics + TXT_TOPIC_HEADER_BYTES, sizeof scratch);
  for (int32_t t = 0; t < TXT_TOPICS; t++) {
    const message_topic& m = scratch[t];
    if (!txtTopicOffsetOk(m.video, pool_length) || !txtTopicOffsetOk(m.title, pool_length) ||
        !txtTopicOffsetOk(m.subtitle, pool_length) || !txtTopicOffsetOk(m.body, pool_length)) {
      logWrite("ERR:Message topic text outside its pool, topic ", topic_name, t + 1);
      free(text);
      free(topics);
      return 0;
    }
  }

  // Both are sound: replace the loaded text and topics.
  memcpy(text_header, text, TXT_HEADER_BYTES);
  for (int32_t g = 0; g < TXT_GROUPS; g++) {
    const uint8_t* entry = text + TXT_HEADER_BYTES + 8 * g;
    text_index[g].offset = txtRead32(entry);
    memcpy(text_index[g].unused, entry + 4, 4);
  }
  memcpy(text_strings, text + TXT_STRINGS_OFFSET, (size_t)strings_length);
  memset(text_strings + strings_length, 0, sizeof text_strings - (size_t)strings_length);
  text_strings_length = strings_length;
  memcpy(message_topics_header, topics, TXT_TOPIC_HEADER_BYTES);
  memcpy(message_topics, scratch, sizeof message_topics);
  memcpy(message_text, topics + TXT_TOPIC_POOL_OFFSET, (size_t)pool_length);
  memset(message_text + pool_length, 0, sizeof message_text - (size_t)pool_length);
  message_text_length = pool_length;
  text_current = text_second = text_strings + text_strings_length;
  free(text);
  free(topics);
  return 1;
}

void txtGet(int32_t group, int32_t index) {
  text_current = txtFind(group, index);
}

void txtGetSecond(int32_t group, int32_t index) {
  text_second = txtFind(group, index);
}

const char* txtTopicText(int32_t offset) {
  if (offset < 0 || offset > message_text_length)
    return message_text + message_text_length;
  return message_text + offset;
}
