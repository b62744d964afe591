// kit_main.cpp: qzkit OUTDIR: writes a complete data set into OUTDIR, one writer per kind of file.
#include "datakit/kit.h"

#include <cstdio>
#include <system_error>

struct kit_file_kind {
  const char* name;  // what the row writes, for messages
  kit_writer writer;
};

// Rows run in order; a file that names folders comes after "folders".
static const kit_file_kind kit_files[] = {
    {"folders", kitWriteFolders},
    {"Vorlan3.ini", kitWriteIni},
    {"qz_model.txt", kitWriteModel},
    {"maps", kitWriteMaps},
    {"qzmaps.bmp", kitWriteTemplates},
    {"qz.emp and qz2.emp", kitWriteEmpires},
    {"qz.eng", kitWriteGameText},
    {"qz_mm.eng", kitWriteTopics},
    {"Rome.555", kitWriteGlyphFont},
    {"qz_sys.fnt", kitWriteSystemFont},
    {"images", kitWriteImages},
    {"sounds", kitWriteSounds},
    {"videos", kitWriteVideos},
    {"mission packs", kitWriteMissionPacks},
};

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qzkit OUTDIR\n");
    return 2;
  }
  std::filesystem::path outdir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(outdir, ec);
  if (!std::filesystem::is_directory(outdir, ec)) {
    std::fprintf(stderr, "qzkit: cannot create %s\n", argv[1]);
    return 1;
  }
  for (const kit_file_kind& kind : kit_files) {
    if (!kind.writer(outdir)) {
      std::fprintf(stderr, "qzkit: writing %s failed\n", kind.name);
      return 1;
    }
  }
  return 0;
}
