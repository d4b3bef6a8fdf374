/*
 * Turns marked-up text into styled characters in three passes over its code points. The first
 * collects the tags that parse, the second pairs end tags with open ones, and the third emits the
 * characters under a stack of the tags in effect. Tags are stored in text order with code point
 * positions, which lets the last pass step through text and tags side by side. Unpaired tags are
 * skipped in that pass, so their own characters come out as text.
 */
#include "engine/canvas/rich_text.h"

#include <cctype>

#include "engine/io/codec/utf8.h"

namespace engine {

// Writes `out` only on success; names match in any letter case.
bool ParseColorValue(std::string_view v, Color32& out) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (!v.empty() && v[0] == '#') {
    if (v.size() != 7 && v.size() != 9) return false;
    std::uint8_t b[4] = {0, 0, 0, 255};
    // Each step reads one pair of digits after the '#'. For "#FF8000", i = 0, 2, 4 fills b[0..2]
    // with 255, 128, 0 and the alpha keeps its preset 255.
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
      const int hi = hex(v[i + 1]), lo = i + 2 < v.size() ? hex(v[i + 2]) : -1;
      if (hi < 0 || lo < 0) return false;
      b[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = {b[0], b[1], b[2], b[3]};
    return true;
  }
  struct Named {
    const char* name;
    Color32 c;
  };
  static const Named kNames[] = {
      {"black", {0, 0, 0, 255}},        {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
      {"green", {0, 128, 0, 255}},      {"lime", {0, 255, 0, 255}},      {"blue", {0, 0, 255, 255}},
      {"yellow", {255, 255, 0, 255}},   {"cyan", {0, 255, 255, 255}},    {"aqua", {0, 255, 255, 255}},
      {"magenta", {255, 0, 255, 255}},  {"fuchsia", {255, 0, 255, 255}}, {"grey", {128, 128, 128, 255}},
      {"gray", {128, 128, 128, 255}},   {"orange", {255, 165, 0, 255}},  {"purple", {128, 0, 128, 255}},
      {"brown", {165, 42, 42, 255}},    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},
      {"silver", {192, 192, 192, 255}}, {"maroon", {128, 0, 0, 255}},    {"olive", {128, 128, 0, 255}},
  };
  std::string lower;
  for (char c : v) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (const auto& n : kNames) {
    if (lower == n.name) {
      out = n.c;
      return true;
    }
  }
  return false;
}

namespace {

enum class TagKind { Bold, Italic, Color, Size, Link };

struct Tag {
  size_t begin = 0, end = 0;  // code point range of the tag itself, end exclusive
  TagKind kind{};
  bool closing = false;
  Color32 color;
  int size = 0;
  std::string link;
  bool matched = false;
  // Index of the end tag in the tag list; set on the opening tag only, and valid only when
  // matched.
  size_t partner = 0;
};

// Reads the tag whose '<' is at `at`. On false the tag may already be partly filled, so the caller
// must drop it.
bool ParseTag(const std::u32string& s, size_t at, Tag& tag) {
  // The first '>' ends the tag even inside quotes, so a link id cannot contain one.
  const size_t close = s.find(U'>', at + 1);
  if (close == std::u32string::npos) return false;
  std::string body;
  for (size_t i = at + 1; i < close; ++i) {
    if (s[i] > 0x7F) return false;
    body.push_back(static_cast<char>(s[i]));
  }
  tag.begin = at;
  tag.end = close + 1;
  tag.closing = !body.empty() && body[0] == '/';
  const std::string name = tag.closing ? body.substr(1) : body;
  // Returns "\x01" when the key is absent, which keeps an empty value such as "size=" distinct
  // from a different tag.
  auto value_of = [&](const char* key) -> std::string {
    const std::string k = std::string(key) + "=";
    return name.rfind(k, 0) == 0 ? name.substr(k.size()) : std::string("\x01");
  };
  if (name == "b") {
    tag.kind = TagKind::Bold;
    return true;
  }
  if (name == "i") {
    tag.kind = TagKind::Italic;
    return true;
  }
  if (tag.closing) {
    if (name == "color") tag.kind = TagKind::Color;
    else if (name == "size") tag.kind = TagKind::Size;
    else if (name == "link") tag.kind = TagKind::Link;
    else return false;
    return true;
  }
  if (std::string v = value_of("color"); v != "\x01") {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    tag.kind = TagKind::Color;
    return ParseColorValue(v, tag.color);
  }
  if (std::string v = value_of("size"); v != "\x01") {
    // At most four digits keeps stoi far from overflow. Zero is refused below because a StyledChar
    // size of 0 means the text's own size.
    if (v.empty() || v.size() > 4) return false;
    for (char c : v) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    tag.kind = TagKind::Size;
    tag.size = std::stoi(v);
    return tag.size > 0;
  }
  if (std::string v = value_of("link"); v != "\x01") {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    tag.kind = TagKind::Link;
    tag.link = v;
    return true;
  }
  return false;
}

}  // namespace

RichText ParseRichText(std::string_view text, bool rich) {
  RichText out;
  const std::u32string s = ToCodePoints(text);
  if (!rich) {
    out.chars.reserve(s.size());
    for (char32_t c : s) {
      StyledChar sc;
      sc.cp = c;
      out.chars.push_back(sc);
    }
    return out;
  }
  std::vector<Tag> tags;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != U'<') continue;
    Tag t;
    if (ParseTag(s, i, t)) {
      tags.push_back(t);
      // The loop's ++i then lands just past the tag. After a failed parse only one character is
      // skipped, so in "<<b>" the second '<' still opens a bold tag.
      i = t.end - 1;
    }
  }
  // Match each end tag with the nearest open tag of its kind; anything left over is text.
  std::vector<size_t> open;
  for (size_t k = 0; k < tags.size(); ++k) {
    if (!tags[k].closing) {
      open.push_back(k);
      continue;
    }
    // Searches from the latest open tag and removes just the match, so overlapping tags such as
    // "<b><i></b></i>" both pair up.
    for (size_t j = open.size(); j-- > 0;) {
      if (tags[open[j]].kind == tags[k].kind) {
        tags[open[j]].matched = tags[k].matched = true;
        tags[open[j]].partner = k;
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(j));
        break;
      }
    }
  }
  std::vector<size_t> stack;  // matched open tags in effect
  size_t next_tag = 0;
  for (size_t i = 0; i < s.size();) {
    while (next_tag < tags.size() && !tags[next_tag].matched) ++next_tag;
    if (next_tag < tags.size() && tags[next_tag].begin == i) {
      const Tag& t = tags[next_tag];
      if (!t.closing) {
        stack.push_back(next_tag);
        if (t.kind == TagKind::Link) out.links.push_back(t.link);
      } else {
        // With overlapping tags the one being closed need not be on top of the stack, so it is
        // found by its partner.
        for (size_t j = stack.size(); j-- > 0;) {
          if (tags[stack[j]].partner == next_tag) {
            stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(j));
            break;
          }
        }
      }
      i = t.end;
      ++next_tag;
      continue;
    }
    StyledChar c;
    c.cp = s[i];
    int link_index = -1;
    // Runs from the outermost tag to the innermost, so an inner colour, size or link overrides an
    // outer one.
    for (size_t k : stack) {
      const Tag& t = tags[k];
      switch (t.kind) {
        case TagKind::Bold: c.bold = true; break;
        case TagKind::Italic: c.italic = true; break;
        case TagKind::Color:
          c.has_color = true;
          c.color = t.color;
          break;
        case TagKind::Size: c.size = t.size; break;
        case TagKind::Link: {
          int idx = 0;
          // Counts the matched link openings before this one, which is its index in out.links
          // because those were pushed in the same order.
          for (size_t q = 0; q < k; ++q) idx += (tags[q].matched && !tags[q].closing && tags[q].kind == TagKind::Link);
          link_index = idx;
          break;
        }
      }
    }
    c.link = link_index;
    out.chars.push_back(c);
    ++i;
  }
  return out;
}

}  // namespace engine
