/*
 * Queues downloads, joins callers who want the same path, and feeds five processors. A load call
 * goes through _DoLoad, which joins a known request or lets EnqueueNew place a new one. Update
 * steps the processors, which take work with DequeueRequest, and the running list follows it
 * through OnStartRequest and OnFinishRequest. RetryRequest puts a failed request back in a queue.
 * Queues and running list are shared without a lock, so all of this belongs on one thread.
 */
#include "storage/LV_ConnectLoader.h"

#include <algorithm>

#include "engine/net/net_errors.h"
#include "storage/LV_ConnectCDNImp.h"

namespace {

bool SamePath(const LV_ConnectLoader::RequestPtr& request, const LV_Url& url) {
  // Only the url content counts. Priority, load type and time-outs do not, so a caller who joins
  // gets the request with the settings of whoever created it. A null request matches nothing.
  return request && request->url().urlContent() == url.urlContent();
}

}  // namespace

void LV_ConnectLoader::OnInit() {
  // Asking for the instance is enough to create it, and it must be listening before the first
  // download ends.
  LV_ConnectCDNImp::Instance();  // the host weights follow every download from now on
  using T = LV_ConnectLoadOutOfTime;
  // The position in m_Processors decides which queue a processor serves, see QueueOf. The
  // time-outs differ by kind: the normal one allows 10 s in total and 5 s of silence, while the
  // independent and background ones limit silence only, so a long download may go on as long as
  // data arrives.
  m_Processors[0] =
      std::make_unique<LV_ConnectLoaderHandle>("Normal", this, 5, T::FromStartTimeAndLastReceiveTime(10, 5));
  m_Processors[1] = std::make_unique<LV_ConnectLoaderHandle>("Independent", this, 1, T::FromLastReceiveTime(5));
  m_Processors[2] = std::make_unique<LV_ConnectLoaderHandle>("Independent2", this, 2, T::FromLastReceiveTime(5));
  m_Processors[3] = std::make_unique<LV_ConnectLoaderHandle>("Background", this, 1, T::FromLastReceiveTime(7));
  m_Processors[4] = std::make_unique<LV_ConnectLoaderHandle>("Retry", this, 2, T::FromStartTime(10));
}

// Covers a loader destroyed without OnDestroy. After OnDestroy, this second pass finds the running
// list already empty.
LV_ConnectLoader::~LV_ConnectLoader() { StopProcessors(); }

void LV_ConnectLoader::OnDestroy() {
  SceneSingleton<LV_ConnectLoader>::OnDestroy();
  StopProcessors();
}

void LV_ConnectLoader::StopProcessors() {
  for (auto& p : m_Processors) {
    if (p) p->DropNetLoader();
  }
  // Running requests end now, without retry, so their listeners hear of it.
  auto running = m_CurrentNetLoadRequestList;
  // Cleared before any listener runs: a listener that loads the same path again would otherwise
  // join a request that is just ending. The copy also keeps the requests alive during the loop.
  m_CurrentNetLoadRequestList.clear();
  for (auto& request : running) {
    request->ForceAbortOnLoading();
    // Guards against a second OnFinish, which would call the listeners and send the report twice.
    if (!request->isDone()) {
      // The returned pointer is dropped at once, which destroys the web request before the
      // listeners are called.
      request->ReleaseRequest();
      const std::string aborted(engine::net::errors::kAborted);
      // Called for the marks it sets, which OnFinish reads; the answer is not needed.
      request->CheckFinishResult(aborted);
      request->OnFinish(std::nullopt, nullptr, aborted);
    }
  }
}

void LV_ConnectLoader::Load(const std::optional<LV_Url>& url, LV_LoadSort priority,
                            const NetLoadFinishListener& onFinish, const NetLoadProgressListener& onProgress) {
  // None leaves the limits to the processor's default pair.
  _DoLoad(url, priority, LV_ConnectLoadOutOfTime::None(), NetLoadType::Bytes, true, onFinish, onProgress);
}

void LV_ConnectLoader::Load(const std::optional<LV_Url>& url, LV_LoadSort priority, LV_ConnectLoadOutOfTime timeoutInfo,
                            const NetLoadFinishListener& onFinish, const NetLoadProgressListener& onProgress) {
  _DoLoad(url, priority, timeoutInfo, NetLoadType::Bytes, true, onFinish, onProgress);
}

void LV_ConnectLoader::LoadWithoutRetry(const std::optional<LV_Url>& url, LV_LoadSort priority,
                                        const NetLoadFinishListener& onFinish,
                                        const NetLoadProgressListener& onProgress) {
  _DoLoad(url, priority, LV_ConnectLoadOutOfTime::None(), NetLoadType::Bytes, false, onFinish, onProgress);
}

