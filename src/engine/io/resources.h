#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/async_op.h"
#include "engine/io/resource_paths.h"

namespace engine {

// Typed loads of packaged resources by path (see resource_paths.h for how a path names a file). An asset type is
// registered once with its kind and a decoder (RegisterResourceTypes does the engine's own; no static
// initialisers). Load gives the shared asset: the same object while anyone holds it; none without a log line
// when no file exists; a file that does not decode logs and gives none.
class Resources {
 public:
  template <class T>
  using Decoder = std::function<std::shared_ptr<T>(std::span<const std::uint8_t> bytes, const std::string& name,
                                                   const std::string& path)>;

  template <class T>
  static void RegisterType(ResourceKind kind, Decoder<T> decode) {
    RegisterErased(
        typeid(T), kind,
        [decode = std::move(decode)](std::span<const std::uint8_t> b, const std::string& n,
                                     const std::string& p) -> std::shared_ptr<void> { return decode(b, n, p); });
  }

  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
  }

  // Every asset of type T under a folder (recursively), sorted by relative path.
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& asset : LoadAllErased(typeid(T), folder)) out.push_back(std::static_pointer_cast<T>(asset));
    return out;
  }

  // The file a path names for T's kind, or none.
  template <class T>
  static std::optional<std::string> FileOf(std::string_view path) {
    return FileOfErased(typeid(T), path);
  }

  // A load that reads the file on the resource worker and decodes it on the main thread at a publish; it is never
  // done in the call (progress stays below 0.9 until done, then 1). A cached asset comes at the next publish.
  template <class T>
  class Request {
   public:
    const AsyncOp& op() const { return op_; }
    bool isDone() const { return op_.IsDone(); }
    float progress() const { return op_.Progress(); }
    std::shared_ptr<T> asset() const { return std::static_pointer_cast<T>(*slot_); }

   private:
    friend class Resources;
    AsyncOp op_;
    std::shared_ptr<std::shared_ptr<void>> slot_ = std::make_shared<std::shared_ptr<void>>();
  };
  template <class T>
  static Request<T> LoadAsync(std::string_view path) {
    Request<T> r;
    LoadAsyncErased(typeid(T), path, r.op_, r.slot_);
    return r;
  }

  // Stops and joins the resource worker (world reset; pending loads finish with none).
  static void StopWorker();

  // Drops the cache entries of an asset: the next Load makes a new one (holders keep theirs).
  template <class T>
  static void Unload(const std::shared_ptr<T>& asset) {
    UnloadErased(asset.get());
  }

  // Forgets the cache (a world reset); assets still held elsewhere stay valid.
  static void ClearCache();
  static void ClearRegistrations();

 private:
  using ErasedDecoder =
      std::function<std::shared_ptr<void>(std::span<const std::uint8_t>, const std::string&, const std::string&)>;
  static void RegisterErased(std::type_index type, ResourceKind kind, ErasedDecoder decode);
  static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
  static std::vector<std::shared_ptr<void>> LoadAllErased(std::type_index type, std::string_view folder);
  static std::optional<std::string> FileOfErased(std::type_index type, std::string_view path);
  static void UnloadErased(const void* asset);
  static void LoadAsyncErased(std::type_index type, std::string_view path, AsyncOp op,
                              std::shared_ptr<std::shared_ptr<void>> slot);
};

// Registers the engine's asset types: TextAsset, Template, Texture2D, SpriteAtlas, AudioClip.
void RegisterResourceTypes();

}  // namespace engine
