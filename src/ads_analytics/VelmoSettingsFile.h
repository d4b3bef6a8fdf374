#pragma once

#include <string>

#include "ads_analytics/VelmoPluginAndroid.h"

// The recommendation bridge's settings from a JSON file: {"accessKey", "secretKey", "appId", "recommendUrl",
// "ipEchoUrl", "geoUrl"}, each a text, each empty when absent. An unreadable file or one that is no such object
// gives the defaults (all empty) with a warning. The log names which entries are set, never a value.
VelmoPluginAndroid::Settings LoadVelmoSettings(const std::string& path);
VelmoPluginAndroid::Settings ParseVelmoSettings(const std::string& text, const std::string& where);
