#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The bag of values that travels with a window's show, hide and reset requests: string-keyed values, string-keyed
// callbacks, a free name and one free data object. Values are type-erased (std::any); a reader tests the type it
// expects with Get<T>. A request may carry no bag at all (null), so readers check for that first.
// Keys are case-sensitive; the keys in use are the Key* constants below.
class LV_WindowParam {
 public:
  using Entry = std::pair<std::string, std::any>;
  using Entries = std::vector<Entry>;  // insertion order, as the app's enumeration expects
  using Action = std::function<void()>;

  static constexpr const char* KeyPicName = "picName";
  static constexpr const char* KeyRuntimeData = "runtimeData";
  static constexpr const char* KeyViewType = "viewType";
  static constexpr const char* KeyComeItem = "comeItem";
  static constexpr const char* KeyEventConfig = "eventConfig";
  static constexpr const char* KeyCollects = "collects";
  static constexpr const char* KeyCoin = "coin";
  static constexpr const char* KeyPicname = "picname";  // the bonus tip's key, a different key from "picName"
  static constexpr const char* KeyContentData = "contentData";
  static constexpr const char* KeyDuration = "duration";
  static constexpr const char* KeyFrom = "from";

  LV_WindowParam() = default;
  explicit LV_WindowParam(std::string dataName) : name(std::move(dataName)) {}
  LV_WindowParam(std::string dataName, std::any data) : name(std::move(dataName)), data(std::move(data)) {}
  // Copies the entries in order through the indexer (so an entry with an empty key is skipped).
  LV_WindowParam(std::string dataName, std::any data, const Entries* dataDic);

  std::string name;  // a free label; only the message box sets it
  std::any data;     // one untyped value outside the keyed map

  // Indexer get: empty when there is no map yet, the key is empty or missing.
  std::any operator[](const std::string& key) const;
  // Indexer set: an empty key is ignored; adds or replaces (an empty value is stored as such).
  void Set(const std::string& key, std::any value);
  void Add(const std::string& key, std::any value) { Set(key, std::move(value)); }
  void Remove(const std::string& key);
  bool ContainsKey(const std::string& key) const;
  // The value as T when it holds a T, else null.
  template <class T>
  const T* Get(const std::string& key) const {
    const std::any* v = Find(key);
    return v ? std::any_cast<T>(v) : nullptr;
  }

  void AddAction(const std::string& key, Action action);
  void RemoveAction(const std::string& key);
  bool ContainsActionKey(const std::string& key) const;
  Action GetAction(const std::string& key) const;

  // Typed enumeration: the entries in order; nothing when no value was ever stored.
  Entries::const_iterator begin() const;
  Entries::const_iterator end() const;
  // Untyped enumeration: the map itself, or null when it does not exist yet.
  const Entries* GetEnumerator() const { return m_DicDatas ? &*m_DicDatas : nullptr; }

 private:
  const std::any* Find(const std::string& key) const;

  std::optional<Entries> m_DicDatas;
  std::optional<std::vector<std::pair<std::string, Action>>> m_DicActions;
};

// How requests carry a bag: shared, since an animated show or hide hands it to hooks that run later; null for none.
using LV_WindowParamPtr = std::shared_ptr<LV_WindowParam>;
