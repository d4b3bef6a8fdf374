/*
 * Starts full logging and the log buffer in one step, then builds the scene object that carries
 * the on-screen tools in another.
 */
#include "devtools/DevToolsStart.h"

#include "devtools/log/LorviDebug.h"
#include "devtools/overlay/LVQualityCheck.h"
#include "devtools/tools/LVFPS.h"
#include "devtools/tools/UITestOpen.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"

void BeginDevToolsLog() {
  engine::SetLogKeepAll(true);
  LorviDebug::Init();
}

engine::SceneObject* PlaceDevToolsObject() {
  engine::SceneObject* object = engine::SceneObject::Create("DevTools");
  // The object is kept across scenes before its components are added, so the tools go with it
  // through scene changes.
  engine::SceneManager::KeepAcrossScenes(object);
  object->AddComponent<LVQualityCheck>();
  object->AddComponent<LVFPS>();
  auto* key = object->AddComponent<UITestOpen>();
  key->windowClass = "Test";
  key->openKeyCode = engine::Key::A;
  key->closeKeyCode = engine::Key::D;
  return object;
}
