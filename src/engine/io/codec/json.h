#pragma once

// The JSON record layer: every stored record and configuration goes through it.
//
// A record lists its stored members once, in stored order (properties first, then fields, each in declaration
// order), with the key each is stored under:
//
//   struct PlayerSave {
//     int coins = 100;
//     std::string name;
//     std::optional<std::string> nick;     // null when empty
//     std::vector<PictureInfo> pictures;   // PictureInfo is a record too
//     BRIMVALE_JSON(PlayerSave, coins, name, nick, pictures)
//   };
//
// or, where a key is not the member's name:
//
//   static auto JsonDescriptor() {
//     return engine::JsonRecord(engine::JsonKey("default", &Section::isDefault), ...);
//   }
//
// Rules (the same for every record):
// - written in descriptor order, compact; maps in their own order (OrderedMap keeps insertion order);
// - an empty optional is written as null; int64/uint64 exactly; float shortest round-trip; NaN refuses the write;
// - reading starts from the record as constructed: a missing key keeps that value, an unknown key is skipped
//   whole, null sets a text, record, list or map to empty (an optional to none);
// - a wrong type fails the whole parse: null into a number or bool, a fraction into an int, out of range,
//   negative into unsigned; keys are case-sensitive and the last of duplicate keys wins;
// - comments, trailing commas or text, invalid UTF-8 are errors; a byte-order mark is accepted; the text size
//   and nesting depth are capped (CodecLimits).
// Other value types join by specialising engine::JsonValue<T> (Write and Read, see below).

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/io/codec/json_writer.h"

namespace engine {

using Json = nlohmann::ordered_json;
template <class K, class V>
using OrderedMap = nlohmann::ordered_map<K, V>;

// A parse failure, with the JSON path of the offending value ("$.pictures[2].id").
class JsonError : public std::runtime_error {
 public:
  JsonError(std::string path, const std::string& reason)
      : std::runtime_error(path + ": " + reason), path_(std::move(path)) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Where the reader is; the path text is only built on failure.
class JsonReadContext {
 public:
  void PushKey(std::string_view key) { stack_.push_back({key, 0, true}); }
  void PushIndex(std::size_t i) { stack_.push_back({{}, i, false}); }
  void Pop() { stack_.pop_back(); }
  std::string Path() const;
  [[noreturn]] void Fail(const std::string& reason) const { throw JsonError(Path(), reason); }

 private:
  struct Segment {
    std::string_view key;
    std::size_t index;
    bool is_key;
  };
  std::vector<Segment> stack_;
};

// What kind of JSON value a member is stored as (for tools and introspection).
enum class JsonKind { Bool, Int, UInt, Float, Double, Text, Enum, Record, List, Map, Optional, Raw, Custom };

const char* JsonTypeName(const Json& j);

// ---- descriptors -------------------------------------------------------------------------------------------

template <class C, class M>
struct JsonKeyDesc {
  std::string_view key;
  M C::*member;
  using Member = M;
};

template <class C, class M>
constexpr JsonKeyDesc<C, M> JsonKey(std::string_view key, M C::*member) {
  return {key, member};
}

template <class... K>
constexpr std::tuple<K...> JsonRecord(K... keys) {
  return std::tuple<K...>{keys...};
}

template <class T>
concept JsonRecordType = requires {
  T::JsonDescriptor();
};

template <class T, class = void>
struct JsonValue;  // specialise for a new value type: Write(JsonWriter&, const T&), Read(const Json&, T&, ctx)

namespace json_detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class K, class V>
struct IsMap<nlohmann::ordered_map<K, V>> : std::true_type {};

template <class K>
std::string MapKeyText(const K& k) {
  if constexpr (std::is_convertible_v<const K&, std::string_view>) {
    return std::string(std::string_view(k));
  } else {
    static_assert(std::is_integral_v<K>, "map keys are texts or integers");
    return std::to_string(k);
  }
}

template <class K>
K MapKeyFrom(const std::string& text, JsonReadContext& ctx) {
  if constexpr (std::is_same_v<K, std::string>) {
    return text;
  } else {
    static_assert(std::is_integral_v<K>, "map keys are texts or integers");
    Json parsed = Json::parse(text, nullptr, false);
    K out{};
    if (!parsed.is_number_integer()) ctx.Fail("map key '" + text + "' is not an integer");
    JsonValue<K>::Read(parsed, out, ctx);
    return out;
  }
}

[[noreturn]] void FailType(const Json& j, const char* expected, JsonReadContext& ctx);

template <class I>
void ReadInteger(const Json& j, I& out, JsonReadContext& ctx) {
  using Lim = std::numeric_limits<I>;
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(Lim::max())) ctx.Fail("integer " + std::to_string(v) + " out of range");
    out = static_cast<I>(v);
  } else if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<I>) {
      if (v < 0) ctx.Fail("negative integer " + std::to_string(v) + " for an unsigned value");
      if (static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Lim::max())) ctx.Fail("integer out of range");
    } else {
      if (v < static_cast<std::int64_t>(Lim::min()) || v > static_cast<std::int64_t>(Lim::max())) {
        ctx.Fail("integer " + std::to_string(v) + " out of range");
      }
    }
    out = static_cast<I>(v);
  } else if (j.is_number_float()) {
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::trunc(d) != d) ctx.Fail("a fraction where an integer is expected");
    // The bounds are exact powers of two, so these comparisons are exact in double.
    if (d < static_cast<double>(Lim::min()) || d >= std::ldexp(1.0, Lim::digits)) ctx.Fail("integer out of range");
    out = static_cast<I>(d);
  } else {
    FailType(j, "an integer", ctx);
  }
}
}  // namespace json_detail

