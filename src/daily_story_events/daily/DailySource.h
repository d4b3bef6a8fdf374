#pragma once

#include <optional>

#include "content/configuration/ConfigSections.h"
#include "engine/core/date_time.h"

class LV_DailyConfigAgent;

// What the daily tab reads of its data source: the source's own server-corrected "now" (never the device clock),
// the start of the next day, whether today's reward was collected, and the configured range.
class IDailySource {
 public:
  virtual ~IDailySource() = default;
  virtual engine::DateTime NowTime() const = 0;
  virtual engine::DateTime TomorrowTime() const = 0;
  virtual bool HaveGotReward() const = 0;
  virtual void SetHaveGotReward(bool got) = 0;
  virtual void SetTomorrowTime(engine::DateTime tomorrow) = 0;
  virtual std::optional<DailyRangeInfo> Range() const = 0;
};

// The daily-pictures agent of the data manager as the tab's source.
class DailyAgentSource : public IDailySource {
 public:
  explicit DailyAgentSource(LV_DailyConfigAgent* agent) : m_agent(agent) {}
  engine::DateTime NowTime() const override;
  engine::DateTime TomorrowTime() const override;
  bool HaveGotReward() const override;
  void SetHaveGotReward(bool got) override;
  void SetTomorrowTime(engine::DateTime tomorrow) override;
  std::optional<DailyRangeInfo> Range() const override;

 private:
  LV_DailyConfigAgent* m_agent;
};
