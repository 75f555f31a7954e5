#pragma once
// Small sources for pack tests: images, a sound and a font from the pack source tree and Debian.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace EngineTests {

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::filesystem::path PackSources() { return std::filesystem::path(FIGHTCORE_SOURCE_DIR) / "data/packs"; }
inline std::string AtlasPng() { return ReadAll(PackSources() / "ui/atlas/common.png"); }  // 16x16, four colour squares
inline std::string SmallWav() { return ReadAll(PackSources() / "art/model/sound/win.wav"); }  // 0.5 s, mono, 8000 Hz
inline std::string DejaVuSans() { return ReadAll("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"); }

}  // namespace EngineTests
