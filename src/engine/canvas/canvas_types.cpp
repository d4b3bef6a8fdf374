/*
 * Registers the canvas component types and describes their fields, so that generic code can copy
 * them, convert them to and from JSON and link references. Small factories turn accessors or
 * member pointers into FieldInfo records. Fields common to several types are added by templates
 * that take the type's builder. RegisterCanvasTypes() puts it all together and does its work only
 * once. Readers of JSON report a value they refuse by returning false and leave the component as
 * it was.
 */
#include "engine/canvas/canvas_types.h"

#include <functional>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_mask.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/skeleton_graphic.h"
#include "engine/canvas/text.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/io/codec/json_math.h"
#include "engine/io/resources.h"

namespace engine {
namespace {

// A field read and written through accessors, with nlohmann's JSON conversion of V.
template <class T, class V>
FieldInfo Prop(std::string name, std::function<V(const T&)> get, std::function<void(T&, const V&)> set) {
  // The accessors are captured by value, so the record stays usable after this call returns. The
  // closures cast without a check, so they must only be given components that really are a T.
  FieldInfo f;
  f.name = std::move(name);
  // Copies through the getter and the setter, so whatever the setter does besides storing the
  // value also happens on the target.
  f.copy = [get, set](Component& to, const Component& from) {
    set(static_cast<T&>(to), get(static_cast<const T&>(from)));
  };
  f.to_json = [get](const Component& c) { return nlohmann::json(get(static_cast<const T&>(c))); };
  f.from_json = [set](Component& c, const nlohmann::json& j) {
    // j.get<V>() throws on a JSON value of the wrong type before the setter is called, so a failed
    // read leaves the component unchanged. Only the JSON library's exceptions become false; one of
    // another kind thrown by the setter passes through.
    try {
      set(static_cast<T&>(c), j.get<V>());
      return true;
    } catch (const nlohmann::json::exception&) {
      return false;
    }
  };
  return f;
}

// An enumeration stored as its number.
template <class T, class E>
FieldInfo EnumProp(std::string name, std::function<E(const T&)> get, std::function<void(T&, E)> set, int count) {
  // `count` is the number of accepted values, starting at 0. The enumerators must therefore be
  // numbered from 0 without gaps, and the count given at the registration has to grow with the
  // enumeration.
  FieldInfo f;
  f.name = std::move(name);
  f.copy = [get, set](Component& to, const Component& from) {
    set(static_cast<T&>(to), get(static_cast<const T&>(from)));
  };
  // Written as a plain number, so reordering the enumerators changes the meaning of data already
  // saved.
  f.to_json = [get](const Component& c) { return nlohmann::json(static_cast<int>(get(static_cast<const T&>(c)))); };
  f.from_json = [set, count](Component& c, const nlohmann::json& j) {
    // Strings, booleans and floating-point numbers are refused, even 1.0; only JSON integers go on
    // to the range check.
    if (!j.is_number_integer()) return false;
    const int v = j.get<int>();
    // With count = 3 the values 0, 1 and 2 pass, while -1 and 3 are refused before the cast could
    // produce an enumerator that does not exist.
    if (v < 0 || v >= count) return false;
    set(static_cast<T&>(c), static_cast<E>(v));
    return true;
  };
  return f;
}

// For enumerations held in a data member: the member pointer is wrapped in two accessors, so
// copying and reading assign it directly, with the same range check as EnumProp().
template <class T, class E>
FieldInfo EnumMember(std::string name, E T::*member, int count) {
  return EnumProp<T, E>(
      std::move(name), [member](const T& t) { return t.*member; }, [member](T& t, E e) { t.*member = e; }, count);
}

// A ref to a component through accessors.
template <class T, class R>
FieldInfo RefProp(std::string name, std::function<R*(const T&)> get, std::function<void(T&, R*)> set) {
  // A reference has no copy or JSON functions here. The Ref kind marks it as a field to be handled
  // through get_ref and set_ref, which pass object pointers.
  FieldInfo f;
  f.name = std::move(name);
  f.kind = FieldInfo::Kind::Ref;
  f.get_ref = [get](const Component& c) -> Object* { return get(static_cast<const T&>(c)); };
  f.set_ref = [set](Component& c, Object* o) {
    // Null is a valid value: it clears the reference and counts as success.
    if (!o) {
      set(static_cast<T&>(c), nullptr);
      return true;
    }
    // Accepts an R or anything derived from it. An object of another type returns false and the
    // old reference stays.
    auto* r = dynamic_cast<R*>(o);
    if (!r) return false;
    set(static_cast<T&>(c), r);
    return true;
  };
  return f;
}

// Used for both Image and SkeletonGraphic. The closures cast the component to Image, so any
// further type that takes this field must derive from Image.
FieldInfo SpriteField() {
  FieldInfo f;
  f.name = "sprite";
  f.copy = [](Component& to, const Component& from) {
    static_cast<Image&>(to).set_sprite(static_cast<const Image&>(from).sprite());
  };
  f.to_json = [](const Component& c) {
    const SpritePtr& s = static_cast<const Image&>(c).sprite();
    // An image without a sprite is written as JSON null, which from_json reads back as no sprite.
    return s ? nlohmann::json{{"sprite", s->name}} : nlohmann::json();
  };
  f.from_json = [](Component& c, const nlohmann::json& j) {
    auto& img = static_cast<Image&>(c);
    // Null is handled before the object check, which would otherwise refuse it.
    if (j.is_null()) {
      img.set_sprite(nullptr);
      return true;
    }
    if (!j.is_object()) return false;
    // Atlas form, such as {"atlas": "icons", "sprite": "close"}. It is tested first, so it wins
    // when "asset" is present too. If the atlas does not load, the sprite is cleared and the
    // result is still true, because the return value only tells whether the JSON had a known form.
    if (j.contains("atlas") && j["atlas"].is_string() && j.contains("sprite") && j["sprite"].is_string()) {
      auto atlas = Resources::Load<SpriteAtlas>(j["atlas"].get<std::string>());
      img.set_sprite(atlas ? atlas->get_sprite(j["sprite"].get<std::string>()) : nullptr);
      return true;
    }
    // Asset form: the sprite covers the whole texture, so a 64x32 texture gives the rect 0, 0, 64,
    // 32. As with the atlas, a texture that fails to load clears the sprite and returns true.
    if (j.contains("asset") && j["asset"].is_string()) {
      auto tex = Resources::Load<Texture2D>(j["asset"].get<std::string>());
      img.set_sprite(
          tex ? Sprite::Create(tex, Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())})
              : nullptr);
      return true;
    }
    // An object in neither form, or with a key that is not a string, is refused and the current
    // sprite stays.
    return false;
  };
  return f;
}

