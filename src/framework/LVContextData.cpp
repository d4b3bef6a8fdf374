/*
 * Keeps the actions as key and action pairs in a vector that is made on the first add and searched
 * from the front. Adding looks for the key before it appends, so a key is stored once.
 */
#include "framework/LVContextData.h"

void LVContextData::AddAction(const std::string& key, Action action) {
  if (key.empty() || !action) return;
  if (!m_DicActions) m_DicActions.emplace();
  for (auto& [k, a] : *m_DicActions) {
    if (k == key) {
      a = std::move(action);
      return;
    }
  }
  m_DicActions->emplace_back(key, std::move(action));
}

void LVContextData::RemoveAction(const std::string& key) {
  if (!m_DicActions || key.empty()) return;
  std::erase_if(*m_DicActions, [&](const auto& e) { return e.first == key; });
}

// Empty actions are refused on adding, so an empty result here means that the key is missing.
bool LVContextData::ContainsActionKey(const std::string& key) const { return static_cast<bool>(GetAction(key)); }

LVContextData::Action LVContextData::GetAction(const std::string& key) const {
  if (!m_DicActions || key.empty()) return {};
  for (const auto& [k, a] : *m_DicActions)
    if (k == key) return a;
  return {};
}
