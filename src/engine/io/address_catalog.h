#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/async_op.h"

namespace engine {

class SceneObject;
class Transform;

// The addressable-asset catalogue stand-in: an address names a template (or a code builder). Operations finish at
// a publish, `latency_frames` later (1 by default); an address can be set to fail (test knob).
class AddressCatalog {
 public:
  enum class Status { None, Succeeded, Failed };

  // The state of one instantiation, shared by copies.
  class Handle {
   public:
    Status status() const;
    SceneObject* result() const;  // null until it succeeded, and once released or destroyed
    bool isDone() const;
    bool isValid() const;  // false for a default handle and after Release
    const std::string& error() const;
    // Called once when done; never inside this call (a done handle calls at the next publish).
    void OnCompleted(std::function<void(const Handle&)> callback) const;

    struct State;
    std::shared_ptr<State> state;
  };

  using Builder = std::function<SceneObject*(Transform* parent)>;
  static void Register(const std::string& address, const std::string& templatePath, int latency_frames = 1,
                       bool fail = false);
  static void RegisterBuilder(const std::string& address, Builder builder, int latency_frames = 1);

  // Registers the entries of a packaged catalogue, {"format":1,"entries":[{"address":A,"template":P}...]}; an
  // entry without both texts is skipped with a warning. Answers how many were registered, or none (with the reason
  // in *error) when the text is not such a catalogue.
  [[nodiscard]] static std::optional<int> RegisterCatalogText(std::string_view text, std::string* error);
  static bool IsRegistered(std::string_view address);
  // The catalogue the package ships as a text resource (the content build writes it); answers how many entries it
  // registered, 0 (one line) when the package has none or it does not read.
  static int RegisterPackaged(std::string_view resourcePath);

  static AsyncOp InitializeAsync();
  // Unknown addresses fail with "unknown address '<a>'". The object is made under parent (local placement).
  static Handle InstantiateAsync(const std::string& address, Transform* parent = nullptr);
  // Destroys the instance and invalidates the handle.
  static void Release(Handle& handle);
  static void Reset();
};

// Asset bundles: no bundle ships in this version, so opening one finishes at the next publish with none.
struct AssetBundleRequest {
  AsyncOp op;
  std::shared_ptr<void> bundle;  // always none
};
class AssetBundle {
 public:
  static AssetBundleRequest OpenFileAsync(const std::string& path);
  static AssetBundleRequest OpenMemoryAsync(std::shared_ptr<const void> bytes);
};

}  // namespace engine
