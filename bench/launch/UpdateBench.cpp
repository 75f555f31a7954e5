// The hot update over loopback, against curl fetching the same files in the same run:
//   launch.update_mb_per_s       a hot update of 200 packs, 500 MB in all (the MD5 list, the
//                                manifest and the size list first, then every pack into "_temp",
//                                MD5-checked and moved into place, then the apply step) from
//                                Python's http.server, in a fresh runtime pumped from a frame loop
//   launch.curl_update_mb_per_s  the same files fetched by one curl, one after another
//   launch.update_ratio          our time over curl's (target <= 1.2); the best of the rounds each
//   launch.update_over_checked_curl_ratio
//                                our time over curl's plus md5sum of the files and a flush of
//                                each file and its folder: the update's own work beside fetching
//   launch.update_peak_rss_mb    the process's peak resident size during the update, beyond its
//                                size before it (target: flat, under 50 MB)
// Options: --packs N (200), --mb M (500), --rounds R (2). The numbered packs' bodies are filler
// of their size: the update moves and checks files and never opens them.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/hash/HashHelper.h"
#include "bench/common/Figures.h"
#include "bench/common/Timing.h"
#include "engine/Log.h"
#include "engine/files/Files.h"
#include "engine/web/tests/TestPeer.h"
#include "json/Json.h"
#include "launch/tests/HeadlessUpdate.h"
#include "tools/pack/PackBuilder.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& why) {
  std::cerr << "bench-launch-update: " << why << "\n";
  std::exit(1);
}

void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Resident size now and its peak, from /proc/self/status, in MB.
double StatusMb(const std::string& key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  }
  return 0;
}

// Incompressible filler, written in 1 MB pieces (the process never holds a whole pack).
void WriteFiller(const fs::path& file, std::uint64_t size, std::uint64_t seed) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  std::vector<std::uint64_t> block((1 << 20) / 8);
  std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
  for (std::uint64_t left = size; left > 0;) {
    for (auto& w : block) {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      w = x;
    }
    const std::uint64_t n = std::min<std::uint64_t>(left, block.size() * 8);
    out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(n));
    left -= n;
  }
}

struct Options {
  int packs = 200;
  double mb = 500;
  int rounds = 2;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto value = [&]() -> double {
      if (i + 1 >= argc) {
        std::cerr << "bench-launch-update: " << a << " needs a value\n";
        std::exit(2);
      }
      try {
        return std::stod(argv[++i]);
      } catch (const std::exception&) {
        std::cerr << "bench-launch-update: " << a << " needs a number\n";
        std::exit(2);
      }
    };
    if (a == "--packs") o.packs = int(value());
    else if (a == "--mb") o.mb = value();
    else if (a == "--rounds") o.rounds = int(value());
    else if (a == "--help" || a == "-h") {
      std::cout << "bench-launch-update [--packs N] [--mb M] [--rounds R]: a hot update of N packs, M MB in all\n";
      std::exit(0);
    } else {
      std::cerr << "bench-launch-update: unknown option " << a << "\n";
      std::exit(2);
    }
  }
  if (o.packs < 1 || o.mb <= 0 || o.rounds < 1) {
    std::cerr << "bench-launch-update: --packs, --mb and --rounds must be positive\n";
    std::exit(2);
  }
  return o;
}

std::string PackFolder(int i) {
  std::string n = std::to_string(i);
  return "p" + std::string(4 - std::min<std::size_t>(4, n.size()), '0') + n;
}

// The installed 57 and the server's 58, whose numbered packs are filler of the right size.
void MakeTrees(const fs::path& dir, const Options& o) {
  const fs::path src = dir / "src";
  Write(src / "Lua/Common/Main.lua.bytes", "print('57')");
  Write(src / "jsondata/interface/channels_id.json", "{}");
  Write(src / "battlever/ver.bytes", "57");
  for (int i = 0; i < o.packs; ++i) Write(src / PackFolder(i) / "data.bytes", "57 " + std::to_string(i));
  PackTool::Build(src, dir / "app/streaming/AssetBundles", "fightcore");
  Write(dir / "app/streaming/AssetBundles/res_version.bytes", "57");
  Write(src / "Lua/Common/Main.lua.bytes", "print('58')");
  for (int i = 0; i < o.packs; ++i) Write(src / PackFolder(i) / "data.bytes", "58 " + std::to_string(i));
  const fs::path served = dir / "server/fightcore/58";
  PackTool::Build(src, served, "fightcore");

  // Filler bodies, then the MD5 and size lists rewritten for them.
  const auto total = std::uint64_t(o.mb * 1e6);
  std::map<std::string, std::string> md5;
  std::map<std::string, std::uint64_t> kb;
  for (int i = 0; i < o.packs; ++i) {
    const std::string name = PackFolder(i) + ".assetbundle";  // the folder's pack
    const std::uint64_t size = total / std::uint64_t(o.packs) + (i % 2 == 0 ? 4096 : 0);
    WriteFiller(served / name, size, std::uint64_t(i) + 1);
    md5[name] = App::HashHelper::ComputeMD5(served / name);
    kb[name] = (size + 1023) / 1024;
    if (i % 20 == 19) std::cerr << "bench-launch-update: made " << i + 1 << " of " << o.packs << " packs\n";
  }
  const std::string listText = Read(served / "ABMD5FileName.bytes");
  const auto doc = Json::Parse(listText, "ABMD5FileName.bytes");
  Json::Node(doc, "ABMD5FileName.bytes").ForEachMember([&](std::string_view name, const Json::Node& v) {
    md5.try_emplace(std::string(name), std::string(v.String()));
  });
  std::string list = "{";
  for (const auto& [name, digest] : md5) list += (list.size() > 1 ? "," : "") + ("\"" + name + "\":\"" + digest + "\"");
  Write(served / "ABMD5FileName.bytes", list + "}");
  std::istringstream sizes(Read(served / "assetbundls_size.bytes"));
  std::string sizeText;
  for (std::string line; std::getline(sizes, line);) {
    const std::string name = line.substr(0, line.find(','));
    if (!kb.contains(name)) sizeText += line + "\n";
  }
  for (const auto& [name, k] : kb) sizeText += name + "," + std::to_string(k) + "\n";
  Write(served / "assetbundls_size.bytes", sizeText);
}

