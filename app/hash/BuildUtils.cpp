/*
 * Decides whether one dotted version is newer than another by splitting both texts, parsing the
 * first three parts as integers and comparing them in order. Failures are answered with false,
 * never with an exception from the parsing.
 */
#include "app/hash/BuildUtils.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ErrorRecord.h"
#include "app/format/Format.h"
#include "app/utils/NumberParse.h"
#include "engine/Log.h"

namespace App {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    std::size_t at = text.find(separator);
    // Without a further separator this takes the whole rest, so an empty text still gives one
    // empty part. The parts are views into the caller's text.
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

}  // namespace

bool BuildUtils::CheckIsNewVersion(std::string_view sourceVersion, std::string_view targetVersion) {
  std::vector<std::string_view> source = Split(sourceVersion, '.'), target = Split(targetVersion, '.');
  if (source.size() < 3 || target.size() < 3) return false;
  std::array<int, 3> s{}, t{};
  try {
    for (int i = 0; i < 3; ++i) {
      s[static_cast<std::size_t>(i)] = ParseInt32(source[static_cast<std::size_t>(i)]);
      t[static_cast<std::size_t>(i)] = ParseInt32(target[static_cast<std::size_t>(i)]);
    }
  } catch (const std::exception& e) {
    RecordError(ErrorType::Other, false,
                Format("parse version error. clientversion: {0} serverversion: {1}\n {2}\n{3}", sourceVersion,
                       targetVersion, e.what(), Engine::CallStack()));
    return false;
  }
  // Arrays compare from the first element on, as numbers: 1.10.0 is newer than 1.9.9, and equal
  // versions give false.
  return t > s;
}

}  // namespace App
