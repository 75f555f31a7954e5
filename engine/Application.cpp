/*
 * Starts the device's description from the build's platform and a root folder, and implements the
 * two operations with real work in them. The device id comes from memory, else from a file, else
 * from fresh random digits that are then written out. Addresses pass a chain of checks, and those
 * accepted are only appended to a list. An id that cannot be written and a refused address each
 * end in a warning.
 */
#include "engine/Application.h"

#include <cctype>
#include <fstream>
#include <random>

#include "engine/Log.h"

namespace Engine {

namespace {

// Android toolchains define __linux__ as well, so __ANDROID__ has to be tested first.
constexpr Platform kHostPlatform =
#if defined(__ANDROID__)
    Platform::Android;
#elif defined(__linux__)
    Platform::Linux;
#elif defined(_WIN32)
    Platform::Windows;
#elif defined(__APPLE__)
    Platform::OSX;
#else
    Platform::Other;
#endif

// Exactly 32 hex digits, in either case. The cast matters because isxdigit is undefined for
// negative char values.
bool IsHex(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

std::string_view PlatformName(Platform platform) {
  switch (platform) {
    case Platform::Android: return "Android";
    case Platform::IPhone: return "iPhone";
    case Platform::Windows: return "Windows";
    case Platform::Linux: return "Linux";
    case Platform::OSX: return "OSX";
    case Platform::Other: return "Other";
  }
  return "Other";
}

Application::Application(const std::filesystem::path& root)
    : persistent_(root / "persistent"),
      streaming_(root / "streaming"),
      cache_(root / "cache"),
      data_(root / "data"),
      platform_(kHostPlatform) {}

// An id already in memory wins over the file, so one given to SetDeviceId is returned without
// being written, and a later change of persistent folder does not alter it.
const std::string& Application::DeviceId() {
  if (!deviceId_.empty()) return deviceId_;
  std::filesystem::path file = persistent_ / "device_id";
  std::string stored;
  // Extraction stops at whitespace, so the newline written below is not read back. A missing file
  // or malformed text falls through to a new id, which replaces the file.
  if (std::ifstream in(file); in >> stored && IsHex(stored)) {
    deviceId_ = stored;
    return deviceId_;
  }
  std::random_device entropy;
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) deviceId_ += kDigits[entropy() % 16];
  std::error_code error;
  // The error is not examined here: without the folder the write below fails and warns, and the id
  // still holds for this run.
  std::filesystem::create_directories(persistent_, error);
  std::ofstream out(file, std::ios::trunc);
  if (!(out << deviceId_ << '\n')) Log::Warning("the device id could not be kept in " + file.string());
  return deviceId_;
}

bool Application::OpenUrl(std::string_view url) {
  auto refuse = [&](const char* why) {
    Log::Warning("not opening '" + std::string(url) + "': " + why);
    return false;
  };
  auto colon = url.find("://");
  if (colon == std::string_view::npos) return refuse("not an address");
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return refuse("only http and https addresses are opened");
  std::string_view rest = url.substr(colon + 3);
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return refuse("no host");
  for (char c : url) {
    // Without the cast, bytes above 0x7f would be negative where char is signed, and UTF-8 text
    // would be refused as control characters.
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return refuse("blank or control character");
  }
  openedUrls_.emplace_back(url);
  return true;
}

}  // namespace Engine