// fsync of a file or a folder.
bool Flush(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// The files the update asked the server for, from its counts (path -> count).
std::vector<std::string> Fetched(const std::string& base) {
  std::vector<std::string> files;
  FILE* pipe = ::popen(("curl -s --max-time 10 " + base + "/_counts").c_str(), "r");
  if (!pipe) return files;
  char path[512];
  int n = 0;
  while (std::fscanf(pipe, "%511s %d", path, &n) == 2) files.emplace_back(path);
  ::pclose(pipe);
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  const fs::path dir = fs::temp_directory_path() / ("fightcore-bench-launch-" + std::to_string(::getpid()));
  Engine::Files::MakeFolder(dir);
  Engine::Log::SetConsole(false);
  {
    MakeTrees(dir, o);
    EngineTests::TestPeer server("/usr/bin/python3 " + std::string(FIGHTCORE_SOURCE_DIR) + "/launch/tests/pack_server.py " +
                                     (dir / "server").string(),
                                 "port ");
    if (!server.ready()) Fail("the Python pack server did not start");
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());

    double ours = 1e30, theirs = 1e30, checked = 1e30, peak = 0;
    std::vector<std::string> files;
    std::uint64_t bytes = 0;
    for (int round = 0; round < o.rounds; ++round) {
      fs::remove_all(dir / "app/persistent");
      fs::remove_all(dir / "curl");
      const double before = StatusMb("VmRSS");
      std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
      const auto start = bench::Clock::now();
      const bool finished = LaunchTests::RunHeadlessUpdate({dir / "app", base + "/fightcore/58/", "58", 600, nullptr});
      ours = std::min(ours, bench::Seconds(bench::Clock::now() - start));
      peak = std::max(peak, StatusMb("VmHWM") - before);
      if (!finished) Fail("the update did not finish");
      if (files.empty()) {
        files = Fetched(base);
        for (const auto& f : files) bytes += fs::file_size(dir / "server" / f.substr(1));
      }
      // curl: the same files one after another, one connection.
      std::ofstream config(dir / "curl.cfg");
      for (const auto& f : files) config << "url = \"" << base << f << "\"\noutput = \"" << (dir / "curl" / f.substr(1)).string() << "\"\n";
      config.close();
      const auto curlStart = bench::Clock::now();
      const std::string command = "curl -s --create-dirs -K " + (dir / "curl.cfg").string();
      if (std::system(command.c_str()) != 0) Fail("curl failed");
      const double fetched = bench::Seconds(bench::Clock::now() - curlStart);
      theirs = std::min(theirs, fetched);
      // The same work as the update's beyond fetching: each file's MD5 (md5sum) and its flush to
      // disk with its folder's.
      const auto checkStart = bench::Clock::now();
      if (std::system(("cd " + (dir / "curl").string() + " && find . -type f -print0 | xargs -0 md5sum > /dev/null").c_str()) != 0)
        Fail("md5sum failed");
      for (const auto& f : files) {
        if (!Flush(dir / "curl" / f.substr(1)) || !Flush((dir / "curl" / f.substr(1)).parent_path())) Fail("cannot flush " + f);
      }
      checked = std::min(checked, fetched + bench::Seconds(bench::Clock::now() - checkStart));
      std::cerr << "bench-launch-update: round " << round + 1 << " of " << o.rounds << ": " << files.size() << " files, "
                << bytes / 1000000 << " MB\n";
    }
    const double mb = double(bytes) / 1e6;
    bench::Figure("launch.update_mb_per_s", mb / ours, "MB/s");
    bench::Figure("launch.curl_update_mb_per_s", mb / theirs, "MB/s");
    bench::Figure("launch.update_ratio", ours / theirs, "x");
    bench::Figure("launch.update_over_checked_curl_ratio", ours / checked, "x");
    bench::Figure("launch.update_peak_rss_mb", peak, "MB");
  }
  Engine::Files::DeleteRecursive(dir);
  return 0;
}