// ---- value codecs ------------------------------------------------------------------------------------------

template <>
struct JsonValue<bool> {
  static constexpr JsonKind kind = JsonKind::Bool;
  static void Write(JsonWriter& w, bool v) { w.Bool(v); }
  static void Read(const Json& j, bool& out, JsonReadContext& ctx) {
    if (!j.is_boolean()) json_detail::FailType(j, "a boolean", ctx);
    out = j.get<bool>();
  }
};

template <class I>
struct JsonValue<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static constexpr JsonKind kind = std::is_unsigned_v<I> ? JsonKind::UInt : JsonKind::Int;
  static void Write(JsonWriter& w, I v) {
    if constexpr (std::is_unsigned_v<I>) {
      w.UInt(v);
    } else {
      w.Int(v);
    }
  }
  static void Read(const Json& j, I& out, JsonReadContext& ctx) { json_detail::ReadInteger(j, out, ctx); }
};

template <>
struct JsonValue<float> {
  static constexpr JsonKind kind = JsonKind::Float;
  static void Write(JsonWriter& w, float v) { w.Float(v); }
  static void Read(const Json& j, float& out, JsonReadContext& ctx) {
    if (!j.is_number()) json_detail::FailType(j, "a number", ctx);
    const double d = j.get<double>();
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) ctx.Fail("number out of range");
    out = static_cast<float>(d);
  }
};

template <>
struct JsonValue<double> {
  static constexpr JsonKind kind = JsonKind::Double;
  static void Write(JsonWriter& w, double v) { w.Double(v); }
  static void Read(const Json& j, double& out, JsonReadContext& ctx) {
    if (!j.is_number()) json_detail::FailType(j, "a number", ctx);
    out = j.get<double>();
  }
};

template <class E>
struct JsonValue<E, std::enable_if_t<std::is_enum_v<E>>> {
  using U = std::underlying_type_t<E>;
  static constexpr JsonKind kind = JsonKind::Enum;
  static void Write(JsonWriter& w, E v) { JsonValue<U>::Write(w, static_cast<U>(v)); }
  static void Read(const Json& j, E& out, JsonReadContext& ctx) {
    U u{};
    JsonValue<U>::Read(j, u, ctx);
    out = static_cast<E>(u);
  }
};

template <>
struct JsonValue<std::string> {
  static constexpr JsonKind kind = JsonKind::Text;
  static void Write(JsonWriter& w, const std::string& v) { w.String(v); }
  static void Read(const Json& j, std::string& out, JsonReadContext& ctx) {
    if (j.is_null()) {
      out.clear();
      return;
    }
    if (!j.is_string()) json_detail::FailType(j, "a text", ctx);
    out = j.get_ref<const std::string&>();
  }
};

