/*
 * Delivers a named text message to an object's components through handlers looked up at run time.
 * The component list is first copied into handles; each component still alive is then resolved
 * through TypeRegistry and its handler called inside its own try block.
 */
#include "engine/core/send_message.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine {

int SendMessageByName(SceneObject* object, std::string_view method, std::string_view text) {
  if (!RequireMainThread("SendMessageByName")) return 0;
  if (!object || object->IsPendingDestroy()) {
    LOG_WARNING("no receiver for message '" + std::string(method) + "': the object is gone");
    return 0;
  }
  // Handles: a handler may destroy later components (or the object) meanwhile.
  std::vector<Handle<Component>> targets;
  for (const auto& c : object->components()) targets.emplace_back(c.get());
  int ran = 0;
  for (auto& h : targets) {
    // Null once an earlier handler has caused this component to be destroyed.
    Component* c = h.Get();
    if (!c) continue;
    const TypeInfo* info = TypeRegistry::Of(*c);
    const MessageHandler* handler = info ? info->FindMessage(method) : nullptr;
    if (!handler) continue;
    // Counted before the call, so a handler that throws still counts as run and prevents the
    // no-receiver warning.
    ++ran;
    try {
      (*handler)(*c, text);
    } catch (const std::exception& e) {
      LOG_EXCEPTION("Exception in message '" + std::string(method) + "' of " + info->name + " on '" + object->name() +
                    "': " + e.what());
    }
  }
  if (ran == 0) LOG_WARNING("no receiver for message '" + std::string(method) + "' on '" + object->name() + "'");
  return ran;
}

}  // namespace engine
