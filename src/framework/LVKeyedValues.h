#pragma once

#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// String-keyed values carried by a message or a context bag. The map is made on first write, so an untouched bag
// enumerates as nothing. An empty key is ignored on writing and reads as missing; writing a key again replaces it.
class LVKeyedValues {
 public:
  using Entry = std::pair<std::string, std::any>;
  using Entries = std::vector<Entry>;  // insertion order

  std::any operator[](const std::string& key) const {
    const std::any* v = Find(key);
    return v ? *v : std::any{};
  }
  void Set(const std::string& key, std::any value) {
    if (key.empty()) return;
    if (std::any* v = Find(key)) {
      *v = std::move(value);
      return;
    }
    if (!m_DicDatas) m_DicDatas.emplace();
    m_DicDatas->emplace_back(key, std::move(value));
  }
  void Add(const std::string& key, std::any value) { Set(key, std::move(value)); }
  void Remove(const std::string& key) {
    if (!m_DicDatas || key.empty()) return;
    std::erase_if(*m_DicDatas, [&](const Entry& e) { return e.first == key; });
  }
  bool ContainsKey(const std::string& key) const { return Find(key) != nullptr; }
  template <class T>
  const T* Get(const std::string& key) const {
    const std::any* v = Find(key);
    return v ? std::any_cast<T>(v) : nullptr;
  }
  // The entries, or null when nothing was ever written.
  const Entries* GetEnumerator() const { return m_DicDatas ? &*m_DicDatas : nullptr; }
  void CopyFrom(const Entries* dataDic) {
    if (!dataDic) return;
    for (const Entry& e : *dataDic) Set(e.first, e.second);
  }

 private:
  const std::any* Find(const std::string& key) const {
    if (!m_DicDatas || key.empty()) return nullptr;
    for (const Entry& e : *m_DicDatas)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  std::any* Find(const std::string& key) {
    return const_cast<std::any*>(static_cast<const LVKeyedValues*>(this)->Find(key));
  }

  std::optional<Entries> m_DicDatas;
};
