#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

class LV_AWindow;

// Windows by class id, iterated in the order they were added (an id removed and added again goes last). A window
// destroyed behind the manager's back stays as an entry whose handle answers null. Small: a linear search over a
// handful of entries beats a map here.
class WindowRegistry {
 public:
  using Entry = std::pair<int, engine::Handle<LV_AWindow>>;

  bool Contains(int id) const { return Find(id) != m_Entries.end(); }
  // The window of the id (null when absent or gone).
  LV_AWindow* Get(int id) const {
    auto it = Find(id);
    return it == m_Entries.end() ? nullptr : it->second.Get();
  }
  // False (nothing changed) when the id is present already.
  bool Add(int id, LV_AWindow* window) {
    if (Contains(id)) return false;
    m_Entries.emplace_back(id, engine::Handle<LV_AWindow>(window));
    return true;
  }
  bool Remove(int id) {
    auto it = Find(id);
    if (it == m_Entries.end()) return false;
    m_Entries.erase(it);
    return true;
  }
  void Clear() { m_Entries.clear(); }
  bool empty() const { return m_Entries.empty(); }
  size_t size() const { return m_Entries.size(); }
  const std::vector<Entry>& entries() const { return m_Entries; }

 private:
  std::vector<Entry>::const_iterator Find(int id) const {
    return std::find_if(m_Entries.begin(), m_Entries.end(), [id](const Entry& e) { return e.first == id; });
  }
  std::vector<Entry> m_Entries;
};
