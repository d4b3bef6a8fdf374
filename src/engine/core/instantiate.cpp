/*
 * Clones a scene object with its subtree in two passes. CopyTree first builds the objects and
 * components, parent before child, and records in a CopyMap which copy stands for which original.
 * CopyFields then fills the registered fields, turning references through that map. Instantiate
 * runs both inside one BuildScope and attaches the copy to its parent last.
 */
#include "engine/core/instantiate.h"

#include <unordered_map>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct CopyMap {
  std::unordered_map<const Object*, Object*> map;
  std::vector<std::pair<const Component*, Component*>> components;
};

// Copies `src` under `parent` without hooks (inside a build scope).
SceneObject* CopyTree(const SceneObject& src, Transform* parent, CopyMap& m, bool root) {
  SceneObject* o = SceneObject::Create(root ? src.name() + "(Clone)" : src.name(), parent);
  m.map[&src] = o;
  m.map[src.transform()] = o->transform();
  o->SetLayer(src.layer());
  o->SetTag(src.tag());
  o->SetHidden(src.hidden());
  o->SetActive(src.ActiveSelf());
  Transform* t = o->transform();
  t->SetLocalPosition(src.transform()->localPosition());
  t->SetLocalRotation(src.transform()->localRotation());
  t->SetLocalScale(src.transform()->localScale());
  for (const auto& c : src.components()) {
    // The transform came with Create and had its pose set above. A component pending destruction
    // gets no copy and no map entry, so references to it keep pointing at the original.
    if (c->IsPendingDestroy() || c.get() == src.transform()) continue;
    const Component& original = *c;
    Component* copy = nullptr;
    if (const TypeInfo* info = TypeRegistry::Of(*c); info && info->factory) copy = info->factory(*o);
    else copy = c->AddSameTypeTo(*o);
    if (!copy) {
      LOG_ERROR("Instantiate: cannot copy a " + TypeRegistry::NameOf(typeid(original)) + " on '" + src.name() +
                "' (no default constructor); left out");
      continue;
    }
    if (auto* b = dynamic_cast<Behaviour*>(copy)) b->SetEnabled(dynamic_cast<const Behaviour*>(c.get())->enabled());
    m.map[c.get()] = copy;
    m.components.emplace_back(c.get(), copy);
  }
  for (Transform* child : src.transform()->children())
    if (!child->sceneObject()->IsPendingDestroy()) CopyTree(*child->sceneObject(), o->transform(), m, false);
  return o;
}

// Needs the finished map: a field may refer to an object that CopyTree reaches only later, such as
// a younger sibling.
void CopyFields(CopyMap& m) {
  for (auto [from, to] : m.components) {
    const TypeInfo* info = TypeRegistry::Of(*from);
    if (!info) continue;
    for (const FieldInfo* f : info->AllFields()) {
      if (f->kind == FieldInfo::Kind::Value) {
        if (f->copy) f->copy(*to, *from);
      } else if (f->get_ref && f->set_ref) {
        Object* target = f->get_ref(*from);
        auto it = m.map.find(target);
        // A target missing from the map, null included, is passed on unchanged.
        f->set_ref(*to, it == m.map.end() ? target : it->second);
      }
    }
  }
}

}  // namespace

SceneObject* Instantiate(const SceneObject* src, Transform* parent, Keep keep) {
  if (!RequireMainThread("Instantiate")) return nullptr;
  if (!src || src->IsPendingDestroy()) {
    LOG_ERROR("Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  SceneObject* copy;
  {
    BuildScope scope;
    CopyMap m;
    // Built as a root, so that a parent lying inside src's own tree gains no child while CopyTree
    // is walking it.
    copy = CopyTree(*src, nullptr, m, true);
    CopyFields(m);
    if (parent) {
      if (keep == Keep::World) {
        // The copy takes src's world pose.
        copy->transform()->SetPosition(src->transform()->position());
        copy->transform()->SetRotation(src->transform()->rotation());
        // The copy is still a root here, where local scale equals world scale, so this must come
        // before SetParent.
        copy->transform()->SetLocalScale(src->transform()->lossyScale());
      }
      copy->transform()->SetParent(parent, keep);
    }
  }
  return copy;
}

}  // namespace engine
