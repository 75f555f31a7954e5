#pragma once
// The fakes' records of what was called on them, bounded: past 4096 entries the older half is
// dropped, so a scene that runs for hours does not grow its records without end.
#include <cstddef>
#include <utility>
#include <vector>

namespace Engine::World {

inline constexpr std::size_t kJournalLimit = 4096;

template <class T, class U>
void Note(std::vector<T>& journal, U&& entry) {
  if (journal.size() >= kJournalLimit) {
    journal.erase(journal.begin(), journal.begin() + static_cast<std::ptrdiff_t>(kJournalLimit / 2));
  }
  journal.push_back(std::forward<U>(entry));
}

}  // namespace Engine::World
