/*
 * Checks how a device locale picks the text language, how texts are looked up, and when cached
 * textures and image data are freed. The device language is a process-wide setting, so tests that
 * change it must reset it, and an agent picks it up in Init. The cache tests share one pattern:
 * cache an entry, retain and release it, then step the game clock and ask the cache and the handle
 * what is left. Times are in seconds and become whole frames of the test world.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/configuration/DeviceLanguage.h"
#include "content/configuration/LV_ConfigCacheMgr.h"
#include "content/agents/LV_LanguageAgent.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "engine/render/texture.h"
#include "support/test_world.h"

namespace {

namespace files = engine::files;

// Region or script decides only where it matters: plain "zh" and "zh_CN" are simplified, "zh_TW"
// and "zh-Hant" traditional. Hindi, unknown codes and an empty code all give English.
TEST(DeviceLanguage, MapsLocalesToTextLanguages) {
  const struct {
    const char* code;
    LanguageType type;
  } cases[] = {
      {"en_US.UTF-8", LanguageType::english},
      {"de_DE.UTF-8", LanguageType::german},
      {"zh_CN.UTF-8", LanguageType::chinese_simple},
      {"zh", LanguageType::chinese_simple},
      {"zh_TW", LanguageType::chinese_traditional},
      {"zh-Hant", LanguageType::chinese_traditional},
      {"pt_BR", LanguageType::portuguese},
      {"hi_IN", LanguageType::english},
      {"id_ID", LanguageType::indonesia},
      {"xx", LanguageType::english},
      {"", LanguageType::english},
  };
  for (const auto& c : cases) EXPECT_EQ(DeviceLanguage::ToLanguageType(c.code), c.type) << c.code;
  DeviceLanguage::Set("fr_FR");
  EXPECT_EQ(DeviceLanguage::Get(), "fr_FR");
  // Clears the override, which would otherwise stay in force for tests that run later in the same
  // process.
  DeviceLanguage::Set(std::nullopt);
}

// The built-in table is the package's "Data/Language"; the document's rows come through the data manager, which
// this fixture does not create, so only the built-in side and the lookup rules are seen here.
class LanguageAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string package = world_.DataDir() + "/package";
    EXPECT_TRUE(files::CreateDirectories(package + "/resources/Data"));
    // In this raw string the JSON holds an escaped backslash followed by "n", so the parsed text
    // contains those two characters and not a line feed. The agent has to turn them into one, as
    // the lookup of "two" expects.
    EXPECT_TRUE(files::WriteAllText(package + "/resources/Data/Language.json", R"({"Language": [
      {"c_id": "hello", "c_english": "Hello", "c_german": "Hallo"},
      {"c_id": "hello", "c_english": "Second row ignored"},
      {"c_id": "two", "c_english": "Line one\\nline two"},
      {"c_id": "empty", "c_english": ""},
      {"c_id": "german only", "c_german": "Nur Deutsch"}
    ]})"));
    engine::Roots::SetPackage(package);
  }
  // Runs even when an assertion ends the test early, so the language never leaks into the next
  // test.
  void TearDown() override { DeviceLanguage::Set(std::nullopt); }
  testing_support::TestWorld world_;
};

TEST_F(LanguageAgentTest, LooksKeysUpInTheDeviceLanguageWithoutFallingBack) {
  // Must come before Init, which takes over the device language as the agent's current one.
  DeviceLanguage::Set("de_DE");
  LV_LanguageAgent agent;
  agent.Init();
  EXPECT_EQ(agent.currentLanguage(), LanguageType::german);
  EXPECT_EQ(agent.GetText("hello"), "Hallo");
  EXPECT_EQ(agent.GetText("hello", LanguageType::english), "Hello") << "the first row of a key wins";
  EXPECT_EQ(agent.GetText("two"), "two") << "no English fall-back for a missing German column";
  EXPECT_EQ(agent.GetText("two", LanguageType::english), "Line one\nline two");
  EXPECT_EQ(agent.GetText("empty", LanguageType::english), "") << "an empty text is a text";
  // An unknown key answers itself, so a missing text stays visible as its key. The empty key
  // follows the same rule and gives an empty string.
  EXPECT_EQ(agent.GetText("missing"), "missing");
  EXPECT_EQ(agent.GetText(""), "");
  agent.Load();
  EXPECT_TRUE(agent.IsDone());
  // The file has five rows, but the two "hello" rows share a key and count once.
  EXPECT_EQ(agent.builtinCount(), 4u);
}

TEST_F(LanguageAgentTest, HindiDevicesGetEnglish) {
  DeviceLanguage::Set("hi_IN");
  LV_LanguageAgent agent;
  agent.Init();
  EXPECT_EQ(agent.GetText("hello"), "Hello");
}

// Cache life cycles on the test world's game clock (1/60 s a frame).
class CacheTest : public ::testing::Test {
 protected:
  engine::Texture2DPtr Texture() { return engine::Texture2D::Create(2, 2, engine::TextureFormat::ARGB32, false, "t"); }
  // Adding 0.5 rounds to the nearest frame. Without it a product that lands just below a whole
  // number would lose a frame in the cast: 0.4 s must give 24 frames.
  void RunSeconds(double seconds) { world_.StepFrames(static_cast<int>(seconds * 60 + 0.5)); }
  testing_support::TestWorld world_;
};

TEST_F(CacheTest, UnreferencedTexturesAreFreedAfterTheDelayOfTheirKind) {
  LV_ConfigCacheMgr* caches = LV_ConfigCacheMgr::Instance();
  const struct {
    PicTextureType type;
    // Both times count from the release. They bracket the moment of freeing rather than state the
    // exact delay, which leaves room for the interval at which the cache looks.
    double kept_until, gone_by;
  } cases[] = {
      {PicTextureType::NoPaint_High, 0.4, 1.1},
      {PicTextureType::NoPaint_Low, 1.4, 2.1},
      {PicTextureType::NoPaint_Middle, 0.9, 1.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const std::string id = "pic" + std::to_string(static_cast<int>(c.type));
    auto entry = caches->CacheTexture(id, c.type, Texture(), false);
    // A retain and release brings the count back to zero, and that starts the delay.
    entry->Retain();
    entry->Release();
    RunSeconds(c.kept_until);
    EXPECT_NE(caches->GetTextureCache(id, c.type), nullptr);
    // Steps only the remainder: for the first case 1.1 - 0.4 = 0.7 s, since 0.4 s has already
    // passed.
    RunSeconds(c.gone_by - c.kept_until);
    EXPECT_EQ(caches->GetTextureCache(id, c.type), nullptr);
    EXPECT_EQ(entry->GetTexture(), nullptr) << "the texture is destroyed";
  }
}

TEST_F(CacheTest, ProtectionOutlastsTheDelayAndARetainStopsTheTimer) {
  LV_ConfigCacheMgr* caches = LV_ConfigCacheMgr::Instance();
  auto thumb = caches->CacheTexture("p", PicTextureType::Paint_Low, Texture(), false);
  // The protection is set before the release, so it is in place when the delay starts.
  thumb->SetProtectedTime(3);
  thumb->Retain();
  thumb->Release();
  auto held = caches->CacheTexture("q", PicTextureType::NoPaint_High, Texture(), false);
  held->Retain();
  held->Release();
  // Takes the entry back before any frame has run, so the pending timer must not free it 3.7 s
  // later.
  held->Retain();
  RunSeconds(2.5);
  EXPECT_NE(caches->GetTextureCache("p", PicTextureType::Paint_Low), nullptr) << "protected for 3 s";
  RunSeconds(1.2);
  EXPECT_EQ(caches->GetTextureCache("p", PicTextureType::Paint_Low), nullptr);
  EXPECT_NE(caches->GetTextureCache("q", PicTextureType::NoPaint_High), nullptr) << "retained again: kept";
}

TEST_F(CacheTest, InstantReleaseAndReplacedTexturesWaitForTheirHolders) {
  LV_ConfigCacheMgr* caches = LV_ConfigCacheMgr::Instance();
  auto entry = caches->CacheTexture("a", PicTextureType::Paint_Middle, Texture(), false);
  entry->Retain();
  // The last argument asks for release without the delay. No frame is stepped before the next
  // check.
  caches->ReleaseTexture("a", PicTextureType::Paint_Middle, true);
  EXPECT_EQ(caches->GetTextureCache("a", PicTextureType::Paint_Middle), nullptr) << "freed in the same call";

  auto old_entry = caches->CacheTexture("b", PicTextureType::NoPaint_Low, Texture(), false);
  old_entry->Retain();
  // With true the cached entry is replaced by a new one with its own count of 0. The hold on the
  // old entry does not carry over, and the old one moves to the removed list until its holder lets
  // go.
  auto new_entry = caches->CacheTexture("b", PicTextureType::NoPaint_Low, Texture(), true);
  EXPECT_NE(old_entry, new_entry);
  EXPECT_EQ(new_entry->referenceCount(), 0);
  EXPECT_EQ(caches->removedTextureCount(), 1u);
  RunSeconds(2);
  EXPECT_NE(old_entry->GetTexture(), nullptr) << "a holder keeps the replaced texture";
  old_entry->Release();
  // One second is enough for a replaced texture, although a cached one of this kind is still kept
  // 1.4 s after its release.
  RunSeconds(1);
  EXPECT_EQ(old_entry->GetTexture(), nullptr);
  EXPECT_EQ(caches->removedTextureCount(), 0u);
}

TEST_F(CacheTest, ImageDataGoesTwoSecondsAfterItsLastRelease) {
  LV_ConfigCacheMgr* caches = LV_ConfigCacheMgr::Instance();
  auto data = std::make_shared<LV_ImageData>();
  auto entry = caches->CacheImageData("d", data, false);
  entry->Retain();
  entry->Release();
  // With a look every 1.3 s, the one at 1.3 s is too early and the next, at 2.6 s, is the first
  // past the 2 s mark. At 2.5 s the entry is still there, and at 4 s it is gone.
  RunSeconds(2.5);
  EXPECT_NE(caches->GetImageDataCache("d"), nullptr) << "the 1.3 s tick after the 2 s mark has not come yet";
  RunSeconds(1.5);
  EXPECT_EQ(caches->GetImageDataCache("d"), nullptr);
  EXPECT_EQ(entry->GetImageData(), nullptr);

  auto held = caches->CacheImageData("e", data, false);
  held->Retain();
  // Ignores the reference count: the entry is still retained, yet it leaves the cache and its
  // handle loses the data. Holders must therefore check for null after this call.
  caches->ReleaseAllImageDatas();
  EXPECT_EQ(held->GetImageData(), nullptr) << "every holder's handle is left without data";
  EXPECT_EQ(caches->imageDataEntryCount(), 0u);
}

}  // namespace
