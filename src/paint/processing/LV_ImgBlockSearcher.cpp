/*
 * Spreads one search over the finder threads and gathers their rooms. StartRun fills the shared
 * seed queue and arms each finder; its Loop wakes, RunSearch takes seeds until none is left or a
 * stop arrives, and FindRoom turns each accepted seed into a room in that finder's own list. The
 * queue and the finish state have their own locks, but the room lists and grid pointers are used
 * without one during a search. Callers must therefore wait for the finish before they read
 * results, clear or start again.
 */
#include "paint/processing/LV_ImgBlockSearcher.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "paint/processing/RoomFloodFill.h"

// The threads must end here, not in the members' own destructors: the queue and the finish signal
// are declared after the finder list, so they are destroyed before it while a running finder would
// still use them.
LV_ImgBlockSearcher::~LV_ImgBlockSearcher() {
  OnGameQuit();
  for (auto& finder : m_FinderThreadList) finder->Join();
}

void LV_ImgBlockSearcher::OnInit() {
  // Finders take seeds from opposite ends of the queue: seeds come in picture order, so the two threads fill rooms
  // far apart and do not write the same cache lines of the flag array.
  for (int i = 0; i < m_ThreadCount; ++i)
    m_FinderThreadList.push_back(std::make_unique<FinderThread>(this, i % 2 == 1));
}

LV_ImgBlockSearcher::SearchId LV_ImgBlockSearcher::StartRun(std::span<const RoomData> roomDatas,
                                                            std::span<std::uint8_t> gridFlags, std::int32_t width,
                                                            std::int32_t height, std::span<std::uint16_t> roomIDs) {
  // Held to the end, so ForceStop(search) acts either before the new id exists or after every
  // finder has been armed. Otherwise a finder armed later would clear the stop again.
  std::lock_guard search(m_SearchLock);
  const SearchId id = ++m_CurrentSearch;
  {
    std::lock_guard lock(m_Lock_RoomDataQueue);
    m_RoomDataQueue.assign(roomDatas.begin(), roomDatas.end());
  }
  // Widened before multiplying, so the product does not overflow 32 bits. A 1000 x 800 picture
  // needs exactly 800000 flags.
  const bool sized = width > 0 && height > 0 && gridFlags.size() == static_cast<std::size_t>(width) * height;
  if (!sized) {
    LOG_ERROR("TextureRoomFinder: StartRun(): flag array of " + std::to_string(gridFlags.size()) +
              " bytes does not fit " + std::to_string(width) + " x " + std::to_string(height));
    std::lock_guard lock(m_Lock_RoomDataQueue);
    m_RoomDataQueue.clear();
  }
  // A room-id grid of another size is left out without failing the search; the rooms are still
  // found.
  std::uint16_t* ids = sized && roomIDs.size() == gridFlags.size() ? roomIDs.data() : nullptr;
  // Must come before arming: a worker that is ending clears _start on its way out and would wipe
  // out the new search. EnsureWorker joins such a worker first.
  for (auto& finder : m_FinderThreadList) finder->EnsureWorker();
  for (auto& finder : m_FinderThreadList) {
    // Finders are armed even when the size is wrong. With an empty queue they finish at once, so
    // WaitForAllFinish still returns.
    finder->StartRun(sized ? gridFlags : std::span<std::uint8_t>{}, width, height, ids);
  }
  LOG_INFO("TextureRoomFinder: thread count: " + std::to_string(m_ThreadCount));
  return id;
}

void LV_ImgBlockSearcher::WaitForAllFinish() {
  for (;;) {
    bool all = true;
    for (auto& finder : m_FinderThreadList) all = all && finder->IsFinish();
    if (all) return;
    std::unique_lock lock(m_FinishSignalLock);
    // A finder that ends between the check above and this wait has already set the flag, so the
    // wait returns at once. If another waiter has reset the flag, the timeout leads to a new
    // check.
    m_FinishSignal.wait_for(lock, kFinishWait, [this] { return m_FinishSignalled; });
    m_FinishSignalled = false;
  }
}

void LV_ImgBlockSearcher::NotifyFinished() {
  {
    std::lock_guard lock(m_FinishSignalLock);
    m_FinishSignalled = true;
  }
  m_FinishSignal.notify_all();
}

