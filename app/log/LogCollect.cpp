/*
 * Collects engine log lines into logs_ and works out what the console window shows. OnEnable
 * starts the flow into Append, the toolbar and input methods change the flags, and Shown builds
 * the list from both. lock_ guards only logs_.
 */
#include "app/log/LogCollect.h"

namespace App {

void LogCollect::OnEnable() {
  subscription_ = Engine::Log::Subscribe([this](std::string_view message, std::string_view stack, Engine::LogLevel level) {
    Append(message, stack, level);
  });
}

void LogCollect::OnDisable() { subscription_ = {}; }

void LogCollect::Append(std::string_view message, std::string_view stack, Engine::LogLevel level) {
  std::lock_guard guard(lock_);
  logs_.push_back({std::string(message), std::string(stack), level});
  // With maxLogs at 1000, the 1001st line pushes out the oldest one. Switching the limit on late
  // trims the whole surplus at the next line.
  if (restrictLogCount && logs_.size() > static_cast<std::size_t>(maxLogs))
    logs_.erase(logs_.begin(), logs_.begin() + static_cast<std::ptrdiff_t>(logs_.size() - maxLogs));
}

void LogCollect::OnInput(bool backQuotePressed, float ax, float ay, float az) {
  if (backQuotePressed) visible = !visible;
  // The squares are summed without a root: (2, 0, 0) gives 4 and opens, (1, 1, 1) gives exactly 3
  // and does not.
  if (shakeToOpen && ax * ax + ay * ay + az * az > 3.0f) visible = true;
}

std::vector<LogCollect::Line> LogCollect::Shown() const {
  std::lock_guard guard(lock_);
  std::vector<Line> shown;
  for (std::size_t i = 0; i < logs_.size(); ++i) {
    // Compares neighbours in logs_, so a, a, b, a shows as a, b, a.
    if (collapse && i > 0 && logs_[i].message == logs_[i - 1].message) continue;
    shown.push_back(logs_[i]);
  }
  return shown;
}

std::size_t LogCollect::Count() const {
  std::lock_guard guard(lock_);
  return logs_.size();
}

LogCollect::Rgba LogCollect::ColourOf(Engine::LogLevel level) {
  switch (level) {
    case Engine::LogLevel::Error:
    case Engine::LogLevel::Exception: return {1, 0, 0, 1};
    case Engine::LogLevel::Warning: return {1, 0.92f, 0.016f, 1};
    case Engine::LogLevel::Assert:
    case Engine::LogLevel::Info: return {1, 1, 1, 1};
  }
  return {1, 1, 1, 1};
}

LogCollect::WindowRect LogCollect::StartRect(int screenWidth, int screenHeight) {
  return {20, 20, static_cast<float>(screenWidth - 40), static_cast<float>(screenHeight - 40)};
}

void LogCollect::Clear() {
  std::lock_guard guard(lock_);
  logs_.clear();
}

void LogCollect::Send() {
  if (onSendCmd) onSendCmd(command);
}

}  // namespace App
