#pragma once

#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/DataManager.h"
#include "engine/io/codec/base64.h"
#include "engine/io/codec/zip.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "engine/net/reachability.h"
#include "support/test_world.h"

namespace content_startup {

inline std::vector<uint8_t> Zip(const std::string& text, const char* name) {
  auto zipped = engine::ZipSingle(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), name, 6);
  return zipped ? *zipped : std::vector<uint8_t>{};
}

// The document's Language value: the zipped language JSON in Base64.
inline std::string LanguageValue(const std::string& languageJson) {
  return engine::Base64Encode(std::span<const uint8_t>(Zip(languageJson, "l.json")));
}

// Makes a package folder in the test's data folder (with its resources/Data folder) the app package; returns it.
inline std::string MakePackage(testing_support::TestWorld& world) {
  const std::string package = world.DataDir() + "/package";
  EXPECT_TRUE(engine::files::CreateDirectories(package + "/resources/Data"));
  engine::Roots::SetPackage(package);
  return package;
}

// Writes `document`, zipped as the app ships it, as the package's built-in document.
inline void PutBuiltInDocument(const std::string& package, const std::string& document) {
  EXPECT_TRUE(engine::files::WriteAllBytes(package + "/resources/Data/ConfigData.json.bytes",
                                           Zip(document, "ConfigData.json")));
}

// Puts `document` in a package of the test's data folder as the built-in document and runs the start-up load
// offline to its end.
inline void LoadBuiltIn(testing_support::TestWorld& world, const std::string& document) {
  const std::string package = MakePackage(world);
  engine::net::SetReachability(engine::net::NetworkReachability::NotReachable);
  DataManager::CheckAndCreateFolder();
  PutBuiltInDocument(package, document);
  DataManager* registry = DataManager::Instance();
  registry->LoadData(nullptr);
  world.PumpUntil([&] { return registry->isDone(); }, 100000, 10000, "start-up load");
}

}  // namespace content_startup
