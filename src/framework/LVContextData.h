#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/LVKeyedValues.h"

// A named bag of keyed values and keyed parameterless actions, for components that pass loosely typed context.
class LVContextData : public LVKeyedValues {
 public:
  using Action = std::function<void()>;

  LVContextData() = default;
  explicit LVContextData(std::string dataName) : name(std::move(dataName)) {}
  LVContextData(std::string dataName, std::any d) : name(std::move(dataName)), data(std::move(d)) {}
  LVContextData(std::string dataName, std::any d, const Entries* dataDic)
      : name(std::move(dataName)), data(std::move(d)) {
    CopyFrom(dataDic);
  }

  std::string name;
  std::any data;

  // Ignored for an empty key or an empty action; replaces an existing one.
  void AddAction(const std::string& key, Action action);
  void RemoveAction(const std::string& key);
  bool ContainsActionKey(const std::string& key) const;
  // Empty when missing.
  Action GetAction(const std::string& key) const;

 private:
  std::optional<std::vector<std::pair<std::string, Action>>> m_DicActions;
};
