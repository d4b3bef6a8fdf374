#include "framework/IExtraConfig.h"

#include "engine/core/world.h"

namespace {

class MissingExtraConfig final : public IExtraConfig {
 public:
  std::optional<std::string> GetConfigStr(const std::string&, const std::string&) const override { return {}; }
  std::optional<std::string> GetConfigStr_NoSubKey(const std::string&) const override { return {}; }
  void GetInt(const std::string&, const std::string&, int&) const override {}
  void GetFloat(const std::string&, const std::string&, float&) const override {}
  void GetInt_NoSubKey(const std::string&, int&) const override {}
  void GetFloat_NoSubKey(const std::string&, float&) const override {}
};

IExtraConfig::Source& CurrentSource() {
  static IExtraConfig::Source source = [] {
    // Registered once, on first use; the reset clears the source, so its owner must set it again
    // afterwards.
    engine::World::AddStaticReset([] { CurrentSource() = nullptr; });
    return IExtraConfig::Source();
  }();
  return source;
}

}  // namespace

const IExtraConfig& IExtraConfig::Current() {
  static const MissingExtraConfig missing;
  const Source& source = CurrentSource();
  // Both arms yield a reference, so nothing is copied; a caller that keeps it would miss a later
  // change of source.
  return source ? source() : missing;
}

void IExtraConfig::SetSource(Source source) { CurrentSource() = std::move(source); }