// Adds the fields that the graphic types have in common. It is a template because the closures
// cast to the concrete T being registered. The colour goes through set_color(), while
// raycastTarget is stored directly.
template <class T>
void GraphicFields(TypeRegistry::Builder<T>& b) {
  b.CustomField(Prop<T, Color>(
                    "color", [](const T& g) { return g.color(); }, [](T& g, const Color& c) { g.set_color(c); }))
      .CustomField(Prop<T, bool>(
          "raycastTarget", [](const T& g) { return g.raycast_target; },
          [](T& g, const bool& v) { g.raycast_target = v; }));
}

// Adds the fields shared by Button, Toggle and InputField. `interactable` and `targetGraphic` go
// through setters; the colours and the fade duration are written straight into the `colors`
// struct. `transition` accepts 0 and 1.
template <class T>
void SelectableFields(TypeRegistry::Builder<T>& b) {
  b.CustomField(Prop<T, bool>(
                    "interactable", [](const T& s) { return s.interactable(); },
                    [](T& s, const bool& v) { s.set_interactable(v); }))
      .CustomField(EnumMember<T, Selectable::Transition>("transition", &T::transition, 2))
      .CustomField(RefProp<T, Graphic>(
          "targetGraphic", [](const T& s) { return s.target_graphic(); },
          [](T& s, Graphic* g) { s.set_target_graphic(g); }))
      .CustomField(Prop<T, Color>(
          "normalColor", [](const T& s) { return s.colors.normal_color; },
          [](T& s, const Color& c) { s.colors.normal_color = c; }))
      .CustomField(Prop<T, Color>(
          "pressedColor", [](const T& s) { return s.colors.pressed_color; },
          [](T& s, const Color& c) { s.colors.pressed_color = c; }))
      .CustomField(Prop<T, float>(
          "fadeDuration", [](const T& s) { return s.colors.fade_duration; },
          [](T& s, const float& v) { s.colors.fade_duration = v; }));
}

