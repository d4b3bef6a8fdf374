/*
 * Stores live objects in a table of fixed-size chunks that are allocated on demand and then
 * neither moved nor freed, which lets Lookup read through atomics while the mutex serialises
 * Acquire, Release and LiveCount. Acquire hands out a slot with its current generation, and
 * Release moves the generation on before the slot is reused.
 */
#include "engine/core/handle.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::handle_table {
namespace {

constexpr uint32_t kChunkBits = 12;
constexpr uint32_t kChunkSize = 1u << kChunkBits;
constexpr uint32_t kMaxChunks = 4096;  // 16 M live objects

struct Slot {
  std::atomic<Object*> object{nullptr};
  std::atomic<uint32_t> generation{1};
};

struct Table {
  std::array<std::atomic<Slot*>, kMaxChunks> chunks{};
  std::vector<std::unique_ptr<Slot[]>> owned;
  std::vector<uint32_t> free_slots;
  uint32_t next = 1;  // slot 0 stays empty so that a zero handle never matches
  int live = 0;
  std::mutex mutex;
};

Table& table() {
  static Table* t = new Table;  // never destroyed: handles may be read during static destruction
  return *t;
}

// The high bits pick the chunk and the low 12 bits the entry: slot 4097 is entry 1 of chunk 1.
// Null means the chunk is not allocated yet; the chunk number must be below kMaxChunks.
Slot* SlotAt(uint32_t slot) {
  Slot* chunk = table().chunks[slot >> kChunkBits].load(std::memory_order_acquire);
  return chunk ? &chunk[slot & (kChunkSize - 1)] : nullptr;
}

}  // namespace

uint32_t Acquire(Object* object, uint32_t* generation) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  uint32_t slot;
  if (!t.free_slots.empty()) {
    slot = t.free_slots.back();
    t.free_slots.pop_back();
  } else {
    slot = t.next++;
    uint32_t chunk = slot >> kChunkBits;
    if (chunk >= kMaxChunks) std::abort();
    if (!t.chunks[chunk].load(std::memory_order_relaxed)) {
      t.owned.push_back(std::make_unique<Slot[]>(kChunkSize));
      // This release store pairs with the acquire load in SlotAt, so a reader that sees the chunk
      // also sees its initialised slots.
      t.chunks[chunk].store(t.owned.back().get(), std::memory_order_release);
    }
  }
  Slot* s = SlotAt(slot);
  *generation = s->generation.load(std::memory_order_relaxed);
  s->object.store(object, std::memory_order_release);
  ++t.live;
  return slot;
}

void Release(uint32_t slot) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  Slot* s = SlotAt(slot);
  // Releasing an empty slot does nothing, so a slot cannot enter free_slots twice.
  if (!s || !s->object.load(std::memory_order_relaxed)) return;
  s->object.store(nullptr, std::memory_order_release);
  uint32_t g = s->generation.load(std::memory_order_relaxed) + 1;
  if (g == 0) g = 1;  // generation 0 means "null handle"
  s->generation.store(g, std::memory_order_release);
  t.free_slots.push_back(slot);
  --t.live;
}

Object* Lookup(uint32_t slot, uint32_t generation) {
  if (generation == 0 || (slot >> kChunkBits) >= kMaxChunks) return nullptr;
  Slot* s = SlotAt(slot);
  if (!s || s->generation.load(std::memory_order_acquire) != generation) return nullptr;
  return s->object.load(std::memory_order_acquire);
}

int LiveCount() {
  std::lock_guard lock(table().mutex);
  return table().live;
}

}  // namespace engine::handle_table