// Raw JSON kept as it is (free-form content fields).
template <>
struct JsonValue<Json> {
  static constexpr JsonKind kind = JsonKind::Raw;
  static void Write(JsonWriter& w, const Json& v);
  static void Read(const Json& j, Json& out, JsonReadContext&) { out = j; }
};

template <class T>
struct JsonValue<std::optional<T>> {
  static constexpr JsonKind kind = JsonKind::Optional;
  static void Write(JsonWriter& w, const std::optional<T>& v) {
    if (v) {
      JsonValue<T>::Write(w, *v);
    } else {
      w.Null();
    }
  }
  static void Read(const Json& j, std::optional<T>& out, JsonReadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!out) out.emplace();
    JsonValue<T>::Read(j, *out, ctx);
  }
};

template <class T>
struct JsonValue<std::shared_ptr<T>> {
  static constexpr JsonKind kind = JsonKind::Optional;
  static void Write(JsonWriter& w, const std::shared_ptr<T>& v) {
    if (v) {
      JsonValue<T>::Write(w, *v);
    } else {
      w.Null();
    }
  }
  static void Read(const Json& j, std::shared_ptr<T>& out, JsonReadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    auto fresh = std::make_shared<T>();
    JsonValue<T>::Read(j, *fresh, ctx);
    out = std::move(fresh);
  }
};

template <class V>
struct JsonValue<V, std::enable_if_t<json_detail::IsVector<V>::value>> {
  using T = typename V::value_type;
  static constexpr JsonKind kind = JsonKind::List;
  static void Write(JsonWriter& w, const V& v) {
    w.BeginArray();
    for (const auto& e : v) JsonValue<T>::Write(w, e);
    w.EndArray();
  }
  static void Read(const Json& j, V& out, JsonReadContext& ctx) {
    out.clear();
    if (j.is_null()) return;
    if (!j.is_array()) json_detail::FailType(j, "a list", ctx);
    out.reserve(j.size());
    std::size_t i = 0;
    for (const auto& e : j) {
      ctx.PushIndex(i++);
      T item{};
      JsonValue<T>::Read(e, item, ctx);
      out.push_back(std::move(item));
      ctx.Pop();
    }
  }
};

template <class M>
struct JsonValue<M, std::enable_if_t<json_detail::IsMap<M>::value>> {
  using K = typename M::key_type;
  using T = typename M::mapped_type;
  static constexpr JsonKind kind = JsonKind::Map;
  static void Write(JsonWriter& w, const M& m) {
    w.BeginObject();
    for (const auto& [k, v] : m) {
      w.Key(json_detail::MapKeyText(k));
      JsonValue<T>::Write(w, v);
    }
    w.EndObject();
  }
  static void Read(const Json& j, M& out, JsonReadContext& ctx) {
    out.clear();
    if (j.is_null()) return;
    if (!j.is_object()) json_detail::FailType(j, "an object", ctx);
    for (const auto& [k, v] : j.items()) {
      ctx.PushKey(k);
      T item{};
      JsonValue<T>::Read(v, item, ctx);
      out[json_detail::MapKeyFrom<K>(k, ctx)] = std::move(item);
      ctx.Pop();
    }
  }
};

template <JsonRecordType R>
struct JsonValue<R> {
  static constexpr JsonKind kind = JsonKind::Record;
  static void Write(JsonWriter& w, const R& r) {
    w.BeginObject();
    std::apply(
        [&](const auto&... key) {
          ((w.Key(key.key), JsonValue<typename std::decay_t<decltype(key)>::Member>::Write(w, r.*(key.member))), ...);
        },
        R::JsonDescriptor());
    w.EndObject();
  }
  static void Read(const Json& j, R& out, JsonReadContext& ctx) {
    if (j.is_null()) {
      out = R{};
      return;
    }
    if (!j.is_object()) json_detail::FailType(j, "an object", ctx);
    std::apply([&](const auto&... key) { (ReadKey(j, key.key, out.*(key.member), ctx), ...); }, R::JsonDescriptor());
  }

 private:
  template <class M>
  static void ReadKey(const Json& j, std::string_view key, M& member, JsonReadContext& ctx) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    ctx.PushKey(key);
    JsonValue<M>::Read(*it, member, ctx);
    ctx.Pop();
  }
};

// ---- entry points ------------------------------------------------------------------------------------------

