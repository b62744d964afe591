// fuzz_seeds.cpp: qzfuzzseeds KITDIR OUTDIR: the fuzz targets' first inputs, made from the kit's
// own files: one folder per target in OUTDIR, each input a file. Most are kit files as they are;
// the saved games are those inside the mission packs, the image sets are cut to a few hundred
// images of each kind, the pictures to a few rows, and the settings files are what the game
// writes for a new player on a 160 x 160 map.
#include "engine/gfx_format.h"
#include "engine/sys_settings.h"
#include "fuzz/fuzz.h"
#include "map/map.h"
#include "sim/save.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;
using bytes = std::vector<uint8_t>;

namespace {

// Cuts the kit's files down to small inputs and stores them in one folder per fuzz target. main
// empties the output folder and calls the generators one after another; they read through readKit
// and store through seed, which counts in written. Inputs made of several files are packed with
// fuzzJoin, in the order in which the target splits them.
fs::path kit, out;
int written = 0;

// A file that cannot be opened gives an empty vector, the same as an empty file; kitFiles skips
// both.
bytes readKit(const fs::path& name) {
  std::ifstream in(kit / name, std::ios::binary);
  return bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The target's folder is made when first needed, and a name used twice in one folder keeps only
// the later data.
void seed(const std::string& target, const std::string& name, const bytes& data) {
  std::error_code ec;
  fs::create_directories(out / target, ec);
  std::ofstream f(out / target / name, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data.data()), (std::streamsize)data.size());
  written++;
}

void kitFiles(const std::string& target, const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    const bytes b = readKit(n);
    // Only the last part of the path names the seed, so "smk/x" lands directly in the target's
    // folder.
    if (!b.empty())
      seed(target, fs::path(n).filename().string(), b);
  }
}

uint32_t word32(const bytes& b, size_t at) {
  // Reads little-endian, so the bytes 0 2 0 0 give 512; a word that runs past the end reads as 0.
  // Each byte is widened before its shift, because a top byte of 128 or more would otherwise reach
  // the sign bit of an int.
  return at + 4 <= b.size() ? (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 3] << 24 : 0;
}

// The bytes a saved game at offset takes, walking its rows; 0 when it does not fit.
size_t savedGameLength(const bytes& b, size_t at, std::vector<std::pair<size_t, size_t>>* packed) {
  // A compressed row starts with a 32-bit length: 100 there means that 100 packed bytes follow and
  // p moves on by 104. The raw marker means that row.length plain bytes follow instead. Pairs are
  // added to packed before the bounds check, so the caller may use them only when the result is
  // not 0.
  size_t p = at;
  for (const save_block& row : save_game_blocks) {
    if (!row.compressed) {
      p += row.length;
    } else {
      const uint32_t w = word32(b, p);
      if (w != SAVE_RAW_MARKER && packed)
        packed->push_back({p + 4, w});
      p += 4 + (w == SAVE_RAW_MARKER ? row.length : w);
    }
    if (p > b.size())
      return 0;
  }
  return p - at;
}

// The games inside the packs, and some packed blocks of the first ones.
void savedGames() {
  int codec_seeds = 0;
  for (int pack = 1; pack <= SAVE_MISSION_PACKS; pack++) {
    const bytes b = readKit("mission" + std::to_string(pack) + ".pak");
    for (int id = 0; id < SAVE_CAREER_MISSIONS; id++) {
      // A pack begins with a table of 32-bit offsets, one per mission. An offset of 0 is an empty
      // slot, which is also what a pack that could not be read gives, and one that turns negative
      // as a signed number is passed over.
      const int32_t at = (int32_t)word32(b, 4 * (size_t)id);
      std::vector<std::pair<size_t, size_t>> packed;
      const size_t length = at > 0 ? savedGameLength(b, (size_t)at, &packed) : 0;
      if (!length)
        continue;
      seed("save", "mission" + std::to_string(id) + ".sav", bytes(b.begin() + at, b.begin() + at + (long)length));
      for (const auto& [from, n] : packed)
        if (codec_seeds < 24 && n > 16 && n < 20000)
          seed("codec", "block" + std::to_string(codec_seeds++), bytes(b.begin() + (long)from, b.begin() + (long)(from + n)));
    }
  }
}

