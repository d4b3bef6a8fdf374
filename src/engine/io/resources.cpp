/*
 * Loads files as typed shared objects through a table of decoders keyed by C++ type, and remembers
 * live results in a cache of weak pointers. A synchronous load goes from the cache to a file
 * lookup, a read and the type's decoder, then back into the cache. An asynchronous one does the
 * lookup and read on a single background thread and posts the decode to the main thread queue.
 * Table and cache share one mutex, which is released before a file is read or decoded. Types have
 * to be registered before they are loaded.
 */
#include "engine/render/mesh_json.h"
#include "engine/io/resources.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

#include "engine/core/main_thread_queue.h"
#include "engine/core/worker_thread.h"

#include "engine/audio/audio_clip.h"
#include "engine/canvas/sprite.h"
#include "engine/core/log.h"
#include "engine/io/codec/json.h"
#include "engine/io/files.h"
#include "engine/io/roots.h"
#include "engine/io/template.h"
#include "engine/io/text_asset.h"
#include "engine/render/texture2d.h"

namespace engine {
namespace {

struct Registration {
  ResourceKind kind;
  std::function<std::shared_ptr<void>(std::span<const std::uint8_t>, const std::string&, const std::string&)> decode;
};

struct State {
  std::mutex mutex;
  std::map<std::type_index, Registration> types;
  // Keyed by path and type, so one path can hold both a texture and the atlas beside it. The
  // pointers are weak: the cache never keeps an asset alive.
  std::map<std::pair<std::string, std::type_index>, std::weak_ptr<void>> cache;
};

State& S() {
  static State state;
  return state;
}

// Gives a copy, so the caller can run the decoder after the lock is released, even if the type is
// registered again meanwhile.
std::optional<Registration> Find(std::type_index type) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  const auto it = s.types.find(type);
  if (it == s.types.end()) return std::nullopt;
  return it->second;
}

std::string LastSegment(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<void> LoadFile(const Registration& reg, const std::string& file, const std::string& path) {
  const auto bytes = files::ReadAllBytes(file);
  if (!bytes) return nullptr;
  // Each decoder logs its own failure, with its reason.
  return reg.decode(*bytes, LastSegment(path), path);
}

}  // namespace

void Resources::RegisterErased(std::type_index type, ResourceKind kind, ErasedDecoder decode) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.types[type] = Registration{kind, std::move(decode)};
}

std::optional<std::string> Resources::FileOfErased(std::type_index type, std::string_view path) {
  const auto reg = Find(type);
  if (!reg) return std::nullopt;
  return FindResourceFile(path, reg->kind);
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
  const auto reg = Find(type);
  if (!reg) {
    LOG_ERROR("resource type not registered, cannot load: " + std::string(path));
    return nullptr;
  }
  const std::string key(path);
  State& s = S();
  {
    // The lock ends with this block because a decoder may load other assets: the atlas decoder
    // calls Load for its texture, which would deadlock on this non-recursive mutex.
    std::lock_guard lock(s.mutex);
    const auto it = s.cache.find({key, type});
    if (it != s.cache.end()) {
      // Taking ownership in one step means the asset cannot die between the test and the return.
      // An expired entry is removed and the file read again.
      if (auto live = it->second.lock()) return live;
      s.cache.erase(it);
    }
  }
  const auto file = FindResourceFile(path, reg->kind);
  if (!file) return nullptr;
  auto asset = LoadFile(*reg, *file, key);
  if (asset) {
    std::lock_guard lock(s.mutex);
    s.cache[{key, type}] = asset;
  }
  return asset;
}

std::vector<std::shared_ptr<void>> Resources::LoadAllErased(std::type_index type, std::string_view folder) {
  std::vector<std::shared_ptr<void>> out;
  const auto reg = Find(type);
  if (!reg) return out;
  const std::string root = Roots::PackageResources();
  const std::string base = folder.empty() ? root : root + "/" + std::string(folder);
  if (!folder.empty() && !IsValidResourcePath(folder)) return out;
  std::vector<std::string> paths;
  for (const std::string& rel : files::ListRecursive(base)) {
    const std::string ext = files::Extension(rel);
    for (const std::string_view e : ResourceExtensions(reg->kind)) {
      if (ext == e) {
        const std::string stem = files::WithoutExtension(rel);
        // The listing is relative to the folder, so the folder goes back in front:
        // "icons/coin.png" under "ui" becomes "ui/icons/coin", the same key a direct load uses.
        paths.push_back(folder.empty() ? stem : std::string(folder) + "/" + stem);
        break;
      }
    }
  }
  // Files that differ only in extension give the same path; sorting puts them side by side, which
  // unique needs, and each path is then loaded once.
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  for (const std::string& p : paths) {
    if (auto asset = LoadErased(type, p)) out.push_back(std::move(asset));
  }
  return out;
}

