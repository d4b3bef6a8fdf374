#pragma once

#include <functional>
#include <string>
#include <vector>

// The phone host's plug-in calls that have no desktop counterpart yet.
class VelmoPluginAndroid {
 public:
  using RecommendReply = std::function<void(bool success, const std::vector<std::string>& picIds)>;
  // The recommendation service: the desktop has none, so it answers failure at once (one log line).
  static void GetRecommendPicture(int count, const RecommendReply& reply);
};