// An image set cut to the records chosen (renumbered from 1) with their data.
bytes cutImages(const bytes& index, const bytes& data, size_t records, const std::function<bool(const image&)>& take,
                size_t most_images, size_t most_bytes) {
  image_index_file* cut = new image_index_file();
  // Copies the header and the bitmap table behind it in one go, but no more than the index holds.
  std::memcpy(&cut->header, index.data(), std::min(index.size(), sizeof cut->header + sizeof cut->bitmaps));
  // The bytes before IMAGE_DATA_START belong to no image and are kept, so that the first image
  // taken begins at the usual place.
  bytes pixels(data.begin(), data.begin() + (long)std::min<size_t>(IMAGE_DATA_START, data.size()));
  size_t kept = 0;
  int64_t running = IMAGE_DATA_START;
  for (size_t n = 1; n < records && IMAGE_RECORDS_OFFSET + (n + 1) * sizeof(image) <= index.size(); n++) {
    image img;
    std::memcpy(&img, index.data() + IMAGE_RECORDS_OFFSET + n * sizeof(image), sizeof img);
    // An image's place in the data is the sum of the lengths before it, so running must advance
    // for images that are not taken too. With lengths 100, 50 and 80 the third starts 150 bytes
    // after IMAGE_DATA_START, whether or not the second is kept. External images have no bytes
    // here and do not move it.
    const int64_t from = running;
    if (!img.is_external)
      running += img.data_length;
    // An image too large for the room left is passed over without ending the search, so smaller
    // ones after it can still be taken.
    if (!take(img) || img.data_length < 0 || from + img.data_length > (int64_t)data.size() ||
        pixels.size() + (size_t)img.data_length > most_bytes)
      continue;
    if (!img.is_external)
      pixels.insert(pixels.end(), data.begin() + from, data.begin() + from + img.data_length);
    // Numbering starts at 1, leaving record 0 unused as in the full index.
    cut->images[++kept] = img;
    if (kept == most_images)
      break;
  }
  cut->header.data_length = (int32_t)pixels.size();
  // One record more than kept, because record 0 takes up space as well.
  const size_t index_bytes = IMAGE_RECORDS_OFFSET + (kept + 1) * sizeof(image); // the loader pads it with zeros
  bytes head(index_bytes);
  std::memcpy(head.data(), cut, index_bytes);
  delete cut;
  return fuzzJoin({head, pixels});
}

void imageSets() {
  const bytes index = readKit("qz.sg2"), data = readKit("qz.555");
  const struct kind {
    const char* name;
    std::function<bool(const image&)> take;
  } kinds[] = {
      {"plain", [](const image& i) { return i.type == IMAGE_TYPE_PLAIN && !i.is_rle && !i.is_external; }},
      {"rle", [](const image& i) { return i.type == IMAGE_TYPE_PLAIN && i.is_rle; }},
      {"fonts", [](const image& i) { return i.type == IMAGE_TYPE_MONO; }},
      {"tiles", [](const image& i) { return i.type == IMAGE_TYPE_ISOMETRIC && !i.has_top; }},
      {"tops", [](const image& i) { return i.type == IMAGE_TYPE_ISOMETRIC && i.has_top; }},
      {"mixed", [](const image& i) { return !i.is_external && i.data_length < 4000; }},
  };
  // Each kind stops at 200 images or about 400000 bytes of data. The kinds overlap: "mixed" takes
  // short images of whatever type.
  for (const kind& k : kinds)
    seed("images", k.name, cutImages(index, data, IMAGE_COUNT, k.take, 200, 400000));
  // This set takes every image that fits; since numbering starts at 1, only the byte limit can cut
  // it short.
  const bytes enemy_index = readKit("goths.sg2"), enemy_data = readKit("goths.555");
  seed("images", "goths", cutImages(enemy_index, enemy_data, ENEMY_IMAGE_COUNT, [](const image&) { return true; },
                                    ENEMY_IMAGE_COUNT, 1000000));
}