void LV_ConnectLoader::LoadWithoutRetry(const std::optional<LV_Url>& url, LV_LoadSort priority,
                                        LV_ConnectLoadOutOfTime timeoutInfo, const NetLoadFinishListener& onFinish,
                                        const NetLoadProgressListener& onProgress) {
  _DoLoad(url, priority, timeoutInfo, NetLoadType::Bytes, false, onFinish, onProgress);
}

void LV_ConnectLoader::LoadTexture(const std::optional<LV_Url>& url, LV_LoadSort priority, bool isBundle,
                                   const NetLoadFinishListener& onFinish, const NetLoadProgressListener& onProgress) {
  _DoLoad(url, priority, LV_ConnectLoadOutOfTime::None(), isBundle ? NetLoadType::TextureBundle : NetLoadType::Texture,
          true, onFinish, onProgress);
}

void LV_ConnectLoader::LoadTexture(const std::optional<LV_Url>& url, LV_LoadSort priority,
                                   LV_ConnectLoadOutOfTime timeoutInfo, bool isBundle,
                                   const NetLoadFinishListener& onFinish, const NetLoadProgressListener& onProgress) {
  _DoLoad(url, priority, timeoutInfo, isBundle ? NetLoadType::TextureBundle : NetLoadType::Texture, true, onFinish,
          onProgress);
}

// High, Top and Normal share the main queue and differ only by position in it, which EnqueueNew
// decides.
LV_Queue<LV_ConnectLoader::RequestPtr>& LV_ConnectLoader::QueueFor(LV_LoadSort priority) {
  switch (priority) {
    case LV_LoadSort::Background: return m_NetLoadQueue_Background;
    case LV_LoadSort::Independent2: return m_NetLoadQueue_Independent2;
    case LV_LoadSort::Independent: return m_NetLoadQueue_Independent;
    default: return m_NetLoadQueue;
  }
}

const LV_Queue<LV_ConnectLoader::RequestPtr>& LV_ConnectLoader::QueueFor(LV_LoadSort priority) const {
  // The const_cast stays hidden from callers, who get the queue back as const.
  return const_cast<LV_ConnectLoader*>(this)->QueueFor(priority);
}

LV_Queue<LV_ConnectLoader::RequestPtr>* LV_ConnectLoader::QueueOf(const LV_ConnectLoaderHandle& processor) {
  // Must keep the same order as m_Processors in OnInit. Swapping two entries in one place only
  // would make a processor serve another one's requests.
  LV_Queue<RequestPtr>* queues[] = {&m_NetLoadQueue, &m_NetLoadQueue_Independent, &m_NetLoadQueue_Independent2,
                                    &m_NetLoadQueue_Background, &m_NetLoadQueue_Retry};
  for (size_t i = 0; i < m_Processors.size(); ++i) {
    if (m_Processors[i].get() == &processor) return queues[i];
  }
  return nullptr;
}

void LV_ConnectLoader::_DoLoad(const std::optional<LV_Url>& url, LV_LoadSort priority,
                               LV_ConnectLoadOutOfTime timeoutInfo, NetLoadType loadType, bool canRetry,
                               const NetLoadFinishListener& onFinish, const NetLoadProgressListener& onProgress) {
  // Without an address nothing is queued and no listener is called.
  if (!url) return;
  auto same = [&](const RequestPtr& r) { return SamePath(r, *url); };

  RequestPtr found;
  bool running = false;
  // The running list is searched first, then the queue of the asked priority, then the retry
  // queue. The other priorities' queues are not searched: a path waiting in the background queue
  // and now asked for as Normal becomes a second request.
  auto it = std::find_if(m_CurrentNetLoadRequestList.begin(), m_CurrentNetLoadRequestList.end(), same);
  if (it != m_CurrentNetLoadRequestList.end()) {
    found = *it;
    running = true;
  } else {
    found = QueueFor(priority).Find(same);
  }
  if (found) {
    // An aborted request has no users left, so Restore sets the count to 1 for this caller.
    // Otherwise the caller is added, for example from 1 to 2.
    if (found->isAbort()) {
      found->Restore();
    } else {
      found->IncreaseReferenceCount();
    }
    // A new caller gives a running request its full number of retries again.
    if (running) found->ResetRetryCount();
    found->AddListeners(onFinish, onProgress);
    return;
  }

  // A request waiting for its retry is moved rather than joined: it leaves the retry queue, takes
  // the new caller's priority and starts counting retries afresh. Finding and removing in one step
  // keeps it from standing in two queues.
  if (RequestPtr retry = m_NetLoadQueue_Retry.FindAndRemove(same)) {
    retry->Restore();
    retry->SetPriority(priority);
    retry->ResetRetryCount();
    retry->AddListeners(onFinish, onProgress);
    EnqueueNew(retry);
    return;
  }

  auto request = std::make_shared<LV_ConnectLoadPull>(*url, priority, loadType, timeoutInfo, canRetry);
  request->AddListeners(onFinish, onProgress);
  EnqueueNew(request);
}

