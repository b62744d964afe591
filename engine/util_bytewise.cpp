// util_bytewise.cpp: the forward byte-at-a-time copy.
#include "engine/util.h"

#include <cstdint>

void utilCopyBytewise(const void* source, void* destination, int32_t count) {
  const uint8_t* s = static_cast<const uint8_t*>(source);
  uint8_t* d = static_cast<uint8_t*>(destination);
  // Ascending order matters: with d = s + 1 and count 2, bytes 5 6 7 become 5 5 5. A count of zero
  // or below copies nothing.
  for (int32_t i = 0; i < count; i++)
    d[i] = s[i];
}
