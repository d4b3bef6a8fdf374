#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/type_name.h"
#include "ui/LV_AWindow.h"

// One window class the window manager can create: its name (the class name, by which other families open it), its
// id (derived from the name alone, so one class is one id), its template path and how its component is found or
// added on an instance.
struct UIWindowClass {
  std::string name;
  int id = 0;
  std::type_index type = typeid(void);
  std::string templatePath;  // empty: the class has none (it can only come from the scene)
  std::function<LV_AWindow*(engine::SceneObject&)> getOrBind;
};

// The window classes by name and by C++ type. Families register theirs from their Register<Family>Windows();
// ShowWindow<T> registers an unregistered T under its short type name. The template path is the class's listed
// one (UIResPathAttribute) unless the registration gives its own. Main thread (start-up and tests).
class UIWindowClassRegistry {
 public:
  template <class T>
  static const UIWindowClass& Register(const std::string& name, std::string templatePath = {}) {
    static_assert(std::is_base_of_v<LV_AWindow, T>, "a window class derives from LV_AWindow");
    if (!engine::TypeRegistry::Find(name)) engine::TypeRegistry::Register<T>(name);
    UIWindowClass c;
    c.name = name;
    c.type = typeid(T);
    c.templatePath = std::move(templatePath);
    // A template whose root carries another class's window gives none: two windows on one object would both be
    // driven.
    c.getOrBind = [](engine::SceneObject& o) -> LV_AWindow* {
      if (T* found = o.GetComponent<T>()) return found;
      if (o.GetComponent<LV_AWindow>()) return nullptr;
      return o.AddComponent<T>();
    };
    return Insert(std::move(c));
  }
  template <class T>
  static const UIWindowClass& Of() {
    if (const UIWindowClass* c = Find(std::type_index(typeid(T)))) return *c;
    return Register<T>(engine::ShortTypeName(typeid(T)));
  }

  static const UIWindowClass* Find(std::string_view name);
  static const UIWindowClass* Find(std::type_index type);
  // The class of a window component (by its dynamic type); null when it was never registered.
  static const UIWindowClass* Of(const LV_AWindow& window);
  static std::vector<std::string> Names();
  static int GenerateWindowId(std::string_view className);
  // Forgets every class (tests).
  static void Clear();

 private:
  static const UIWindowClass& Insert(UIWindowClass c);
};
