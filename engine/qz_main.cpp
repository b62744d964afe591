// qz_main.cpp: the game executable: starts the platform backend and hands over to WinMain.
#include "engine/log.h"
#include "engine/sys.h"
#include "platform/plat.h"

#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv; // the game takes no command-line options
  if (!platInitFromEnv()) {
    std::fprintf(stderr, "qz: the platform backend could not start\n");
    return 1;
  }
  int code = WinMain(nullptr, nullptr, "", 1);
  platShutdown();
  // A failed start says why where it was started, not only in the log.
  if (code == SYS_START_FAILED)
    std::fprintf(stderr, "%s\n", log_last_error[0] ? log_last_error : "qz: the game could not start");
  return code;
}
