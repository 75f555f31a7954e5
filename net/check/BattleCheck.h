#pragma once
// What the local battle-check service answers to one request, without any socket: the request's
// method, its "path" query parameter and its body in; the answer's JSON text out.
//
//   POST with a JSON object body: its member "filePath" names the record;
//   GET: the query parameter "path" names it; any other method names none.
//
// The record is a file inside the records folder (an absolute path, "..", or a link out of it is
// refused), a regular file of at most kMaxRecordBytes. It becomes the battle's current record and
// is replayed headless; the answer is {"code": 0, "checkResult": <the replay's result object>}, or
// {"code": 1, "errMsg": <why>} when no record is named, it cannot be read, or it cannot be
// replayed. The battle's data must be loaded first (HTTPServer does it).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Networks {

struct CheckRequest {
  std::string method;                    // "GET", "POST", ...
  std::optional<std::string> queryPath;  // the query parameter "path"
  std::string body;
};

class BattleCheck {
 public:
  static constexpr std::uint64_t kMaxRecordBytes = 64u << 20;
  static constexpr std::string_view kContentType = "application/json;charset=UTF-8";

  explicit BattleCheck(std::filesystem::path recordsFolder) : records_(std::move(recordsFolder)) {}

  // The answer's JSON text ("code" first). Never throws for anything the request holds.
  std::string Answer(const CheckRequest& request) const;

  // The record the request names: none when it names none (or an empty one).
  static std::optional<std::string> RecordPath(const CheckRequest& request);

 private:
  std::string Check(std::string_view path) const;  // the result object's text; throws why not

  std::filesystem::path records_;
};

}  // namespace Networks
