/*
 * Turns JSON text into the bridge's settings. LoadVelmoSettings reads the file and hands its text
 * to ParseVelmoSettings, where the path serves only as a label in log lines.
 */
#include "ads_analytics/VelmoSettingsFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"

VelmoPluginAndroid::Settings ParseVelmoSettings(const std::string& text, const std::string& where) {
  // With exceptions switched off, malformed text gives a discarded value instead of a throw. That
  // value is not an object, so the check below catches bad syntax as well as valid JSON of another
  // kind, such as an array.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) {
    LOG_WARNING("recommender settings: " + where + " is no JSON object; none set");
    return {};
  }
  const auto text_of = [&parsed](const char* key) {
    const auto it = parsed.find(key);
    // A key holding another type, such as the number 5, reads as empty, because get<std::string>
    // would throw on it.
    return it != parsed.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  VelmoPluginAndroid::Settings s;
  s.AK = text_of("accessKey");
  s.SK = text_of("secretKey");
  s.appId = text_of("appId");
  s.recommendURL = text_of("recommendUrl");
  s.ipEchoURL = text_of("ipEchoUrl");
  s.geoURL = text_of("geoUrl");
  const auto set = [](const std::string& v) { return v.empty() ? "no" : "yes"; };
  LOG_INFO(std::string("recommender settings: ") + where + " (access key " + set(s.AK) + ", secret " + set(s.SK) +
           ", app id " + set(s.appId) + ", addresses " + set(s.recommendURL) + "/" + set(s.ipEchoURL) + "/" +
           set(s.geoURL) + ")");
  return s;
}

VelmoPluginAndroid::Settings LoadVelmoSettings(const std::string& path) {
  const auto text = engine::files::ReadAllText(path);
  if (!text) {
    LOG_WARNING("recommender settings: " + path + " not readable; none set");
    return {};
  }
  return ParseVelmoSettings(*text, path);
}