// Adds the fields shared by the horizontal and vertical groups. For an inherited member,
// &T::spacing has the type of a pointer into the base class; the casts turn it into a pointer to a
// member of T, so that it matches the Builder<T>.
template <class T>
void HorizontalOrVerticalFields(TypeRegistry::Builder<T>& b) {
  b.Field("spacing", static_cast<float T::*>(&T::spacing))
      .Field("childForceExpandWidth", static_cast<bool T::*>(&T::child_force_expand_width))
      .Field("childForceExpandHeight", static_cast<bool T::*>(&T::child_force_expand_height))
      .Field("childControlWidth", static_cast<bool T::*>(&T::child_control_width))
      .Field("childControlHeight", static_cast<bool T::*>(&T::child_control_height));
}

// Adds the fields shared by all three layout groups, the grid included. `childAlignment` accepts 0
// to 8.
template <class T>
void LayoutGroupFields(TypeRegistry::Builder<T>& b) {
  b.CustomField(Prop<T, Vector4>(
                    "padding",
                    [](const T& g) {
                      // Padding travels as one Vector4 in the order left, right, top, bottom: (10,
                      // 20, 5, 8) means left 10, right 20, top 5 and bottom 8.
                      return Vector4{g.padding.left, g.padding.right, g.padding.top, g.padding.bottom};
                    },
                    [](T& g, const Vector4& v) {
                      // Assigned by position, so the order here has to match both the getter above
                      // and the way padding takes its four values.
                      g.padding = {v.x, v.y, v.z, v.w};
                    }))
      .CustomField(EnumMember<T, TextAnchor>("childAlignment", &T::child_alignment, 9));
}

}  // namespace

// This function and from_json below stand outside the unnamed namespace, in the namespace of their
// type, where nlohmann's conversions find them by argument-dependent lookup.
void to_json(nlohmann::json& j, const SkeletonAnimationInfo& a) {
  j = nlohmann::json{{"name", a.name}, {"duration", a.duration}};
}
void from_json(const nlohmann::json& j, SkeletonAnimationInfo& a) {
  // The name is required: at() throws when it is missing, and a value that is not a string throws
  // as well.
  a.name = j.at("name").get<std::string>();
  // A missing duration becomes 1, but one of the wrong type still throws.
  a.duration = j.value("duration", 1.0f);
}

