#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"

namespace engine {

class Component;
class SceneObject;

// A registered field of a component type. Value fields copy and read/write JSON; ref fields point at an engine
// object (a SceneObject or a component) and are remapped when a tree is copied.
struct FieldInfo {
  enum class Kind { Value, Ref };
  std::string name;
  Kind kind = Kind::Value;
  // Value fields.
  std::function<void(Component& to, const Component& from)> copy;
  std::function<nlohmann::json(const Component&)> to_json;
  std::function<bool(Component&, const nlohmann::json&)> from_json;  // false: wrong kind of value
  // Ref fields.
  std::function<Object*(const Component&)> get_ref;
  std::function<bool(Component&, Object*)> set_ref;  // false: the object is not of the field's type
};

// A message handler: SendMessageByName(obj, method, text) calls it with the text.
using MessageHandler = std::function<void(Component&, std::string_view)>;

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  const TypeInfo* base = nullptr;
  std::function<Component*(SceneObject&)> factory;  // adds a new component of this type
  std::vector<FieldInfo> fields;                    // own fields, not the base's
  std::vector<std::pair<std::string, MessageHandler>> messages;

  // Walks the base chain.
  const MessageHandler* FindMessage(std::string_view method) const;
  std::vector<const FieldInfo*> AllFields() const;  // base fields first
  bool IsA(const TypeInfo& other) const;
};

// Component types by name. Filled by explicit registration functions called at start-up (and in test set-up),
// never by static initialisers. Lookups by C++ type match registered bases; an unregistered type answers its
// demangled short name in NameOf.
class TypeRegistry {
 public:
  template <class T>
  class Builder;

  // Registers T under `name`, derived from the registered type Base (or none). Registering a name again replaces
  // the entry, with a warning.
  template <class T, class Base = void>
  static Builder<T> Register(std::string name);

  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  // The registered name of the type, else its short C++ name.
  static std::string NameOf(std::type_index type);
  static std::string NameOf(const std::type_info& type) { return NameOf(std::type_index(type)); }
  // The registered entry of a component's exact dynamic type, or null.
  static const TypeInfo* Of(const Component& component);
  static void Clear();

  static TypeInfo& Insert(TypeInfo info);
};

template <class T>
class TypeRegistry::Builder {
 public:
  explicit Builder(TypeInfo& info) : info_(&info) {}

  // A value field: copied by assignment; JSON through nlohmann's to_json/from_json for M.
  template <class M>
  Builder& Field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    if constexpr (IsHandle<M>::value) {
      using Target = typename IsHandle<M>::Target;
      f.kind = FieldInfo::Kind::Ref;
      f.get_ref = [member](const Component& c) -> Object* { return (static_cast<const T&>(c).*member).Get(); };
      f.set_ref = [member](Component& c, Object* o) {
        if (o == nullptr) {
          static_cast<T&>(c).*member = M();
          return true;
        }
        auto* t = dynamic_cast<Target*>(o);
        if (!t) return false;
        static_cast<T&>(c).*member = M(t);
        return true;
      };
    } else {
      f.copy = [member](Component& to, const Component& from) {
        static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
      };
      f.to_json = [member](const Component& c) { return nlohmann::json(static_cast<const T&>(c).*member); };
      f.from_json = [member](Component& c, const nlohmann::json& j) {
        try {
          static_cast<T&>(c).*member = j.get<M>();
          return true;
        } catch (const nlohmann::json::exception&) {
          return false;
        }
      };
    }
    info_->fields.push_back(std::move(f));
    return *this;
  }

  // A field described by hand (assets, properties with setters).
  Builder& CustomField(FieldInfo field) {
    info_->fields.push_back(std::move(field));
    return *this;
  }

  // A message handler: void T::method(std::string_view) or void T::method().
  template <class R, class... A>
  Builder& Message(std::string name, R (T::*method)(A...)) {
    static_assert(sizeof...(A) <= 1, "a message handler takes the text or nothing");
    info_->messages.emplace_back(std::move(name), [method](Component& c, std::string_view text) {
      if constexpr (sizeof...(A) == 0) {
        (void)text;
        (static_cast<T&>(c).*method)();
      } else {
        (static_cast<T&>(c).*method)(std::decay_t<A>(text)...);
      }
    });
    return *this;
  }

  const TypeInfo& info() const { return *info_; }

 private:
  template <class M>
  struct IsHandle : std::false_type {};
  template <class U>
  struct IsHandle<Handle<U>> : std::true_type {
    using Target = U;
  };
  TypeInfo* info_;
};

}  // namespace engine

#include "engine/core/scene_object.h"

namespace engine {

template <class T, class Base>
TypeRegistry::Builder<T> TypeRegistry::Register(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "only components are registered");
  TypeInfo info;
  info.name = std::move(name);
  info.type = typeid(T);
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "Base must be a base of T");
    info.base = Find(std::type_index(typeid(Base)));
  }
  if constexpr (std::is_default_constructible_v<T> && !std::is_same_v<T, Transform>) {
    info.factory = [](SceneObject& o) -> Component* { return o.AddComponent<T>(); };
  }
  return Builder<T>(Insert(std::move(info)));
}

}  // namespace engine
