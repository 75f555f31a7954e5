#pragma once
// A map of maps: dictionary[key1] is the inner map of key1, made empty on first use.
#include <map>

namespace App {

template <class K1, class K2, class V>
class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
 public:
  bool ContainsKey(const K1& key1, const K2& key2) const {
    auto it = this->find(key1);
    return it != this->end() && it->second.contains(key2);
  }
};

}  // namespace App