void RegisterCanvasTypes() {
  // RectTransform is the first type registered below and serves as the marker for the whole set. A
  // second call returns here, and so would a first call if RectTransform had already been
  // registered elsewhere.
  if (TypeRegistry::Find("RectTransform")) return;
  // These values sit behind accessors, so both copying and reading JSON pass through the setters
  // of RectTransform.
  TypeRegistry::Register<RectTransform>("RectTransform")
      .CustomField(Prop<RectTransform, Vector2>(
          "anchorMin", [](const RectTransform& r) { return r.anchor_min(); },
          [](RectTransform& r, const Vector2& v) { r.set_anchor_min(v); }))
      .CustomField(Prop<RectTransform, Vector2>(
          "anchorMax", [](const RectTransform& r) { return r.anchor_max(); },
          [](RectTransform& r, const Vector2& v) { r.set_anchor_max(v); }))
      .CustomField(Prop<RectTransform, Vector2>(
          "pivot", [](const RectTransform& r) { return r.pivot(); },
          [](RectTransform& r, const Vector2& v) { r.set_pivot(v); }))
      .CustomField(Prop<RectTransform, Vector2>(
          "sizeDelta", [](const RectTransform& r) { return r.size_delta(); },
          [](RectTransform& r, const Vector2& v) { r.set_size_delta(v); }))
      .CustomField(Prop<RectTransform, Vector2>(
          "anchoredPosition", [](const RectTransform& r) { return r.anchored_position(); },
          [](RectTransform& r, const Vector2& v) { r.set_anchored_position(v); }));
  // Plain members without setters: the canvas passes read the mode and the sorting values afresh
  // on every run, so a new value takes effect in the next pass. `renderMode` accepts 0 to 2.
  TypeRegistry::Register<Canvas>("Canvas")
      .CustomField(EnumMember<Canvas, RenderMode>("renderMode", &Canvas::render_mode, 3))
      .Field("sortingLayer", &Canvas::sorting_layer)
      .Field("sortingOrder", &Canvas::sorting_order)
      .Field("overrideSorting", &Canvas::override_sorting)
      .Field("planeDistance", &Canvas::plane_distance)
      .Field("worldCamera", &Canvas::world_camera);
  // In `uiScaleMode`, 0 is constant pixel size and 1 is scaling with the screen. `scaleFactor`
  // matters only for 0, the reference resolution and the match only for 1.
  TypeRegistry::Register<CanvasScaler>("CanvasScaler")
      .CustomField(EnumMember<CanvasScaler, CanvasScaler::ScaleMode>("uiScaleMode", &CanvasScaler::mode, 2))
      .Field("scaleFactor", &CanvasScaler::scale_factor)
      .Field("referenceResolution", &CanvasScaler::reference_resolution)
      .Field("matchWidthOrHeight", &CanvasScaler::match_width_or_height);
  TypeRegistry::Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocks_raycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignore_parent_groups);
  TypeRegistry::Register<GraphicRaycaster>("GraphicRaycaster")
      .Field("ignoreReversedGraphics", &GraphicRaycaster::ignore_reversed_graphics);
  // Registered without fields: for drawing, the clip comes from the RectTransform on the same
  // object and from whether the mask is enabled.
  TypeRegistry::Register<RectMask2D>("RectMask2D");
  TypeRegistry::Register<Mask>("Mask").Field("showMaskGraphic", &Mask::show_mask_graphic);

  // The builder is kept in a variable so that the shared field templates can be applied to it
  // before the type's own fields are chained on.
  auto image = TypeRegistry::Register<Image>("Image");
  GraphicFields(image);
  // `type` accepts 0 to 2 and `fillMethod` 0 to 4. `fillOrigin` is a plain integer with no range
  // check at this level, so any limit depends on the setter.
  image.CustomField(SpriteField())
      .CustomField(EnumProp<Image, Image::Type>(
          "type", [](const Image& i) { return i.type(); }, [](Image& i, Image::Type t) { i.set_type(t); }, 3))
      .CustomField(Prop<Image, bool>(
          "preserveAspect", [](const Image& i) { return i.preserve_aspect(); },
          [](Image& i, const bool& v) { i.set_preserve_aspect(v); }))
      .CustomField(Prop<Image, bool>(
          "fillCenter", [](const Image& i) { return i.fill_center(); },
          [](Image& i, const bool& v) { i.set_fill_center(v); }))
      .CustomField(EnumProp<Image, Image::FillMethod>(
          "fillMethod", [](const Image& i) { return i.fill_method(); },
          [](Image& i, Image::FillMethod m) { i.set_fill_method(m); }, 5))
      .CustomField(Prop<Image, int>(
          "fillOrigin", [](const Image& i) { return i.fill_origin(); },
          [](Image& i, const int& v) { i.set_fill_origin(v); }))
      .CustomField(Prop<Image, float>(
          "fillAmount", [](const Image& i) { return i.fill_amount(); },
          [](Image& i, const float& v) { i.set_fill_amount(v); }))
      .CustomField(Prop<Image, bool>(
          "fillClockwise", [](const Image& i) { return i.fill_clockwise(); },
          [](Image& i, const bool& v) { i.set_fill_clockwise(v); }))
      .Field("alphaHitTestMinimumThreshold", &Image::alpha_hit_test_minimum_threshold);

  // The skeletal-animation graphic draws its preview sprite as an Image does; the animation fields are its own.
  auto skeleton = TypeRegistry::Register<SkeletonGraphic>("SkeletonGraphic");
  GraphicFields(skeleton);
  // SpriteField() can be reused because a SkeletonGraphic is an Image. `preserveAspect` is
  // registered with SkeletonGraphic as its type, while the animation fields are bound as direct
  // members.
  skeleton.CustomField(SpriteField())
      .CustomField(Prop<SkeletonGraphic, bool>(
          "preserveAspect", [](const SkeletonGraphic& i) { return i.preserve_aspect(); },
          [](SkeletonGraphic& i, const bool& v) { i.set_preserve_aspect(v); }))
      .Field("startingAnimation", &SkeletonGraphic::startingAnimation)
      .Field("startingLoop", &SkeletonGraphic::startingLoop)
      .Field("animations", &SkeletonGraphic::animations);

  auto raw = TypeRegistry::Register<RawImage>("RawImage");
  GraphicFields(raw);
  raw.CustomField(Prop<RawImage, Rect>(
      "uvRect", [](const RawImage& r) { return r.uv_rect(); }, [](RawImage& r, const Rect& v) { r.set_uv_rect(v); }));

  auto text = TypeRegistry::Register<Text>("Text");
  GraphicFields(text);
  // The two best-fit sizes share one setter, so each field passes the current value of the other
  // along: with sizes 10 and 40, reading a minimum of 14 calls set_best_fit_sizes(14, 40). The
  // enumerations accept 0 to 3 for the style, 0 to 8 for the alignment and 0 or 1 for the two
  // overflow modes.
  text
      .CustomField(Prop<Text, std::string>(
          "text", [](const Text& t) { return t.text(); }, [](Text& t, const std::string& v) { t.set_text(v); }))
      .CustomField(Prop<Text, int>(
          "fontSize", [](const Text& t) { return t.font_size(); }, [](Text& t, const int& v) { t.set_font_size(v); }))
      .CustomField(EnumProp<Text, FontStyle>(
          "fontStyle", [](const Text& t) { return t.font_style(); }, [](Text& t, FontStyle s) { t.set_font_style(s); },
          4))
      .CustomField(Prop<Text, float>(
          "lineSpacing", [](const Text& t) { return t.line_spacing(); },
          [](Text& t, const float& v) { t.set_line_spacing(v); }))
      .CustomField(Prop<Text, bool>(
          "richText", [](const Text& t) { return t.rich_text(); }, [](Text& t, const bool& v) { t.set_rich_text(v); }))
      .CustomField(EnumProp<Text, TextAnchor>(
          "alignment", [](const Text& t) { return t.alignment(); }, [](Text& t, TextAnchor a) { t.set_alignment(a); },
          9))
      .CustomField(EnumProp<Text, HorizontalWrapMode>(
          "horizontalOverflow", [](const Text& t) { return t.horizontal_overflow(); },
          [](Text& t, HorizontalWrapMode m) { t.set_horizontal_overflow(m); }, 2))
      .CustomField(EnumProp<Text, VerticalWrapMode>(
          "verticalOverflow", [](const Text& t) { return t.vertical_overflow(); },
          [](Text& t, VerticalWrapMode m) { t.set_vertical_overflow(m); }, 2))
      .CustomField(Prop<Text, bool>(
          "resizeTextForBestFit", [](const Text& t) { return t.best_fit(); },
          [](Text& t, const bool& v) { t.set_best_fit(v); }))
      .CustomField(Prop<Text, int>(
          "resizeTextMinSize", [](const Text& t) { return t.min_size(); },
          [](Text& t, const int& v) { t.set_best_fit_sizes(v, t.max_size()); }))
      .CustomField(Prop<Text, int>(
          "resizeTextMaxSize", [](const Text& t) { return t.max_size(); },
          [](Text& t, const int& v) { t.set_best_fit_sizes(t.min_size(), v); }));

  // A button adds nothing to the shared selectable fields.
  auto button = TypeRegistry::Register<Button>("Button");
  SelectableFields(button);
  auto toggle = TypeRegistry::Register<Toggle>("Toggle");
  SelectableFields(toggle);
  // `isOn` uses the setter without notification, so that copying or loading a toggle is not
  // reported as a change made by the user. `group` needs RefProp() because it sits behind
  // accessors, while `graphic` is a member and is bound directly.
  toggle
      .CustomField(Prop<Toggle, bool>(
          "isOn", [](const Toggle& t) { return t.is_on(); },
          [](Toggle& t, const bool& v) { t.set_is_on_without_notify(v); }))
      .Field("graphic", &Toggle::graphic)
      .CustomField(RefProp<Toggle, ToggleGroup>(
          "group", [](const Toggle& t) { return t.group(); }, [](Toggle& t, ToggleGroup* g) { t.set_group(g); }));
  TypeRegistry::Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allow_switch_off);

  // Everything here is a direct member, so no setter runs on a copy or a read. `movementType`
  // accepts 0 to 2.
  TypeRegistry::Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .CustomField(EnumMember<ScrollRect, ScrollRect::MovementType>("movementType", &ScrollRect::movement_type, 3))
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::deceleration_rate)
      .Field("scrollSensitivity", &ScrollRect::scroll_sensitivity);

  auto h = TypeRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  LayoutGroupFields(h);
  HorizontalOrVerticalFields(h);
  auto v = TypeRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  LayoutGroupFields(v);
  HorizontalOrVerticalFields(v);
  // The grid takes the padding and alignment fields but not the expand and control ones, and it
  // binds its own `spacing` below.
  auto grid = TypeRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
  LayoutGroupFields(grid);
  // Accepted numbers are 0 to 3 for `startCorner`, 0 or 1 for `startAxis` and 0 to 2 for
  // `constraint`.
  grid.Field("cellSize", &GridLayoutGroup::cell_size)
      .Field("spacing", &GridLayoutGroup::spacing)
      .CustomField(
          EnumMember<GridLayoutGroup, GridLayoutGroup::Corner>("startCorner", &GridLayoutGroup::start_corner, 4))
      .CustomField(EnumMember<GridLayoutGroup, Axis>("startAxis", &GridLayoutGroup::start_axis, 2))
      .CustomField(
          EnumMember<GridLayoutGroup, GridLayoutGroup::Constraint>("constraint", &GridLayoutGroup::constraint, 3))
      .Field("constraintCount", &GridLayoutGroup::constraint_count);
  // The registered names differ from the shorter member names, so a renamed member does not affect
  // data that uses the registered name.
  TypeRegistry::Register<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignore_layout)
      .Field("minWidth", &LayoutElement::min_w)
      .Field("minHeight", &LayoutElement::min_h)
      .Field("preferredWidth", &LayoutElement::preferred_w)
      .Field("preferredHeight", &LayoutElement::preferred_h)
      .Field("flexibleWidth", &LayoutElement::flexible_w)
      .Field("flexibleHeight", &LayoutElement::flexible_h)
      .Field("layoutPriority", &LayoutElement::priority);
  // The two axes are separate fields, each accepting 0 to 2, so one can be fitted without the
  // other.
  TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
      .CustomField(EnumMember<ContentSizeFitter, ContentSizeFitter::FitMode>("horizontalFit",
                                                                             &ContentSizeFitter::horizontal_fit, 3))
      .CustomField(EnumMember<ContentSizeFitter, ContentSizeFitter::FitMode>("verticalFit",
                                                                             &ContentSizeFitter::vertical_fit, 3));

  auto field = TypeRegistry::Register<InputField>("InputField");
  SelectableFields(field);
  // As with the toggle, `text` is set without notification, so loading a field is not reported as
  // typing. `lineType` accepts 0 to 2, and `characterLimit` is stored as given, with no range
  // check here.
  field.Field("textComponent", &InputField::text_component)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::character_limit)
      .CustomField(EnumMember<InputField, InputField::LineType>("lineType", &InputField::line_type, 3))
      .Field("readOnly", &InputField::read_only)
      .CustomField(Prop<InputField, std::string>(
          "text", [](const InputField& f) { return f.text(); },
          [](InputField& f, const std::string& v) { f.set_text_without_notify(v); }));
}

}  // namespace engine
