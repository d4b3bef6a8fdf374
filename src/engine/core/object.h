#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Base of scene objects, components and assets.
// - `name`: UTF-8, free to change.
// - `InstanceId()`: never reused within a run (a world reset starts the count again).
// - `IsAlive()`: false from the moment the object is destroyed (Destroy), even though its memory is kept until
//   the end-of-frame destroy pass; weak handles (Handle<T>) answer null from that moment too.
// Engine objects live on the main thread; only handle lookups are safe from any thread.
class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int32_t InstanceId() const { return instance_id_; }
  bool IsAlive() const { return alive_; }

  // Handle slot and generation; see Handle<T>.
  uint32_t HandleSlot() const { return slot_; }
  uint32_t HandleGeneration() const { return generation_; }

 protected:
  explicit Object(std::string name = {});

  // For assets: called once by Destroy(asset) so that the asset can drop its memory. Scene objects and
  // components are released by the world instead.
  virtual void OnObjectDestroyed() {}

 private:
  friend class World;
  friend void ReleaseObjectHandle(Object& object);

  std::string name_;
  int32_t instance_id_;
  uint32_t slot_;
  uint32_t generation_;
  bool alive_ = true;
};

// Makes every handle to the object answer null and marks it not alive (idempotent). The world calls it when an
// object is destroyed; assets call it through Destroy.
void ReleaseObjectHandle(Object& object);

}  // namespace engine
