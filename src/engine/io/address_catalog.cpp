/*
 * Maps addresses to templates or builder functions and instantiates them asynchronously.
 * InstantiateAsync() only records a pending request and returns a handle; Tick(), run at the
 * publish phase, counts the requests down, makes the objects and runs the callbacks. Copies of a
 * handle, including the one in the pending list, share one State, which is how the result reaches
 * the caller. Registrations, requests and the phase handler live in one static CatalogState that
 * Reset() empties.
 */
#include "engine/io/address_catalog.h"

#include <map>
#include <vector>

#include "engine/core/destroy.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/io/codec/json.h"
#include "engine/io/resources.h"
#include "engine/io/text_asset.h"
#include "engine/io/templates.h"

namespace engine {

// `done` and `valid` are independent: a finished handle stays done after Release(), while one
// released early is invalid and never becomes done.
struct AddressCatalog::Handle::State {
  Status status = Status::None;
  engine::Handle<SceneObject> result;
  bool done = false;
  bool valid = true;
  std::string error;
  std::vector<std::function<void(const AddressCatalog::Handle&)>> callbacks;
};

namespace {

struct Entry {
  std::string template_path;
  AddressCatalog::Builder builder;
  int latency = 1;
  bool fail = false;
};

struct Pending {
  AddressCatalog::Handle handle;
  std::string address;
  engine::Handle<Transform> parent;
  // Kept beside the handle to tell a request made without a parent from one whose parent has since
  // been destroyed; both give a null pointer.
  bool has_parent = false;
  int frames_left = 1;
};

struct CatalogState {
  // std::less<> allows lookup by string_view without building a string.
  std::map<std::string, Entry, std::less<>> entries;
  std::vector<Pending> pending;
  int phase_id = -1;
};

CatalogState& C() {
  static CatalogState state;
  return state;
}

void Finish(AddressCatalog::Handle handle) {
  handle.state->done = true;
  // The callbacks are moved out and `done` is set before they run. One that calls OnCompleted()
  // again is therefore posted to the queue and does not grow the list being walked.
  const auto callbacks = std::move(handle.state->callbacks);
  handle.state->callbacks.clear();
  for (const auto& cb : callbacks) cb(handle);
}

void Tick() {
  CatalogState& c = C();
  // Due requests leave the pending list before any is carried out. Builders and callbacks may call
  // InstantiateAsync(), which would otherwise invalidate the iterators of the loop; what they add
  // waits for a later tick.
  std::vector<Pending> due;
  for (auto it = c.pending.begin(); it != c.pending.end();) {
    // A latency of 3 goes 3, 2, 1, 0 and completes on the third tick.
    if (--it->frames_left <= 0) {
      due.push_back(std::move(*it));
      it = c.pending.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) {
    auto& s = *p.handle.state;
    // No object is made and no callback runs for it.
    if (!s.valid) continue;  // released before it finished
    // The address is looked up now, not at the request, so an entry registered or replaced in
    // between is the one used.
    const auto e = c.entries.find(p.address);
    Transform* parent = p.parent.Get();
    SceneObject* made = nullptr;
    if (e == c.entries.end()) {
      // The first failing check sets the error, and an unknown address is reported ahead of a lost
      // parent.
      s.error = "unknown address '" + p.address + "'";
    } else if (p.has_parent && !parent) {
      s.error = "the parent of '" + p.address + "' is gone";
    } else if (e->second.fail) {
      s.error = "failed to load '" + p.address + "'";
    } else {
      made = e->second.builder ? e->second.builder(parent) : Templates::Instantiate(e->second.template_path, parent);
      if (!made) s.error = "failed to instantiate '" + p.address + "'";
    }
    s.status = made ? AddressCatalog::Status::Succeeded : AddressCatalog::Status::Failed;
    s.result = made;
    if (!made) LOG_ERROR("addressable: " + s.error);
    // Status, result and error are set by now, so callbacks can read them from the handle.
    Finish(p.handle);
  }
}

void EnsureTicking() {
  CatalogState& c = C();
  // Registers once: a phase_id of -1 means no handler, and Reset() restores it so that a later
  // request registers again.
  if (c.phase_id < 0) c.phase_id = Engine::AddPhaseHandler(FramePhase::Publish, Tick);
}

}  // namespace

AddressCatalog::Status AddressCatalog::Handle::status() const { return state ? state->status : Status::None; }
SceneObject* AddressCatalog::Handle::result() const { return state && state->valid ? state->result.Get() : nullptr; }
bool AddressCatalog::Handle::isDone() const { return state && state->done; }
bool AddressCatalog::Handle::isValid() const { return state && state->valid; }
const std::string& AddressCatalog::Handle::error() const {
  // A handle without state still needs a string that outlives the call, since a reference is
  // returned.
  static const std::string none;
  return state ? state->error : none;
}

void AddressCatalog::Handle::OnCompleted(std::function<void(const Handle&)> callback) const {
  if (!state || !callback) return;
  if (!state->done) {
    state->callbacks.push_back(std::move(callback));
    return;
  }
  // The lambda holds a copy of the handle, so the state lives until the posted call runs even if
  // the caller drops its own.
  Handle self = *this;
  MainThreadQueue::Post([self, callback] { callback(self); });
}

void AddressCatalog::Register(const std::string& address, const std::string& templatePath, int latency_frames,
                              bool fail) {
  // Registering an address again replaces its earlier entry, builder or template.
  C().entries[address] = Entry{templatePath, nullptr, latency_frames, fail};
}

void AddressCatalog::RegisterBuilder(const std::string& address, Builder builder, int latency_frames) {
  C().entries[address] = Entry{"", std::move(builder), latency_frames, false};
}

std::optional<int> AddressCatalog::RegisterCatalogText(std::string_view text, std::string* error) {
  std::string why;
  std::optional<Json> doc = TryParseJsonText(std::string(text), &why);
  // The order of the tests matters: each one relies on those before it, so "entries" is read only
  // from an object that contains it.
  if (!doc || !doc->is_object() || doc->value("format", 0) != 1 || !doc->contains("entries") ||
      !(*doc)["entries"].is_array()) {
    // A parse failure passes on the parser's reason; text that parses but has the wrong shape gets
    // the fixed message.
    if (error) *error = doc ? "not an address catalogue (format 1 with entries)" : why;
    return std::nullopt;
  }
  int count = 0;
  for (const Json& e : (*doc)["entries"]) {
    const bool ok = e.is_object() && e.contains("address") && e["address"].is_string() && e.contains("template") &&
                    e["template"].is_string();
    if (!ok) {
      LOG_WARNING("address catalogue: an entry without address and template skipped: " + e.dump());
      continue;
    }
    Register(e["address"].get<std::string>(), e["template"].get<std::string>());
    // Counts accepted entries, not distinct addresses: the same address listed twice counts 2 and
    // the later template stays.
    ++count;
  }
  return count;
}

bool AddressCatalog::IsRegistered(std::string_view address) { return C().entries.find(address) != C().entries.end(); }

int AddressCatalog::RegisterPackaged(std::string_view resourcePath) {
  std::shared_ptr<TextAsset> text = Resources::Load<TextAsset>(resourcePath);
  if (!text) {
    // A missing catalogue is an ordinary log line, while one that is present but unreadable is a
    // warning; both answer 0.
    WriteLog(LogType::Log, "address catalogue: the package has no " + std::string(resourcePath));
    return 0;
  }
  std::string error;
  std::optional<int> count = RegisterCatalogText(text->text(), &error);
  if (!count) {
    LOG_WARNING("address catalogue " + std::string(resourcePath) + " does not read: " + error);
    return 0;
  }
  return *count;
}

AsyncOp AddressCatalog::InitializeAsync() {
  AsyncOp op;
  // Completion goes through the queue so that it does not happen inside this call.
  MainThreadQueue::Post([op]() mutable { op.Complete(); });
  return op;
}

AddressCatalog::Handle AddressCatalog::InstantiateAsync(const std::string& address, Transform* parent) {
  EnsureTicking();
  Handle h;
  h.state = std::make_shared<Handle::State>();
  const auto e = C().entries.find(address);
  // An unknown address still waits one tick, so its failure arrives through the handle like any
  // other outcome. Registered latencies below 1 are raised to 1.
  const int latency = e == C().entries.end() ? 1 : std::max(1, e->second.latency);
  // The list keeps its own copy of the handle, so dropping the returned one does not cancel the
  // request; Release() does.
  C().pending.push_back(Pending{h, address, engine::Handle<Transform>(parent), parent != nullptr, latency});
  return h;
}

void AddressCatalog::Release(Handle& handle) {
  // A second release, also through another copy of the handle, does nothing.
  if (!handle.state || !handle.state->valid) return;
  if (SceneObject* obj = handle.state->result.Get()) Destroy(obj);
  handle.state->valid = false;
  handle.state->result.Reset();
}

void AddressCatalog::Reset() {
  CatalogState& c = C();
  c.entries.clear();
  // Requests still waiting are forgotten: their handles never become done and their callbacks do
  // not run.
  c.pending.clear();
  if (c.phase_id >= 0) Engine::RemovePhaseHandler(c.phase_id);
  c.phase_id = -1;
}

AssetBundleRequest AssetBundle::OpenFileAsync(const std::string& path) {
  AssetBundleRequest r;
  LOG_WARNING("asset bundles are not supported in this version: " + path);
  // The request still completes, so code waiting on it goes on and finds `bundle` null.
  MainThreadQueue::Post([op = r.op]() mutable { op.Complete(); });
  return r;
}

AssetBundleRequest AssetBundle::OpenMemoryAsync(std::shared_ptr<const void>) {
  AssetBundleRequest r;
  LOG_WARNING("asset bundles are not supported in this version");
  MainThreadQueue::Post([op = r.op]() mutable { op.Complete(); });
  return r;
}

}  // namespace engine
