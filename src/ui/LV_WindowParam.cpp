/*
 * Keeps the bag's values and callbacks in two optional vectors of key and value pairs, each
 * created by the first write that passes its checks. Lookups scan from the front, and both writers
 * replace an existing key in place, so a key occurs at most once and keeps its position. Empty
 * keys are refused on writing and match nothing on reading.
 */
#include "ui/LV_WindowParam.h"

#include <algorithm>

namespace {
// One shared empty list, so that begin() and end() of a bag without a map belong to the same
// container and a range loop runs zero times.
const LV_WindowParam::Entries& EmptyEntries() {
  static const LV_WindowParam::Entries empty;
  return empty;
}
}  // namespace

LV_WindowParam::LV_WindowParam(std::string dataName, std::any data, const Entries* dataDic)
    : name(std::move(dataName)), data(std::move(data)) {
  if (!dataDic) return;
  // A repeated key keeps its first position but takes the last value: a=1, b=2, a=3 ends as a=3,
  // b=2.
  for (const Entry& e : *dataDic) Set(e.first, e.second);
}

// The result points into the vector, so adding or removing an entry can invalidate it; operator[]
// returns a copy instead.
const std::any* LV_WindowParam::Find(const std::string& key) const {
  if (!m_DicDatas || key.empty()) return nullptr;
  for (const Entry& e : *m_DicDatas) {
    if (e.first == key) return &e.second;
  }
  return nullptr;
}

std::any LV_WindowParam::operator[](const std::string& key) const {
  const std::any* v = Find(key);
  return v ? *v : std::any();
}

void LV_WindowParam::Set(const std::string& key, std::any value) {
  if (key.empty()) return;
  if (!m_DicDatas) m_DicDatas.emplace();
  for (Entry& e : *m_DicDatas) {
    if (e.first == key) {
      e.second = std::move(value);
      return;
    }
  }
  m_DicDatas->emplace_back(key, std::move(value));
}

void LV_WindowParam::Remove(const std::string& key) {
  if (!m_DicDatas || key.empty()) return;
  std::erase_if(*m_DicDatas, [&](const Entry& e) { return e.first == key; });
}

bool LV_WindowParam::ContainsKey(const std::string& key) const {
  if (!m_DicDatas || key.empty()) return false;
  return std::any_of(m_DicDatas->begin(), m_DicDatas->end(), [&](const Entry& e) { return e.first == key; });
}

void LV_WindowParam::AddAction(const std::string& key, Action action) {
  // An empty action is ignored and leaves a stored one in place, whereas Set stores an empty value
  // over the old one.
  if (!action || key.empty()) return;
  if (!m_DicActions) m_DicActions.emplace();
  for (auto& e : *m_DicActions) {
    if (e.first == key) {
      e.second = std::move(action);
      return;
    }
  }
  m_DicActions->emplace_back(key, std::move(action));
}

void LV_WindowParam::RemoveAction(const std::string& key) {
  if (!m_DicActions || key.empty()) return;
  std::erase_if(*m_DicActions, [&](const auto& e) { return e.first == key; });
}

bool LV_WindowParam::ContainsActionKey(const std::string& key) const {
  if (!m_DicActions || key.empty()) return false;
  return std::any_of(m_DicActions->begin(), m_DicActions->end(), [&](const auto& e) { return e.first == key; });
}

LV_WindowParam::Action LV_WindowParam::GetAction(const std::string& key) const {
  if (!m_DicActions || key.empty()) return nullptr;
  for (const auto& e : *m_DicActions) {
    if (e.first == key) return e.second;
  }
  return nullptr;
}

LV_WindowParam::Entries::const_iterator LV_WindowParam::begin() const {
  return m_DicDatas ? m_DicDatas->begin() : EmptyEntries().begin();
}
LV_WindowParam::Entries::const_iterator LV_WindowParam::end() const {
  return m_DicDatas ? m_DicDatas->end() : EmptyEntries().end();
}
