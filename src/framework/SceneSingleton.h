#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/find.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"

// Base of the managers that are components: `class X : public SceneSingleton<X>`.
//   Instance()               null once any X was destroyed (for the rest of the run); else the registered X,
//                            else the first active X in the loaded scenes (registered, then Init), else a new
//                            object "[X]" with a new X (its Awake registers it and runs Init). Main thread.
//   InstanceNotAutoCreate()  the registered X or null; never searches or creates
//   Init()                   once: sets the flag, marks the object to survive scene changes when
//                            ShouldAutoMarkDontDestroyOnLoad() (true here), then OnInit
//   Awake()                  registers this X and runs Init when none is registered; a second X is left alone
//   OnDestroy()              marks the type destroyed, clears the flag and the registration, whichever X it is
// Derived classes that override Awake or OnDestroy call the base's first. "Destroyed is final" is kept on
// purpose: managers that died with their scene must not come back half set up by a late caller.
template <class T>
class SceneSingleton : public engine::Behaviour {
 public:
  static T* Instance() {
    RegisterReset();
    if (_isDestroyed) return nullptr;
    if (!_instance) {
      if (!engine::RequireMainThread("SceneSingleton::Instance")) return nullptr;
      if (T* found = engine::FindFirstOfType<T>()) {
        _instance = found;
        found->Init();
      } else {
        std::string name = "[" + engine::ShortTypeName(typeid(T)) + "]";
        T* added = engine::SceneObject::Create(name)->template AddComponent<T>();
        if (!_instance && !_isDestroyed) _instance = added;
        if (_instance == added) added->Init();
      }
    }
    return _instance;
  }

  static T* InstanceNotAutoCreate() { return _instance; }

  void Init() {
    if (_IsSingletonInit) return;
    _IsSingletonInit = true;
    if (ShouldAutoMarkDontDestroyOnLoad()) engine::SceneManager::KeepAcrossScenes(sceneObject());
    OnInit();
  }

  virtual bool ShouldAutoMarkDontDestroyOnLoad() const { return true; }
  bool IsSingletonInit() const { return _IsSingletonInit; }
  static bool IsDestroyed() { return _isDestroyed; }

 protected:
  virtual void OnInit() = 0;

  void Awake() override {
    RegisterReset();
    if (_instance) return;
    _instance = static_cast<T*>(this);
    Init();
  }

  void OnDestroy() override {
    _isDestroyed = true;
    _IsSingletonInit = false;
    _instance = nullptr;
  }

  bool _IsSingletonInit = false;

 private:
  // The registration is cleared by OnDestroy before the memory goes, so a raw pointer is safe here.
  static inline T* _instance = nullptr;
  static inline bool _isDestroyed = false;
  static inline bool _resetRegistered = false;

  static void RegisterReset() {
    if (_resetRegistered) return;
    _resetRegistered = true;
    engine::World::AddStaticReset([] {
      _instance = nullptr;
      _isDestroyed = false;
    });
  }
};