// Reads the finders' lists without a lock, so it belongs after WaitForAllFinish. Rooms with equal
// ids come in no fixed order, as the sort is not stable.
void LV_ImgBlockSearcher::GetResult(std::vector<RoomPtr>& rooms) {
  for (auto& finder : m_FinderThreadList) {
    const auto& found = finder->GetResult();
    rooms.insert(rooms.end(), found.begin(), found.end());
  }
  std::sort(rooms.begin(), rooms.end(), [](const RoomPtr& a, const RoomPtr& b) { return a->roomID < b->roomID; });
}

// Only for idle finders: RunSearch uses the lists and pointers cleared here without taking the
// lock.
void LV_ImgBlockSearcher::ClearAll() {
  {
    std::lock_guard lock(m_Lock_RoomDataQueue);
    m_RoomDataQueue.clear();
  }
  for (auto& finder : m_FinderThreadList) finder->Clear();
}

void LV_ImgBlockSearcher::ForceStopAll() {
  for (auto& finder : m_FinderThreadList) finder->ForceStop();
}

void LV_ImgBlockSearcher::ForceStop(SearchId search) {
  std::lock_guard lock(m_SearchLock);
  if (search != 0 && search == m_CurrentSearch) ForceStopAll();
}

void LV_ImgBlockSearcher::OnGameQuit() {
  // All finders are told to stop before the first join, so they wind down side by side.
  for (auto& finder : m_FinderThreadList) {
    finder->ForceStop();
    finder->StopRun();
  }
  for (auto& finder : m_FinderThreadList) finder->Join();
}

void LV_ImgBlockSearcher::OnWorldReset() {
  for (auto& finder : m_FinderThreadList) {
    finder->ForceStop();
    finder->Join();
    // Undoes an earlier StopRun. No worker starts here; the next StartRun does that through
    // EnsureWorker.
    finder->AllowRun();
  }
}

// The finders work towards each other: from seeds 1, 2, 3, 4 one takes 1 and the other 4. False
// means the queue is used up, which ends the caller's search.
bool LV_ImgBlockSearcher::TakeSeed(RoomData& seed, bool fromBack) {
  std::lock_guard lock(m_Lock_RoomDataQueue);
  if (m_RoomDataQueue.empty()) return false;
  if (fromBack) {
    seed = m_RoomDataQueue.back();
    m_RoomDataQueue.pop_back();
  } else {
    seed = m_RoomDataQueue.front();
    m_RoomDataQueue.pop_front();
  }
  return true;
}

// ---- FinderThread ----------------------------------------------------------------------------------------------

LV_ImgBlockSearcher::FinderThread::FinderThread(LV_ImgBlockSearcher* roomFinder, bool takeFromBack)
    : _roomFinder(roomFinder), _takeFromBack(takeFromBack) {
  // Started in the body, when every member the loop reads has been initialised.
  EnsureWorker();
}

LV_ImgBlockSearcher::FinderThread::~FinderThread() {
  ForceStop();
  StopRun();
  Join();
}

void LV_ImgBlockSearcher::FinderThread::EnsureWorker() {
  std::lock_guard lock(_workerLock);
  if (!_run.load()) return;
  if (_worker && !_worker->StopRequested()) return;
  if (_worker) _worker->Join();  // stopped by the engine: ends within one idle wait
  _worker = std::make_unique<engine::WorkerThread>("TextureRoomFinder", [this](std::stop_token stop) { Loop(stop); });
}

void LV_ImgBlockSearcher::FinderThread::Join() {
  std::lock_guard lock(_workerLock);
  if (!_worker) return;
  _worker->RequestStop();
  _worker->Join();
  _worker.reset();
}

void LV_ImgBlockSearcher::FinderThread::AllowRun() { _run.store(true); }

void LV_ImgBlockSearcher::FinderThread::StartRun(std::span<std::uint8_t> gridFlags, std::int32_t width,
                                                 std::int32_t height, std::uint16_t* roomIDs) {
  {
    std::lock_guard lock(_finishLock);
    if (!_run.load()) return;  // ended for good: stays finished
    _gridFlags = gridFlags.empty() ? nullptr : gridFlags.data();
    _roomIDs = _gridFlags ? roomIDs : nullptr;
    _width = width;
    _height = height;
    _gridStack.clear();
    _result.clear();
    // Set under the same lock as _start, so the caller cannot see the old finish state once
    // StartRun has returned. The stop flag is cleared too, so a stop of an earlier search does not
    // end this one.
    _finish = false;
    _forceStop.store(false);
    _start.store(true);
  }
  _wake.notify_one();
}