namespace {

// One background reader for asynchronous loads: it reads files; decoding builds engine objects, which happens on
// the main thread at the publish.
struct AsyncReader {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::deque<std::function<void()>> jobs;
  std::unique_ptr<WorkerThread> worker;

  void Push(std::function<void()> job) {
    std::lock_guard lock(mutex);
    jobs.push_back(std::move(job));
    // The thread starts with the first job, and again with the first one after Stop. Testing under
    // the lock keeps two callers from both creating it.
    if (!worker) {
      worker = std::make_unique<WorkerThread>("resources", [this](std::stop_token stop) { Run(stop); });
    }
    wake.notify_one();
  }

  void Run(std::stop_token stop) {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, stop, [this] { return !jobs.empty(); });
        // The wait ends on a job or on a stop; stop is tested first, so queued jobs are not begun
        // once it is requested.
        if (stop.stop_requested()) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job();
    }
  }

  // Takes the thread out under the lock but joins it outside, since Run needs the mutex to wake
  // and see the stop. A job already running is finished first.
  void Stop() {
    std::unique_ptr<WorkerThread> w;
    {
      std::lock_guard lock(mutex);
      w = std::move(worker);
      jobs.clear();
    }
    if (w) {
      w->RequestStop();
      w->Join();
    }
  }
};

AsyncReader& Reader() {
  static AsyncReader reader;
  return reader;
}

}  // namespace

// The slot is shared with the caller's request. The result is written before op completes, so a
// finished op means the slot has its final value.
void Resources::LoadAsyncErased(std::type_index type, std::string_view path, AsyncOp op,
                                std::shared_ptr<std::shared_ptr<void>> slot) {
  const std::string key(path);
  const auto reg = Find(type);
  {
    State& s = S();
    std::lock_guard lock(s.mutex);
    const auto it = s.cache.find({key, type});
    if (it != s.cache.end()) {
      if (auto live = it->second.lock()) {
        *slot = live;
        MainThreadQueue::Post([op]() mutable { op.Complete(); });
        return;
      }
    }
  }
  if (!reg) {
    LOG_ERROR("resource type not registered, cannot load: " + key);
    MainThreadQueue::Post([op]() mutable { op.Complete(); });
    return;
  }
  Reader().Push([reg = *reg, key, type, op, slot]() mutable {
    const auto file = FindResourceFile(key, reg.kind);
    std::optional<std::vector<std::uint8_t>> bytes;
    if (file) bytes = files::ReadAllBytes(*file);
    MainThreadQueue::Post([reg, key, type, op, slot, bytes = std::move(bytes)]() mutable {
      // No file, a failed read and a failed decode leave the slot null, and op still completes; a
      // waiter must test the asset as well as the op.
      if (bytes) {
        *slot = reg.decode(*bytes, LastSegment(key), key);
        if (*slot) {
          State& s = S();
          std::lock_guard lock(s.mutex);
          s.cache[{key, type}] = *slot;
        }
      }
      op.Complete();
    });
  });
}

void Resources::StopWorker() { Reader().Stop(); }

// The cache has no index by address, so all entries are visited, and those whose assets have died
// are dropped on the way.
void Resources::UnloadErased(const void* asset) {
  if (!asset) return;
  State& s = S();
  std::lock_guard lock(s.mutex);
  for (auto it = s.cache.begin(); it != s.cache.end();) {
    const auto live = it->second.lock();
    it = (!live || live.get() == asset) ? s.cache.erase(it) : std::next(it);
  }
}

void Resources::ClearCache() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.cache.clear();
}

