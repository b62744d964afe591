// kit_folders.cpp: the folder layout of the data set: sounds, videos and image data.
#include "datakit/kit.h"

int kitWriteFolders(const std::filesystem::path& outdir) {
  static const char* const folders[] = {"wavs", "smk", "555"};
  for (const char* folder : folders)
    if (!kitMakeFolder(outdir, folder))
      return 0;
  return 1;
}
