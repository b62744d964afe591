// kit_ini.cpp: "Vorlan3.ini", the machine's ini file: memory in megabytes and the CD drive.
#include "datakit/kit.h"

#include <cstring>

int kitWriteIni(const std::filesystem::path& outdir) {
  // More than 23 MB selects the full defaults and effect table; the CD drive stays unmapped
  // unless QZ_CD_ROOT names a folder for it.
  static const char text[] = "[Vorlan3]\r\n"
                             "RAM=64\r\n"
                             "CDDrive=D\r\n";
  return kitWriteFile(outdir, "Vorlan3.ini", text, std::strlen(text));
}
