// sim_fixture.h: a game folder for the simulation's tests: the kit's data set in a scratch folder
// that the file routines and the status log work in, with the settings a new player has.
#pragma once

#include "engine/file.h"
#include "engine/sys_settings.h"
#include "platform/plat.h"
#include "qz_test.h"

#include <cstring>
#include <string>
#include <vector>

namespace simt {

class GameFolder {
public:
  GameFolder() : dir_("qz-sim") {
    ok_ = qzt::copyKitData(dir_.path());
    platGetcwd(saved_, sizeof saved_);
    platChdir(dir_.str().c_str());
    fileTakeStartDirectory();
    std::memset(&settings, 0, sizeof(settings));
    settings.difficulty = 3;
    settings.custom_play = 2;
    settings.warnings_on = 1;
  }
  ~GameFolder() {
    platChdir(saved_);
    fileTakeStartDirectory();
  }
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  bool ok() const { return ok_; }
  const qzt::fs::path& path() const { return dir_.path(); }
  qzt::fs::path operator/(const std::string& name) const { return dir_ / name; }
  // The status log's error lines, from their "ERR:" on (a line starts with the time of day).
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const std::string& line : qzt::readLines(dir_ / "status.txt"))
      if (size_t p = line.find("ERR:"); p != std::string::npos)
        out.push_back(line.substr(p));
    return out;
  }

private:
  qzt::ScratchDir dir_;
  char saved_[FILE_PATH_MAX] = {};
  bool ok_ = false;
};

// The kit's map files: name without extension and side in tiles.
struct kit_map_name {
  const char* name;
  int side;
};
inline const kit_map_name kit_map_names[] = {
    {"river40", 40},   {"coast60", 60},   {"river80", 80},     {"coast100", 100},
    {"river120", 120}, {"coast160", 160}, {"seaport80", 80},
};

} // namespace simt
