// target_wav.cpp: fuzz target of WAV files: the input is "fuzz.wav", loaded whole as an effect is
// and read in pieces as a streamed channel reads it.
#include "fuzz/fuzz.h"

#include "engine/snd.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("wav", false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzNextInput();
  fuzzWriteFile("fuzz.wav", data, size);
  uint32_t length = 0;
  plat_wave_format* format = nullptr;
  uint8_t* samples = nullptr;
  if (sndWavLoad("fuzz.wav", &length, &format, &samples) == 0) {
    volatile uint32_t sum = 0; // every byte loaded is read
    for (uint32_t i = 0; i < length; i++)
      sum = sum + samples[i];
    std::free(format);
    std::free(samples);
  }
  plat_mmio* file = nullptr;
  plat_mmio_chunk riff = {}, chunk = {};
  if (sndWavOpen("fuzz.wav", &file, &format, &riff) != 0)
    return 0;
  if (sndWavStartData(file, &chunk, &riff) == 0) {
    std::vector<uint8_t> piece(4096);
    uint32_t got = 0;
    for (int n = 0; n < 1000 && sndWavRead(file, (uint32_t)piece.size(), piece.data(), &chunk, &got) == 0 && got; n++)
      ;
  }
  sndWavClose(&file, &format);
  return 0;
}