// Parses text under the size, depth and syntax rules above; throws JsonError at "$".
Json ParseJsonText(std::string_view text);
// The same without throwing: none, and the reason in *error when given.
std::optional<Json> TryParseJsonText(std::string_view text, std::string* error = nullptr);

// Reads a parsed value into an existing object (missing keys keep what it holds). Throws JsonError.
template <class T>
void ReadJson(const Json& j, T& out) {
  JsonReadContext ctx;
  JsonValue<T>::Read(j, out, ctx);
}

// Throws JsonError (with the JSON path) on bad text or a wrong type.
template <class T>
T FromJson(std::string_view text) {
  T out{};
  ReadJson(ParseJsonText(text), out);
  return out;
}

void LogJsonFailure(std::string_view what, std::string_view reason);

// None on any failure, with one log line naming the reason and path.
template <class T>
std::optional<T> TryFromJson(std::string_view text) {
  try {
    return FromJson<T>(text);
  } catch (const JsonError& e) {
    LogJsonFailure("JSON parse failed", e.what());
  } catch (const std::exception& e) {
    LogJsonFailure("JSON parse failed", e.what());
  }
  return std::nullopt;
}

// The JSON text, or none when a value cannot be written (NaN, infinity); the failure is logged.
template <class T>
std::optional<std::string> ToJson(const T& value) {
  JsonWriter w;
  JsonValue<T>::Write(w, value);
  if (w.failed()) {
    LogJsonFailure("JSON write refused", w.failure());
    return std::nullopt;
  }
  return w.Take();
}

// The stored keys of a record with their kinds, in stored order.
struct JsonFieldInfo {
  std::string_view key;
  JsonKind kind;
};
template <JsonRecordType R>
std::vector<JsonFieldInfo> DescribeJson() {
  std::vector<JsonFieldInfo> out;
  std::apply(
      [&](const auto&... key) {
        (out.push_back({key.key, JsonValue<typename std::decay_t<decltype(key)>::Member>::kind}), ...);
      },
      R::JsonDescriptor());
  return out;
}

}  // namespace engine

// ---- BRIMVALE_JSON(Type, member, ...) (up to 240 members): the descriptor with each key equal to its member's name
// -------------
#define BRIMVALE_JSON_PARENS ()
#define BRIMVALE_JSON_EXPAND(...) BRIMVALE_JSON_EXPAND4(BRIMVALE_JSON_EXPAND4(BRIMVALE_JSON_EXPAND4(__VA_ARGS__)))
#define BRIMVALE_JSON_EXPAND4(...) BRIMVALE_JSON_EXPAND3(BRIMVALE_JSON_EXPAND3(BRIMVALE_JSON_EXPAND3(__VA_ARGS__)))
#define BRIMVALE_JSON_EXPAND3(...) BRIMVALE_JSON_EXPAND2(BRIMVALE_JSON_EXPAND2(BRIMVALE_JSON_EXPAND2(__VA_ARGS__)))
#define BRIMVALE_JSON_EXPAND2(...) BRIMVALE_JSON_EXPAND1(BRIMVALE_JSON_EXPAND1(BRIMVALE_JSON_EXPAND1(__VA_ARGS__)))
#define BRIMVALE_JSON_EXPAND1(...) __VA_ARGS__
#define BRIMVALE_JSON_KEY(Type, m) ::engine::JsonKey(#m, &Type::m)
#define BRIMVALE_JSON_FOR_EACH(Type, ...) \
  __VA_OPT__(BRIMVALE_JSON_EXPAND(BRIMVALE_JSON_FOR_EACH_STEP(Type, __VA_ARGS__)))
#define BRIMVALE_JSON_FOR_EACH_STEP(Type, m, ...) \
  BRIMVALE_JSON_KEY(Type, m) __VA_OPT__(, BRIMVALE_JSON_FOR_EACH_AGAIN BRIMVALE_JSON_PARENS(Type, __VA_ARGS__))
#define BRIMVALE_JSON_FOR_EACH_AGAIN() BRIMVALE_JSON_FOR_EACH_STEP

#define BRIMVALE_JSON(Type, ...) \
  static auto JsonDescriptor() { return ::engine::JsonRecord(BRIMVALE_JSON_FOR_EACH(Type, __VA_ARGS__)); }
