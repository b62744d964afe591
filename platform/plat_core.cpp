// plat_core.cpp: backend selection.
#include "plat.h"

#include <cstdlib>
#include <cstring>

static const char* plat_backend = "";

int platInit(const char* backend) {
  if (std::strcmp(backend, "headless") == 0 || std::strcmp(backend, "sdl") == 0) {
    plat_backend = backend;
    return 1;
  }
  return 0;
}

int platInitFromEnv() {
  const char* name = std::getenv("QZ_PLATFORM");
  return platInit(name && *name ? name : "sdl");
}

void platShutdown() { plat_backend = ""; }
const char* platBackendName() { return plat_backend; }
