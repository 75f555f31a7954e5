#include "app/files/CustomData.h"

namespace App {
namespace {

template <class V>
void Build(const std::vector<std::pair<std::string, V>>& pairs, std::map<std::string, V, std::less<>>& map) {
  map.clear();
  for (const auto& [key, value] : pairs)
    if (!key.empty()) map.emplace(key, value);  // emplace keeps the first of a key
}

template <class V>
void Store(std::vector<std::pair<std::string, V>>& pairs, std::map<std::string, V, std::less<>>& map,
           std::string_view key, V value) {
  if (map.contains(key)) {
    for (auto& pair : pairs) {
      if (pair.first == key) {
        pair.second = value;
        break;
      }
    }
  } else {
    pairs.emplace_back(std::string(key), value);
  }
  map.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace

void CustomData::Rebuild() {
  Build(stringDic, stringData);
  Build(floatDic, floatData);
}

std::string CustomData::GetString(std::string_view key) const {
  auto it = stringData.find(key);
  return it == stringData.end() ? std::string() : it->second;
}

float CustomData::GetFloat(std::string_view key) const {
  auto it = floatData.find(key);
  return it == floatData.end() ? 0.0f : it->second;
}

void CustomData::SetString(std::string_view key, std::string_view value) {
  Rebuild();
  Store(stringDic, stringData, key, std::string(value));
}

void CustomData::SetFloat(std::string_view key, float value) {
  Rebuild();
  Store(floatDic, floatData, key, value);
}

}  // namespace App
