// kit_empire.cpp: writes the empire files "qz.emp" and "qz2.emp": every one of the forty empires
// holds the player's own city and nothing else.
#include "datakit/kit.h"

#include "sim/emp.h"

#include <cstring>
#include <memory>

namespace {

struct kit_empire_file {
  empire_header headers[EMP_EMPIRES];
  empire_object objects[EMP_EMPIRES][EMP_OBJECTS];
};
static_assert(sizeof(kit_empire_file) == EMP_FILE_SIZE);

void kitBuildEmpire(kit_empire_file* f) {
  std::memset(f, 0, sizeof(*f));
  for (int e = 0; e < EMP_EMPIRES; e++) {
    f->headers[e].scroll_x = 700; // the view opens on the own city
    f->headers[e].scroll_y = 300;
    empire_object& city = f->objects[e][0];
    city.kind = 1;      // a city
    city.in_use = 1;
    city.city_kind = 1; // the player's own
    city.x = 1000;
    city.y = 500;
    city.expanded_x = 1000;
    city.expanded_y = 500;
  }
}

} // namespace

int kitWriteEmpires(const std::filesystem::path& outdir) {
  auto file = std::make_unique<kit_empire_file>();
  kitBuildEmpire(file.get());
  return kitWriteFile(outdir, EMP_FILE_CAREER, file.get(), sizeof(*file)) &&
         kitWriteFile(outdir, EMP_FILE_CUSTOM, file.get(), sizeof(*file));
}
