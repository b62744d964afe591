// txt_test.h: shared fixture of the text tests: a scratch game folder as the working and
// start directory, and builders of game text and topic files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/file.h"
#include "engine/log.h"
#include "engine/txt.h"
#include "platform/plat.h"
#include "qz_test.h"

namespace txtt {

// A scratch folder that is the working and start directory while the test runs.
class TxtDirTest : public ::testing::Test {
protected:
  void SetUp() override {
    platGetcwd(saved_cwd_, sizeof saved_cwd_);
    ASSERT_EQ(platChdir(dir_.str().c_str()), 1);
    std::strcpy(start_directory, dir_.str().c_str());
    setenv("QZ_FIXED_TIME", "2024-01-05 03:04:05", 1);
    log_started = 0;
    logWrite("Debug and status report on ");
  }
  void TearDown() override {
    platChdir(saved_cwd_);
    start_directory[0] = 0;
    unsetenv("QZ_FIXED_TIME");
    log_started = 0;
  }
  void put(const std::string& name, const std::vector<uint8_t>& bytes) {
    qzt::writeFile(dir_ / name, bytes.data(), bytes.size());
  }
  std::vector<std::string> logLines() { return qzt::readLines(dir_ / "status.txt"); }
  qzt::ScratchDir dir_{"qz-txt"};
  char saved_cwd_[FILE_PATH_MAX] = {};
};

inline void put32(std::vector<uint8_t>* out, size_t at, int32_t value) {
  for (int k = 0; k < 4; k++)
    (*out)[at + (size_t)k] = (uint8_t)((uint32_t)value >> (8 * k));
}

// A "qz.eng" whose groups hold the given raw bytes (strings with their NULs), in the order
// given; groups not named start at the end of the strings. Zeros pad it to pad_to bytes.
inline std::vector<uint8_t> makeGameText(const std::vector<std::pair<int32_t, std::string>>& groups,
                                         size_t pad_to = 0) {
  std::vector<uint8_t> out(TXT_STRINGS_OFFSET, 0);
  std::vector<int32_t> starts(TXT_GROUPS, -1);
  for (const auto& [group, bytes] : groups) {
    starts[(size_t)group] = (int32_t)(out.size() - TXT_STRINGS_OFFSET);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  int32_t end = (int32_t)(out.size() - TXT_STRINGS_OFFSET);
  for (int32_t g = 0; g < TXT_GROUPS; g++)
    put32(&out, (size_t)(TXT_HEADER_BYTES + 8 * g), starts[(size_t)g] < 0 ? end : starts[(size_t)g]);
  if (out.size() < pad_to)
    out.resize(pad_to, 0);
  return out;
}

// A "qz_mm.eng" with topic t's title at pool offset 1 ("T" + number) for the listed topics.
inline std::vector<uint8_t> makeTopics(const std::vector<std::pair<int32_t, std::string>>& titles,
                                       size_t pad_to = 0) {
  std::vector<uint8_t> out(TXT_TOPIC_POOL_OFFSET, 0);
  out.push_back(0);
  for (const auto& [topic, title] : titles) {
    size_t record = (size_t)TXT_TOPIC_HEADER_BYTES + sizeof(message_topic) * (size_t)topic;
    put32(&out, record + offsetof(message_topic, title), (int32_t)(out.size() - TXT_TOPIC_POOL_OFFSET));
    out.insert(out.end(), title.begin(), title.end());
    out.push_back(0);
  }
  if (out.size() < pad_to)
    out.resize(pad_to, 0);
  return out;
}

} // namespace txtt
