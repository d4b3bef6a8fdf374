#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <stop_token>
#include <vector>

#include "engine/core/worker_thread.h"
#include "framework/LVSingleton.h"
#include "storage/ImageMetaData.h"
#include "paint/model/Room.h"

// The room finder: forms every room of a picture by flood-filling from the seed pixels of its metadata, spread over
// two long-lived finder threads that share one flag array and one seed queue. One search, as the processing task
// runs it: WaitForAllFinish, ClearAll, StartRun, WaitForAllFinish, GetResult, ClearAll.
//
// Finders sleep on a condition variable and wake at once when a search starts; the idle wait of 80 ms and the
// caller's finish wait of 30 ms are only upper bounds between checks.
//
// Each finder runs on an engine WorkerThread ("TextureRoomFinder"), so engine quit and a world reset stop and join
// it with every other worker; a search whose finder was stopped that way finishes with what it found. The searcher
// outlives worlds, so the next search starts a stopped finder again, unless OnGameQuit ended the finders for good.
class LV_ImgBlockSearcher : public LVSingleton<LV_ImgBlockSearcher> {
 public:
  static constexpr int kThreadCount = 2;
  static constexpr std::chrono::milliseconds kIdleWait{80};
  static constexpr std::chrono::milliseconds kFinishWait{30};

  class FinderThread;
  // Names one search, so a stop meant for it never reaches a later one. 0 names none.
  using SearchId = std::uint64_t;

  // A plain singleton (LV_ImgBlockSearcher::Instance()), created on first use; its set-up starts the finder threads.
  // Fetch it on the main thread before workers use it.
  LV_ImgBlockSearcher() = default;
  LV_ImgBlockSearcher(const LV_ImgBlockSearcher&) = delete;
  LV_ImgBlockSearcher& operator=(const LV_ImgBlockSearcher&) = delete;
  ~LV_ImgBlockSearcher() override;

  // Queues the seeds in file order and starts every finder on the flag array (one byte per pixel of a width x
  // height picture: non-zero for line pixels). Seeds outside the picture are skipped with a log line. With a room-id
  // grid of the same size, each finder also writes its room's id into the pixels it takes, while they are still in
  // its cache (atomically: with two seeds in one region both finders may write one pixel). Answers the search's id.
  SearchId StartRun(std::span<const RoomData> roomDatas, std::span<std::uint8_t> gridFlags, std::int32_t width,
                    std::int32_t height, std::span<std::uint16_t> roomIDs = {});
  // Blocks until every finder is idle.
  void WaitForAllFinish();
  // Appends every finder's rooms, then sorts the whole list by room id.
  void GetResult(std::vector<RoomPtr>& rooms);
  void ClearAll();
  // Ends the running fills at once; the partial rooms stay in the result and every finder reports finished.
  void ForceStopAll();
  // The same, but only while that search is the one running: a stop that comes late (its search ended and another
  // task's began) changes nothing.
  void ForceStop(SearchId search);
  // Ends the finder threads for good (the app is closing) and joins them; later searches finish at once with no
  // rooms. The task host calls it when the app quits.
  void OnGameQuit();
  // After a world reset (main thread, no task running): joins any finder still running and lets the next search
  // start them again, also after OnGameQuit. RegisterPaintModule registers it as a world reset.
  void OnWorldReset();
  int GetThreadCount() const { return m_ThreadCount; }

 private:
  friend class FinderThread;

 protected:
  void OnInit() override;

 private:
  bool TakeSeed(RoomData& seed, bool fromBack);
  void NotifyFinished();

  int m_ThreadCount = kThreadCount;
  std::vector<std::unique_ptr<FinderThread>> m_FinderThreadList;
  std::deque<RoomData> m_RoomDataQueue;
  std::mutex m_Lock_RoomDataQueue;
  // Held while a search is started or stopped by id, so a stop never falls between a search's start and its id.
  std::mutex m_SearchLock;
  SearchId m_CurrentSearch = 0;

  std::mutex m_FinishSignalLock;
  std::condition_variable m_FinishSignal;
  bool m_FinishSignalled = false;
};

class LV_ImgBlockSearcher::FinderThread {
 public:
  FinderThread(LV_ImgBlockSearcher* roomFinder, bool takeFromBack);
  ~FinderThread();

  void StartRun(std::span<std::uint8_t> gridFlags, std::int32_t width, std::int32_t height, std::uint16_t* roomIDs);
  void ForceStop();
  void StopRun();
  // Starts the worker when none runs and the finder has not been ended for good.
  void EnsureWorker();
  // Stops the worker (if any) and waits for it.
  void Join();
  // Lets EnsureWorker start a worker again after StopRun.
  void AllowRun();
  void Clear();
  bool IsFinish();
  const std::vector<RoomPtr>& GetResult() const { return _result; }

 private:
  void Loop(std::stop_token stop);
  void RunSearch();
  void MarkFinished();
  RoomPtr FindRoom(const RoomData& seed);

  std::mutex _workerLock;  // guards _worker; the worker itself never takes it
  std::unique_ptr<engine::WorkerThread> _worker;
  std::vector<std::uint32_t> _gridStack;
  std::vector<std::int32_t> _fillScratch;
  std::atomic<bool> _run{true};
  std::atomic<bool> _start{false};
  std::atomic<bool> _forceStop{false};
  std::uint8_t* _gridFlags = nullptr;
  std::uint16_t* _roomIDs = nullptr;
  std::int32_t _width = 0;
  std::int32_t _height = 0;
  LV_ImgBlockSearcher* _roomFinder;
  bool _takeFromBack;
  std::vector<RoomPtr> _result;
  bool _finish = true;
  std::mutex _finishLock;
  std::condition_variable _wake;
};
