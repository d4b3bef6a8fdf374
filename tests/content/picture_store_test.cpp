// What the data manager keeps of a download: the stored copy and its MD5, and nothing once it is gone.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "storage/ConfigMD5Info.h"
#include "content/catalogue/DataManager.h"
#include "content/configuration/LV_ConfigCacheMgr.h"
#include "engine/core/destroy.h"
#include "engine/core/scene_object.h"
#include "engine/io/files.h"
#include "picture_loading_fixture.h"
#include "storage/LV_ConnectLoader.h"
#include "storage/LV_FileWriter.h"
#include "storage/PathDefine.h"

namespace {

namespace files = engine::files;
using picture_loading::Text;

// Adds two looks behind the loads: the MD5 recorded for a picture, and whether the file writer has
// finished its queue.
class PictureStoreTest : public picture_loading::PictureLoadingFixture {
 protected:
  // Reads the device's own record, not the network's. Null means there is no record or no entry
  // for the picture. It goes through registry_, so it cannot be used once a test has cleared that
  // pointer.
  const PicMD5* RecordedMD5(const std::string& id) const {
    const ConfigMD5Info* local = nullptr;
    const ConfigMD5Info* net = nullptr;
    // The const view of the proxy fills a pointer to a const record, so this helper can look at
    // the entries but not change them.
    static_cast<const LV_ConfigAgentImp*>(registry_->configProxy())->GetConfigMD5Infos(local, net);
    return local ? local->GetPicMD5(id) : nullptr;
  }
  // Every queued write of the file writer done.
  bool WritesDone() {
    return world_.PumpRealtime([] { return LV_FileWriter::Instance()->PendingMainThreadWrites() == 0; }, 2000);
  }
};

TEST_F(PictureStoreTest, TheMD5IsRecordedOnlyOnceTheStoredCopyIsWritten) {
  server_.PutFile(NetPath("net_pic"), Text(picture_));
  // The folder of downloaded pictures is taken by a file: the stored write fails, as on a full disk.
  const std::string stored = PathDefine::GetDownloadedImageDataPath("net_pic");
  const std::filesystem::path folder = std::filesystem::path(stored).parent_path();
  std::filesystem::remove_all(folder);
  {
    // A plain file under the folder's name stops the write for every account, while removed
    // permissions would not stop a privileged one.
    std::FILE* f = std::fopen(folder.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
  }
  world_.ExpectLog(engine::LogType::Error, "net_pic.lv");

  auto first = Load("net_pic");
  ASSERT_TRUE(world_.PumpRealtime([&] { return first->done; }, 2000));
  ASSERT_EQ(first->result, LoadResultType::Success) << "the picture itself is usable";
  // Until the queue is empty, a missing file could just mean that its write is still waiting, and
  // the checks below would prove nothing.
  ASSERT_TRUE(WritesDone());
  EXPECT_FALSE(files::Exists(stored));
  EXPECT_EQ(RecordedMD5("net_pic"), nullptr) << "no MD5 for a copy that is not on the disk";
  EXPECT_TRUE(world_.HasLog(engine::LogType::Warning, "net_pic could not be stored; its MD5 is not recorded"));

  // With the folder back, the next download is stored and recorded.
  first->handle->Release();
  // Without this the second load would be answered from memory, and the server would not see the
  // second request counted below.
  LV_ConfigCacheMgr::Instance()->ReleaseAllImageDatas();
  // The blocking file has to go before a folder of the same name can be made.
  std::filesystem::remove(folder);
  std::filesystem::create_directories(folder);
  auto second = Load("net_pic");
  ASSERT_TRUE(world_.PumpRealtime([&] { return second->done; }, 2000));
  ASSERT_EQ(second->result, LoadResultType::Success);
  EXPECT_EQ(server_.RequestCount(NetPath("net_pic")), 2);
  ASSERT_TRUE(WritesDone());
  EXPECT_TRUE(files::Exists(stored));
  const PicMD5* md5 = RecordedMD5("net_pic");
  ASSERT_NE(md5, nullptr);
  EXPECT_FALSE(md5->md5.empty());
  second->handle->Release();
}

TEST_F(PictureStoreTest, ADownloadEndingAfterTheDataManagerIsGoneAnswersNobodyAndStoresNothing) {
  testsupport::LoopbackServer::Script held;
  held.body = Text(picture_);
  // The server takes the request but keeps back the response until Release, so the download is
  // under way for as long as the test needs.
  held.hold = true;
  server_.SetScript(NetPath("net_pic"), held);
  auto answer = Load("net_pic");
  // Wait for the request to arrive; otherwise the manager could be gone before the download has
  // begun.
  ASSERT_TRUE(world_.PumpRealtime([&] { return server_.RequestCount(NetPath("net_pic")) == 1; }, 2000));

  engine::Destroy(registry_->sceneObject());
  world_.StepFrame();  // the destroy pass frees the manager
  // The manager is freed by now, so the fixture's pointer to it must not be followed again.
  registry_ = nullptr;
  ASSERT_EQ(DataManager::InstanceNotAutoCreate(), nullptr);
  server_.Release(NetPath("net_pic"));
  LV_ConnectLoader* loader = LV_ConnectLoader::Instance();
  // The loader outlives the manager, so the request can run to its end. The extra frames then give
  // a late callback or a queued write time to show before the checks that nothing happened.
  ASSERT_TRUE(world_.PumpRealtime([&] { return loader->runningRequests().empty(); }, 3000));
  world_.StepFrames(5);
  EXPECT_FALSE(answer->done) << "the listener of a manager that is gone is not called";
  EXPECT_EQ(LV_FileWriter::Instance()->PendingMainThreadWrites(), 0u);
  EXPECT_FALSE(files::Exists(PathDefine::GetDownloadedImageDataPath("net_pic")));
}

}  // namespace