void LV_ConnectLoader::EnqueueNew(const RequestPtr& request) {
  switch (request->priority()) {
    case LV_LoadSort::High: {
      // High goes before the first Normal request and behind everything ahead of that. In Top,
      // High, Normal, Normal it lands at index 2, so High requests keep their order among
      // themselves. With no Normal waiting it goes to the end.
      size_t index = 0;
      while (index < m_NetLoadQueue.Count() && m_NetLoadQueue[index]->priority() != LV_LoadSort::Normal) ++index;
      m_NetLoadQueue.Insert(index, request);
      break;
    }
    case LV_LoadSort::Top: m_NetLoadQueue.InsertToFirst(request); break;
    default:
      // Independent, Independent2 and Background have queues of their own; every other priority is normal.
      QueueFor(request->priority()).Enqueue(request);
      break;
  }
}

void LV_ConnectLoader::AbortNetLoadRequest(const LV_Url& url) {
  auto same = [&](const RequestPtr& r) { return SamePath(r, url); };
  auto it = std::find_if(m_CurrentNetLoadRequestList.begin(), m_CurrentNetLoadRequestList.end(), same);
  if (it != m_CurrentNetLoadRequestList.end()) {
    RequestPtr running = *it;
    running->Abort();
    // The web request is stopped only when the last user has left; with others remaining, the
    // download goes on. The entry stays in the running list until OnFinishRequest removes it.
    if (running->isAbort()) running->ForceAbortOnLoading();
  }
  for (LV_Queue<RequestPtr>* queue : {&m_NetLoadQueue, &m_NetLoadQueue_Independent, &m_NetLoadQueue_Independent2,
                                      &m_NetLoadQueue_Background, &m_NetLoadQueue_Retry}) {
    // The address carries no priority, so each queue is searched. A waiting request only loses a
    // user and keeps its place, which lets a later _DoLoad restore it.
    if (RequestPtr waiting = queue->Find(same)) waiting->Abort();
  }
}

void LV_ConnectLoader::Update() {
  for (auto& processor : m_Processors) {
    // The slots are empty until OnInit has run.
    if (processor) processor->Step();
  }
}

LV_ConnectLoader::RequestPtr LV_ConnectLoader::DequeueRequest(LV_ConnectLoaderHandle& processor) {
  LV_Queue<RequestPtr>* queue = QueueOf(processor);
  // Null for a processor that is not in m_Processors. A request may come out already marked
  // aborted, as nothing is filtered here.
  return queue ? queue->Dequeue() : nullptr;
}

void LV_ConnectLoader::OnStartRequest(LV_ConnectLoaderHandle&, const RequestPtr& request) {
  // From here on _DoLoad finds the request in the running list, having lost it from the queue.
  m_CurrentNetLoadRequestList.push_back(request);
}

void LV_ConnectLoader::OnFinishRequest(LV_ConnectLoaderHandle&, const RequestPtr& request, NetLoadResultType) {
  auto it = std::find(m_CurrentNetLoadRequestList.begin(), m_CurrentNetLoadRequestList.end(), request);
  // The request may be gone already, since StopProcessors empties the list.
  if (it != m_CurrentNetLoadRequestList.end()) m_CurrentNetLoadRequestList.erase(it);
}

bool LV_ConnectLoader::RetryRequest(LV_ConnectLoaderHandle&, const RequestPtr& request) {
  // Checked before anything is changed, so on false the request still holds its state and the
  // caller can finish it. The count starts at 0, so kMaxRetryCount retries follow the first
  // attempt unless a joining caller resets it.
  if (request->retryCount() >= kMaxRetryCount) return false;
  request->PrepareRetry();
  request->IncreaseRetryCount();
  // The next attempt goes through ChangeCDN first, so that it need not hit the host that just
  // failed.
  request->mutableUrl().ChangeCDN();
  // The processors of their own queues retry their requests; the others go to the retry processor.
  LV_Queue<RequestPtr>& own = QueueFor(request->priority());
  (&own == &m_NetLoadQueue ? m_NetLoadQueue_Retry : own).Enqueue(request);
  return true;
}
