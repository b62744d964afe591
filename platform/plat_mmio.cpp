// plat_mmio.cpp: the multimedia file calls: RIFF files opened by the program's path rules and
// read, sought and walked chunk by chunk, every chunk checked to lie inside its parent and the file.
#include "plat_backend.h"
#include "plat_sound.h"

#include <mutex>

// Serves as a small table of open files through which callers walk nested chunks. A slot from the
// table is the handle: open claims one, close wipes it, and the other calls check it before
// touching the descriptor. Descend and ascend keep no state of their own beyond the file position,
// so the caller holds the chunk records and passes them back to limit a search or to leave a
// chunk.
constexpr int PLAT_MMIO_MAX = 32; // files open at once

struct plat_mmio {
  int used;
  int fd;
};

static plat_mmio plat_mmio_files[PLAT_MMIO_MAX];
static std::mutex plat_mmio_mutex; // the table; a file itself is used by one thread at a time

// Compares addresses as integers, so a foreign pointer is rejected without being dereferenced;
// used is read only once the address is known to be the start of a slot.
static int platMmioValid(const plat_mmio* f) {
  uintptr_t p = (uintptr_t)f, first = (uintptr_t)plat_mmio_files, end = (uintptr_t)(plat_mmio_files + PLAT_MMIO_MAX);
  return f && p >= first && p < end && (p - first) % sizeof(plat_mmio) == 0 && f->used;
}

plat_mmio* platMmioOpen(const char* path) {
  if (!path || !*path)
    return nullptr;
  int fd = platFileOpen(path, PLAT_O_READ);
  if (fd < 0)
    return nullptr;
  std::lock_guard<std::mutex> lock(plat_mmio_mutex);
  for (plat_mmio& f : plat_mmio_files)
    if (!f.used) {
      f.used = 1;
      f.fd = fd;
      return &f;
    }
  // Every slot is taken, so the descriptor opened above has to be closed here or it would leak.
  platFileClose(fd);
  return nullptr;
}

void platMmioClose(plat_mmio* file) {
  std::lock_guard<std::mutex> lock(plat_mmio_mutex);
  if (!platMmioValid(file))
    return;
  // The descriptor goes first, then the slot is cleared, which makes a second close of the same
  // handle return at the check above.
  platFileClose(file->fd);
  *file = plat_mmio{};
}

int64_t platMmioRead(plat_mmio* file, void* buffer, uint32_t count) {
  if (!platMmioValid(file) || (!buffer && count))
    return -1;
  return platFileRead(file->fd, buffer, count);
}

int64_t platMmioSeek(plat_mmio* file, int64_t offset, int whence) {
  if (!platMmioValid(file))
    return -1;
  return platFileSeek(file->fd, offset, whence);
}

static uint32_t platMmioLe32(const uint8_t* p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

plat_result platMmioDescend(plat_mmio* file, plat_mmio_chunk* chunk, const plat_mmio_chunk* parent, uint32_t flags) {
  if (!platMmioValid(file) || !chunk)
    return PLAT_E_INVALIDARG;
  int64_t length = platFileLength(file->fd);
  int64_t pos = platFileSeek(file->fd, 0, 1);
  if (length < 0 || pos < 0)
    return PLAT_E_FAIL;
  // The search stops at the nearer of the file's end and the parent's end. With a file of 100
  // bytes and a parent at 12 of size 40, end is 52.
  int64_t end = length;
  if (parent && (int64_t)parent->data_offset + parent->size < end)
    end = (int64_t)parent->data_offset + parent->size;
  if (parent && pos < (int64_t)parent->data_offset)
    return PLAT_E_FAIL;
  // The chunk is both question and answer: the wanted values are copied out before a match
  // overwrites them.
  uint32_t want_id = chunk->id, want_form = chunk->form_type;
  for (;;) {
    // Running out of room for another 8-byte header is also how a search without a match ends, so
    // not found returns PLAT_E_FAIL.
    uint8_t head[8];
    if (pos + 8 > end || platFileSeek(file->fd, pos, 0) != pos || platFileRead(file->fd, head, 8) != 8)
      return PLAT_E_FAIL;
    uint32_t id = platMmioLe32(head), size = platMmioLe32(head + 4);
    int64_t data = pos + 8;
    // The second test keeps the data offset within the 32 bits of data_offset.
    if (data + (int64_t)size > end || data > 0xFFFFFFFFll)
      return PLAT_E_FAIL;
    uint32_t form = 0;
    int is_form = id == PLAT_FOURCC_RIFF || id == PLAT_FOURCC_LIST;
    if (is_form) {
      uint8_t type[4];
      if (size < 4 || platFileRead(file->fd, type, 4) != 4)
        return PLAT_E_FAIL;
      form = platMmioLe32(type);
    }
    int match = 1;
    // The flags are tried in this order and the first one set decides; with none set the next
    // chunk matches whatever it is.
    if (flags & PLAT_MMIO_FINDCHUNK)
      match = id == want_id;
    else if (flags & PLAT_MMIO_FINDRIFF)
      match = id == PLAT_FOURCC_RIFF && form == want_form;
    else if (flags & PLAT_MMIO_FINDLIST)
      match = id == PLAT_FOURCC_LIST && form == want_form;
    if (match) {
      chunk->id = id;
      chunk->size = size;
      chunk->form_type = form;
      chunk->data_offset = (uint32_t)data;
      chunk->flags = 0;
      // A RIFF or LIST is left just past its form type, at its first child; other chunks are left
      // at their data. data_offset still points at the form type, which size counts.
      int64_t at = data + (is_form ? 4 : 0);
      return platFileSeek(file->fd, at, 0) == at ? PLAT_OK : PLAT_E_FAIL;
    }
    // Chunks are padded to an even length that size leaves out: data at 20 with size 5 puts the
    // next header at 26.
    pos = data + size + (size & 1);
  }
}

plat_result platMmioAscend(plat_mmio* file, const plat_mmio_chunk* chunk) {
  if (!platMmioValid(file) || !chunk)
    return PLAT_E_INVALIDARG;
  // Uses the same padding as the walk in descend, so the position lands on the header of the next
  // sibling.
  int64_t at = (int64_t)chunk->data_offset + chunk->size + (chunk->size & 1);
  return platFileSeek(file->fd, at, 0) == at ? PLAT_OK : PLAT_E_FAIL;
}