// The external pictures' records with a file of their first rows.
void pictures() {
  const bytes index = readKit("qz.sg2");
  int kept = 0;
  for (size_t n = 1; n < IMAGE_COUNT && kept < 6; n++) {
    image img;
    std::memcpy(&img, index.data() + IMAGE_RECORDS_OFFSET + n * sizeof(image), sizeof img);
    // The bitmap number is checked because it selects the name that is read from the table below.
    if (!img.is_external || img.width <= 0 || img.height <= 0 || img.bitmap >= IMAGE_BITMAP_COUNT)
      continue;
    const char* bitmap = reinterpret_cast<const char*>(index.data() + sizeof(image_index_header) + img.bitmap * sizeof(image_bitmap));
    // A name may fill its field without a terminator, so strnlen bounds it. The extension is then
    // swapped: "a.bmp" leads to "a.555".
    const std::string stem(bitmap, strnlen(bitmap, IMAGE_BITMAP_NAME_MAX));
    const bytes file = readKit(stem.substr(0, stem.find('.')) + ".555");
    const int16_t rows = img.height < 24 ? img.height : 24;
    // A pixel takes two bytes, so a picture 640 wide and cut to 24 rows needs 30720 bytes.
    const size_t length = 2 * (size_t)img.width * (size_t)rows;
    if (file.size() < length)
      continue;
    // The record must describe the shortened file, so its height and length are rewritten before
    // it is stored.
    img.height = rows;
    img.data_length = (int32_t)length;
    img.data_offset = 1;
    bytes record(sizeof img);
    std::memcpy(record.data(), &img, sizeof img);
    seed("pictures", "picture" + std::to_string(kept++), fuzzJoin({record, bytes(file.begin(), file.begin() + (long)length)}));
  }
}

void settingsFiles() {
  settings_record s;
  sysSettingsDefaults(&s);
  bytes record(SETTINGS_FILE_SIZE), view(MAP_VIEW_FILE_SIZE);
  sysSettingsEncode(&s, record.data());
  // The map size is set before map_view is encoded, so that the stored view belongs to a 160 x 160
  // map.
  mapSetPlayableBlock(160, 160);
  sysMapViewEncode(&map_view, view.data());
  seed("settings", "new_player", fuzzJoin({record, view, readKit("Vorlan3.ini")}));
  // The first two files are cut off in the middle, to reach the readers' handling of short files.
  seed("settings", "short_files", fuzzJoin({bytes(record.begin(), record.begin() + 100), bytes(view.begin(), view.begin() + 30), readKit("Vorlan3.ini")}));
}

void sounds() {
  std::vector<std::pair<size_t, fs::path>> wavs;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(kit / "wavs", ec))
    wavs.push_back({(size_t)e.file_size(ec), e.path()});
  std::sort(wavs.begin(), wavs.end());
  // Sorted by size, the files are sampled at even steps from the smallest up: 100 files give a
  // step of 8 and 13 seeds. Below 24 files the step is 1 and all are taken; without the minimum of
  // 1, fewer than 12 would give a step of 0 and an endless loop.
  for (size_t i = 0; i < wavs.size(); i += std::max<size_t>(1, wavs.size() / 12))
    kitFiles("wav", {fs::relative(wavs[i].second, kit).string()});
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qzfuzzseeds KITDIR OUTDIR\n");
    return 2;
  }
  kit = argv[1];
  out = argv[2];
  std::error_code ec;
  // Everything in the output folder is deleted, so that seeds of an earlier run do not linger; it
  // must not be a folder that holds anything else.
  fs::remove_all(out, ec);
  std::vector<std::string> maps, smk;
  for (const auto& e : fs::directory_iterator(kit, ec))
    if (e.path().extension() == ".map")
      maps.push_back(e.path().filename().string());
  for (const auto& e : fs::directory_iterator(kit / "smk", ec))
    smk.push_back("smk/" + e.path().filename().string());
  kitFiles("map", maps);
  savedGames();
  kitFiles("career", {"mission1.pak", "mission2.pak", "mission3.pak", "mission4.pak", "mission5.pak"});
  kitFiles("model", {"qz_model.txt"});
  kitFiles("text", {"qz.eng"});
  kitFiles("topics", {"qz_mm.eng"});
  imageSets();
  pictures();
  settingsFiles();
  kitFiles("empire", {"qz.emp", "qz2.emp"});
  sounds();
  kitFiles("video", smk);
  std::printf("qzfuzzseeds: %d inputs in %s\n", written, out.c_str());
  return written > 0 ? 0 : 1;
}
