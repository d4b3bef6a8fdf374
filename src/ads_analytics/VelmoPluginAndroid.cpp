#include "ads_analytics/VelmoPluginAndroid.h"

#include "engine/core/log.h"

void VelmoPluginAndroid::GetRecommendPicture(int count, const RecommendReply& reply) {
  engine::WriteLog(engine::LogType::Log, "VelmoPluginAndroid: no recommendation service on this host (asked for " +
                                             std::to_string(count) + " pictures)");
  if (reply) reply(false, {});
}
