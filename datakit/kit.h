// kit.h: the data kit's writers, one per kind of file, and the helpers they share.
#pragma once

#include <cstddef>
#include <filesystem>

// A writer puts its files into the output folder; 1 on success, 0 after printing why not.
typedef int (*kit_writer)(const std::filesystem::path& outdir);

// ---- kit_file.cpp ----
// Writes data as outdir/name (name may hold '/'-separated folders, which must exist) through
// a temporary name beside it and a rename, so an earlier copy survives a failed write.
// 1 on success, 0 after printing the reason.
int kitWriteFile(const std::filesystem::path& outdir, const char* name, const void* data, size_t size);
// Creates outdir/name and its parents; 1 when it exists afterwards.
int kitMakeFolder(const std::filesystem::path& outdir, const char* name);

// ---- kit_folders.cpp ----
// The folders the program looks in: "wavs", "smk", "555".
int kitWriteFolders(const std::filesystem::path& outdir);

// ---- kit_ini.cpp ----
// "Vorlan3.ini": the machine's memory size and CD drive letter.
int kitWriteIni(const std::filesystem::path& outdir);

// ---- kit_model.cpp ----
// "qz_model.txt": costs, desirability and workers by building type, needs and yields by house level.
int kitWriteModel(const std::filesystem::path& outdir);

// ---- kit_maps.cpp ----
// One map file per map size class, 40 to 160 tiles a side, and a harbour map of 80: terrain,
// entry and exit points and scenario settings of our own making.
int kitWriteMaps(const std::filesystem::path& outdir);

// ---- kit_templates.cpp ----
// "qzmaps.bmp": the editor's 34 terrain templates in an 8-bit bitmap, one pixel a tile.
int kitWriteTemplates(const std::filesystem::path& outdir);

// ---- kit_empire.cpp ----
// "qz.emp" and "qz2.emp": forty empires, each with the player's city, trade cities on land and
// sea routes, Roman cities and by turns a future trade city, a distant battle and an invasion path.
int kitWriteEmpires(const std::filesystem::path& outdir);

// ---- kit_text.cpp ----
// "qz.eng" (game text), "qz_mm.eng" (message topics) and "Rome.555" (the double-byte glyph
// font), from the text tables datakit/text/en.txt and zh.txt in the language QZ_KIT_LANG
// names: "zh" (Traditional Chinese, the default) or "en". QZ_KIT_TEXT_DIR names another
// folder of tables.
int kitWriteGameText(const std::filesystem::path& outdir);
int kitWriteTopics(const std::filesystem::path& outdir);
int kitWriteGlyphFont(const std::filesystem::path& outdir);
// "qz_sys.fnt": the system font of the machine's own texts (the loading line, the message
// boxes) in the chosen language.
int kitWriteSystemFont(const std::filesystem::path& outdir);

// ---- kit_images.cpp ----
// The image files: the three climates' index and data ("qz", "qz_north", "qz_south" .sg2 and
// .555), the pictures kept in files of their own with their ".565" copies ("The_empire.555",
// the loading pictures, the backdrops) and the ten enemy sets ("goths.sg2" and the like).
int kitWriteImages(const std::filesystem::path& outdir);

// ---- kit_sounds.cpp ----
// The WAV files under "wavs\": every effect of the name tables, the music, the streamed calls,
// narrations and building sounds, and the prefect's speech, synthesized as short 8-bit sounds.
int kitWriteSounds(const std::filesystem::path& outdir);
// ---- kit_missions.cpp ----
// "mission1.pak" to "mission5.pak": the 22 career missions, each the saved game of a start on
// one of the kit's maps, behind a table of offsets by mission id. Needs the model, maps and
// empire files written first.
int kitWriteMissionPacks(const std::filesystem::path& outdir);

// ---- kit_videos.cpp ----
// The videos under "smk\": the logo, introduction and credits, the three victory videos and
// every video a message topic names, short animations with a simple tune.
int kitWriteVideos(const std::filesystem::path& outdir);
