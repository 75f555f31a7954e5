// Any bytes as a Lua chunk, run with an instruction limit and a memory cap, without the libraries
// that reach outside the process (io, os, loading files or native code). No crash, no C++
// exception escaping, no unbounded memory or time. (The modules have fuzz targets of their own.)
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/lua/LuaEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Script::LuaEnvOptions options;
  options.memoryLimit = 16 << 20;
  options.instructionLimit = 2'000'000;
  Script::LuaEnv env(options);
  env.DoString("io = nil os = nil dofile = nil loadfile = nil package.loadlib = nil package.cpath = '' package.path = ''");
  try {
    env.DoString(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const Script::LuaException&) {
  }
  return 0;
}