// An idle finder sleeps on, since its wait condition ignores a force stop once it is finished. A
// running fill reads the flag itself.
void LV_ImgBlockSearcher::FinderThread::ForceStop() {
  _forceStop.store(true);
  _wake.notify_one();
}

void LV_ImgBlockSearcher::FinderThread::StopRun() {
  {
    std::lock_guard lock(_finishLock);
    _run.store(false);
  }
  _wake.notify_one();
}

void LV_ImgBlockSearcher::FinderThread::Clear() {
  std::lock_guard lock(_finishLock);
  _gridStack.clear();
  _result.clear();
  _gridFlags = nullptr;
  _roomIDs = nullptr;
}

bool LV_ImgBlockSearcher::FinderThread::IsFinish() {
  std::lock_guard lock(_finishLock);
  return _finish;
}

void LV_ImgBlockSearcher::FinderThread::MarkFinished() {
  {
    std::lock_guard lock(_finishLock);
    _finish = true;
  }
  // Called after _finishLock is released, so the two locks are never held together, and after
  // _finish is set, so a woken caller sees it.
  _roomFinder->NotifyFinished();
}

void LV_ImgBlockSearcher::FinderThread::Loop(std::stop_token stop) {
  // An engine stop ends a running fill at once, as a force stop does; runs on the thread that asks.
  std::stop_callback onStop(stop, [this] {
    _forceStop.store(true);
    { std::lock_guard lock(_finishLock); }  // the finder is in its wait, or will see the stop when it checks
    _wake.notify_all();
  });
  while (_run.load() && !stop.stop_requested()) {
    bool searching;
    {
      std::unique_lock lock(_finishLock);
      _wake.wait_for(lock, kIdleWait, [&] {
        return _start.load() || !_run.load() || stop.stop_requested() || (_forceStop.load() && !_finish);
      });
      // A force stop alone still leads to RunSearch, which then takes no seed and reports the
      // finish.
      searching = _start.load() && !stop.stop_requested();
      // Covers a search that was armed but will not run because the engine is stopping the worker.
      if (!searching && _forceStop.load() && !_finish) _finish = true;
    }
    if (searching) RunSearch();
  }
  // Whatever was running when the thread was told to end, nobody must be left waiting for it.
  _start.store(false);
  MarkFinished();
}

void LV_ImgBlockSearcher::FinderThread::RunSearch() {
  try {
    RoomData seed;
    // The flag is tested between seeds and again inside the fill, so one large room does not delay
    // a stop. Relaxed order is enough, as no other data depends on the flag.
    while (!_forceStop.load(std::memory_order_relaxed) && _roomFinder->TakeSeed(seed, _takeFromBack)) {
      if (seed.notPaintCol != 0) continue;
      if (seed.px < 0 || seed.py < 0 || seed.px >= _width || seed.py >= _height || !_gridFlags) {
        LOG_WARNING("TextureRoomFinder: seed (" + std::to_string(seed.px) + ", " + std::to_string(seed.py) +
                    ") of room " + std::to_string(seed.id) + " lies outside the picture, skipped");
        continue;
      }
      _result.push_back(FindRoom(seed));
    }
  } catch (const std::exception& e) {
    // The rooms found before the exception stay in the result, and the search still reports its
    // finish below.
    LOG_EXCEPTION(std::string("TextureRoomFinder: search failed: ") + e.what());
  }
  // Cleared before the finish is reported. The other way round, a caller could start the next
  // search in between and have its _start wiped out here.
  _start.store(false);
  MarkFinished();
}

// When a stop ends the fill early, the room holds the pixels taken so far. Only the first
// filled.count scratch entries belong to it.
RoomPtr LV_ImgBlockSearcher::FinderThread::FindRoom(const RoomData& seed) {
  auto room = std::make_shared<Room>();
  room->roomID = seed.id;
  const RoomFloodFill fill(_gridFlags, _width, _height);
  // The fill writes the room's id into each pixel as it takes it, while the pixel is in this thread's cache.
  const auto filled =
      fill.Fill(seed.px, seed.py, _fillScratch, _gridStack, &_forceStop, _roomIDs, static_cast<std::uint16_t>(seed.id));
  room->bounds = filled.bounds;
  // An exact-size copy: the scratch list grows once per thread, the room keeps only what it holds.
  room->grids.assign(_fillScratch.begin(), _fillScratch.begin() + static_cast<std::ptrdiff_t>(filled.count));
  return room;
}