// The cache goes too, because LoadAsyncErased looks there before it checks the registration and
// would still serve assets of a type no longer in the table.
void Resources::ClearRegistrations() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.types.clear();
  s.cache.clear();
}

void RegisterResourceTypes() {
  Resources::RegisterType<TextAsset>(
      ResourceKind::Text, [](std::span<const std::uint8_t> bytes, const std::string& name, const std::string&) {
        // The bytes are copied because the span points at a buffer that goes away after the
        // decode.
        return std::make_shared<TextAsset>(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
      });
  Resources::RegisterType<Template>(
      ResourceKind::Template, [](std::span<const std::uint8_t> bytes, const std::string&, const std::string& path) {
        auto parsed = Template::Parse({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, path);
        if (!parsed) {
          LOG_ERROR(parsed.error());
          return std::shared_ptr<Template>();
        }
        // Parse gives a pointer to const while the registry works with the plain type; holders
        // must still treat the shared template as read-only.
        return std::const_pointer_cast<Template>(*parsed);
      });
  auto texture = [](std::span<const std::uint8_t> bytes, const std::string& name, const std::string&) {
    auto t = Texture2D::Create(2, 2, TextureFormat::RGBA32, false, name);
    if (!t->LoadImage(bytes)) return std::shared_ptr<Texture2D>();
    return t;
  };
  Resources::RegisterType<Texture2D>(ResourceKind::Texture, texture);
  // An atlas is "<path>.atlas" ({"sprites":[{name, x, y, w, h, pivot?, border?}]}, pixel rects from the
  // texture's bottom-left) beside the texture "<path>.png".
  Resources::RegisterType<SpriteAtlas>(
      ResourceKind::Atlas, [](std::span<const std::uint8_t> bytes, const std::string& name, const std::string& path) {
        auto json = TryParseJsonText({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        auto texture = Resources::Load<Texture2D>(path);
        // If both are bad the texture is the one reported; a texture file that fails to decode
        // also counts as missing.
        if (!json || !json->is_object() || !json->contains("sprites") || !(*json)["sprites"].is_array() || !texture) {
          LOG_ERROR("sprite atlas '" + path + "': " + (texture ? "bad .atlas file" : "no texture beside it"));
          return std::shared_ptr<SpriteAtlas>();
        }
        auto atlas = std::make_shared<SpriteAtlas>(name);
        for (const Json& s : (*json)["sprites"]) {
          if (!s.is_object() || !s.value("name", Json()).is_string()) continue;
          // A missing or non-number key reads as 0, so {"name":"a","w":16,"h":16} gives a 16 by 16
          // rect at the origin.
          auto num = [&](const char* k) { return s.contains(k) && s[k].is_number() ? s[k].get<float>() : 0.0f; };
          Vector2 pivot{0.5f, 0.5f};
          if (s.contains("pivot") && s["pivot"].is_array() && s["pivot"].size() == 2) {
            pivot = {s["pivot"][0].get<float>(), s["pivot"][1].get<float>()};
          }
          Vector4 border;
          if (s.contains("border") && s["border"].is_array() && s["border"].size() == 4) {
            border = {s["border"][0].get<float>(), s["border"][1].get<float>(), s["border"][2].get<float>(),
                      s["border"][3].get<float>()};
          }
          atlas->add(Sprite::Create(texture, Rect{num("x"), num("y"), num("w"), num("h")}, pivot, 100.f, border,
                                    s["name"].get<std::string>()));
        }
        return atlas;
      });
  // A mesh is "<path>.json" (engine/render/mesh_json.h).
  Resources::RegisterType<Mesh>(
      ResourceKind::Text, [](std::span<const std::uint8_t> bytes, const std::string& name, const std::string& path) {
        // Meshes use the Text kind as TextAsset does, so one path can load as either; the type in
        // the cache key keeps them apart.
        std::string error;
        MeshPtr mesh = ParseMeshJson({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, name, &error);
        if (!mesh) LOG_ERROR("mesh '" + path + "': " + error);
        return mesh;
      });
  Resources::RegisterType<AudioClip>(
      ResourceKind::Audio, [](std::span<const std::uint8_t> bytes, const std::string& name, const std::string&) {
        return AudioClip::Decode(bytes, name);
      });
}

}  // namespace engine
