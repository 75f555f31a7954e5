/*
 * Opens audio held in memory through libsndfile's virtual I/O and keeps just the figures
 * libsndfile reports on opening; DecodeAudio reads no samples itself. The callbacks get a Memory
 * as their user pointer, so Seek, Read and Tell share one position.
 */
#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "engine/packs/Decoders.h"
#include "engine/packs/PackFormat.h"

namespace Engine::Packs {

namespace {

struct Memory {
  std::string_view bytes;
  sf_count_t position = 0;
};

sf_count_t Length(void* user) { return sf_count_t(static_cast<Memory*>(user)->bytes.size()); }
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<Memory*>(user);
  const sf_count_t size = sf_count_t(m->bytes.size());
  sf_count_t target = whence == SEEK_SET ? offset : whence == SEEK_CUR ? m->position + offset : size + offset;
  // The clamp keeps the position between 0 and the size, which Read relies on when it subtracts
  // it: with 100 bytes, SEEK_END and offset 10 land on 100, and the next Read returns 0.
  m->position = std::clamp<sf_count_t>(target, 0, size);
  return m->position;
}
sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto* m = static_cast<Memory*>(user);
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, sf_count_t(m->bytes.size()) - m->position);
  if (n > 0) std::memcpy(out, m->bytes.data() + m->position, std::size_t(n));
  m->position += n;
  return n;
}
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<Memory*>(user)->position; }

}  // namespace

std::shared_ptr<AudioClip> DecodeAudio(std::string name, std::string_view bytes) {
  Memory memory{bytes};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
  if (!file) throw PackError(name + ": bad audio: " + sf_strerror(nullptr));
  // info is a plain struct of the caller's, so it outlives the handle; closing first means the
  // throw below has nothing left to release.
  sf_close(file);
  if (info.samplerate <= 0 || info.channels <= 0 || info.frames < 0)
    throw PackError(name + ": bad audio: no rate or channels");
  const double length = double(info.frames) / info.samplerate;
  return std::make_shared<AudioClip>(std::move(name), length, info.channels, info.samplerate, info.frames);
}

}  // namespace Engine::Packs
