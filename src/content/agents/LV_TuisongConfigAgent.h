#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/configuration/ConfigSections.h"
#include "content/agents/LV_ConfigAgent.h"

// The reminder texts of the document's PushInfo section, as language keys indexed by day part.
class LV_TuisongConfigAgent : public LV_ConfigAgent {
 public:
  // Indexes the section of the document in use (none: no texts) and is done at once.
  void Load() override;
  // A text of the part, drawn at random and translated; none when the part has no texts.
  std::optional<std::string> GetPushContentByType(TimePartType type) const;

  const std::map<TimePartType, std::vector<std::string>>& pushDict() const { return mPushDict; }

 private:
  std::map<TimePartType, std::vector<std::string>> mPushDict;
};
