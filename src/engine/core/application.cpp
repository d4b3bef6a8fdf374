/*
 * Keeps the platform and an optional language override in one mutex-guarded record, and draws
 * random numbers from a separate generator that takes no lock. A language query returns the
 * override if there is one; otherwise it reads the locale variables again and maps the value to an
 * engine name.
 */
#include "engine/core/application.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <random>

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string language;  // empty: read the environment
};

State& S() {
  // Never deleted, so a thread that asks during static destruction at exit still finds a live
  // mutex.
  static State* s = new State;
  return *s;
}

std::mt19937& Generator() {
  // The fixed seed gives the same sequence in every run until InitState reseeds it.
  static std::mt19937 g(1);
  return g;
}

}  // namespace

RuntimePlatform Application::Platform() {
  std::lock_guard lock(S().mutex);
  return S().platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
  std::lock_guard lock(S().mutex);
  S().platform = platform;
}

std::string Application::SystemLanguage() {
  {
    std::lock_guard lock(S().mutex);
    if (!S().language.empty()) return S().language;
  }
  // The first variable that is set and not empty decides, even if its language is not in the
  // table: LC_ALL=xx gives "Unknown" whatever LANG holds.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return LanguageFromLocale(v);
  return "English";
}

void Application::SetSystemLanguage(std::string language) {
  std::lock_guard lock(S().mutex);
  S().language = std::move(language);
}

std::string Application::LanguageFromLocale(const std::string& locale) {
  if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "English";
  std::string lang = locale.substr(0, locale.find_first_of("_.@-"));
  std::string region;
  // "pt_BR.UTF-8" gives lang "pt" and region "BR". With no '.' or '@' the length is computed from
  // npos and stays huge, so substr stops at the end of the string.
  if (size_t u = locale.find_first_of("_-"); u != std::string::npos)
    region = locale.substr(u + 1, locale.find_first_of(".@", u) - u - 1);
  if (lang == "zh") {
    // For "zh-Hant-TW" the region is "Hant-TW", which equals none of the three codes; the search
    // for the script tag catches it.
    bool traditional = region == "TW" || region == "HK" || region == "MO" || locale.find("Hant") != std::string::npos;
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  static const std::pair<const char*, const char*> kNames[] = {
      {"en", "English"},   {"ja", "Japanese"},   {"ko", "Korean"},  {"fr", "French"},     {"de", "German"},
      {"es", "Spanish"},   {"pt", "Portuguese"}, {"ru", "Russian"}, {"it", "Italian"},    {"nl", "Dutch"},
      {"pl", "Polish"},    {"tr", "Turkish"},    {"th", "Thai"},    {"vi", "Vietnamese"}, {"id", "Indonesian"},
      {"ar", "Arabic"},    {"sv", "Swedish"},    {"da", "Danish"},  {"fi", "Finnish"},    {"nb", "Norwegian"},
      {"no", "Norwegian"}, {"cs", "Czech"},      {"el", "Greek"},   {"he", "Hebrew"},     {"hu", "Hungarian"},
      {"uk", "Ukrainian"}, {"ro", "Romanian"}};
  for (auto [code, name] : kNames)
    if (lang == code) return name;
  return "Unknown";
}

// Leaves the random generator alone; reseeding takes a call to InitState.
void Application::Reset() {
  std::lock_guard lock(S().mutex);
  S().platform = RuntimePlatform::Android;
  S().language.clear();
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

float Random::Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(Generator()); }

int Random::Range(int min_inclusive, int max_exclusive) {
  // Returning here keeps max_exclusive - 1 from overflowing or dropping below the minimum, which
  // the distribution forbids.
  if (max_exclusive <= min_inclusive) return min_inclusive;
  return std::uniform_int_distribution<int>(min_inclusive, max_exclusive - 1)(Generator());
}

float Random::Range(float min_inclusive, float max_inclusive) {
  if (max_inclusive <= min_inclusive) return min_inclusive;
  return std::uniform_real_distribution<float>(min_inclusive, max_inclusive)(Generator());
}

}  // namespace engine
