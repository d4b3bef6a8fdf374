/*
 * Supplies the non-template part of the JSON layer: error paths and type names, output of raw
 * values, and guarded parsing. Text passes a size check and a nesting scan before nlohmann's
 * parser sees it, and the parser's exceptions become JsonError at "$". The non-throwing variant
 * wraps that same route, so both accept exactly the same text.
 */
#include "engine/io/codec/json.h"

#include "engine/core/log.h"
#include "engine/io/codec/codec_limits.h"

namespace engine {

// Walks from the root outwards: key "a" then index 0 gives "$.a[0]". Keys are added unescaped, so
// a key containing a dot looks like two steps.
std::string JsonReadContext::Path() const {
  std::string path = "$";
  for (const Segment& s : stack_) {
    if (s.is_key) {
      path += '.';
      path += s.key;
    } else {
      path += '[';
      path += std::to_string(s.index);
      path += ']';
    }
  }
  return path;
}

const char* JsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    default: return "an unknown value";
  }
}

namespace json_detail {
// Never returns, so readers can use the value right after their type check. Null read into a bool
// at the root gives "$: expected a boolean, got null".
void FailType(const Json& j, const char* expected, JsonReadContext& ctx) {
  ctx.Fail(std::string("expected ") + expected + ", got " + JsonTypeName(j));
}
}  // namespace json_detail

void JsonValue<Json>::Write(JsonWriter& w, const Json& v) {
  // Compact output with non-ASCII text left as it is; the replace handler substitutes invalid
  // UTF-8 where dump would otherwise throw.
  w.Raw(v.dump(-1, ' ', false, Json::error_handler_t::replace));
}

namespace {

// Depth of the deepest nesting, counted outside strings; the text is known to be size-capped.
int MaxDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (const char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // Brackets are not matched here and a stray closer can take depth below zero; the parser
      // rejects such text later.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

Json ParseJsonText(std::string_view text) {
  const CodecLimits& limits = Limits();
  if (text.size() > limits.json_text_bytes) {
    throw JsonError("$", "JSON text of " + std::to_string(text.size()) + " bytes exceeds the limit");
  }
  // Scanning first refuses deep nesting without building a tree. With the default of 64, 64 levels
  // pass and 65 fail.
  if (MaxDepth(text) > limits.json_depth) throw JsonError("$", "JSON nesting exceeds the depth limit");
  try {
    // The last arguments mean no callback, throw on errors, and treat comments as errors.
    return Json::parse(text.begin(), text.end(), nullptr, true, false);
  } catch (const nlohmann::json::exception& e) {
    throw JsonError("$", e.what());
  }
}

std::optional<Json> TryParseJsonText(std::string_view text, std::string* error) {
  try {
    return ParseJsonText(text);
  } catch (const JsonError& e) {
    // The reason includes the "$: " prefix. On success *error is left untouched.
    if (error) *error = e.what();
  }
  return std::nullopt;
}

void LogJsonFailure(std::string_view what, std::string_view reason) {
  LOG_ERROR(std::string(what) + ": " + std::string(reason));
}

}  // namespace engine
