// Arbitrary bytes read as an archive: every kind of value in an order chosen by the first bytes.
// Reads must take only what is there, raise ReadError past the end, and never allocate more than
// the input holds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/files/LArchiveBin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t plan = data[0] % 8 + 1;  // how many of the next bytes choose the reads
  if (plan >= size) return 0;
  std::vector<std::uint8_t> bytes(data + 1 + plan, data + size);
  auto stream = std::make_shared<App::MemoryStream>(bytes);
  App::LArchiveBin archive(stream);
  std::size_t taken = 0;
  try {
    for (int round = 0; round < 64; ++round) {
      std::uint8_t choice = data[1 + static_cast<std::size_t>(round) % plan] >> (round % 2 * 4);
      std::string text;
      std::int64_t i64;
      double d;
      std::uint8_t buffer[16];
      switch (choice % 8) {
        case 0: taken += static_cast<std::size_t>(archive.ReadString(text)) + 4; break;
        case 1: taken += static_cast<std::size_t>(archive.ReadString(text, true)) + 4; break;
        case 2: taken += static_cast<std::size_t>(archive.ReadInt64(i64)); break;
        case 3: taken += static_cast<std::size_t>(archive.ReadDouble(d)); break;
        case 4: {
          bool b;
          taken += static_cast<std::size_t>(archive.ReadBool(b));
          break;
        }
        case 5: {
          std::uint16_t u;
          taken += static_cast<std::size_t>(archive.ReadUInt16(u));
          break;
        }
        case 6:
          archive.ReadBuffer(buffer, choice % 17);
          taken += choice % 17;
          break;
        default: {
          std::int32_t i;
          taken += static_cast<std::size_t>(archive.ReadInt32(i));
          break;
        }
      }
      if (taken != stream->position()) __builtin_trap();  // a read took other bytes than it said
    }
  } catch (const App::LArchiveBin::ReadError&) {
  }
  if (stream->position() > bytes.size()) __builtin_trap();
  return 0;
}
