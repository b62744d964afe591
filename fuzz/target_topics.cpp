// target_topics.cpp: fuzz target of the message and help topics: the input is "qz_mm.eng", read
// with the kit's "qz.eng". Topics that load have every text of every topic looked up.
#include "fuzz/fuzz.h"

#include "engine/txt.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("topics", false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzNextInput();
  fuzzWriteFile("qz_mm.eng", data, size);
  if (!txtLoad("qz.eng", "qz_mm.eng"))
    return 0;
  volatile size_t total = 0; // every byte of every text is read
  for (const message_topic& t : message_topics)
    for (int32_t offset : {t.video, t.title, t.subtitle, t.body})
      total = total + std::strlen(txtTopicText(offset));
  return 0;
}
