/*
 * Sorts a request URL into Http, File or Refused by its text alone, without touching network or
 * disk. ClassifyRequestUrl refuses blanks and control bytes first, then tries the package, file
 * and http prefixes in turn; a URL that matches none is refused. Both file forms are decoded by
 * PercentDecode, and failed checks go through Refuse, which leaves the path empty.
 */
#include "engine/net/request_url.h"

#include <cctype>

#include "engine/net/net_errors.h"

namespace engine::net {
namespace {

RequestUrl Refuse(std::string_view error) {
  RequestUrl r;
  r.error = std::string(error);
  return r;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Compares whole segments, so "a/../b" is caught and "a..b" is not. At the last segment end is
// path.size(), start becomes one more, and the loop stops.
bool HasDotDotSegment(std::string_view path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

RequestUrl FromFileUrl(std::string_view rest) {
  // rest = host + absolute path.
  size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return Refuse(errors::kMalformedUrl);
  std::string_view host = rest.substr(0, slash);
  // The size check turns the prefix test into equality; without it "localhost2" would pass.
  bool local_host = host.size() == std::string_view("localhost").size() && StartsWithNoCase(host, "localhost");
  if (!host.empty() && !local_host) return Refuse(errors::kMalformedUrl);
  RequestUrl r;
  if (!PercentDecode(rest.substr(slash), r.file_path)) return Refuse(errors::kMalformedUrl);
  r.kind = RequestUrl::Kind::File;
  return r;
}

}  // namespace

bool PercentDecode(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Both digits must lie inside text: for "%4", i + 2 is 2 and so is the size, so it fails
    // before text[2] is read.
    if (i + 2 >= text.size()) return false;
    int hi = HexValue(text[i + 1]);
    int lo = HexValue(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    char c = static_cast<char>(hi * 16 + lo);
    if (c == '\0') return false;
    out.push_back(c);
    i += 2;
  }
  return true;
}

RequestUrl ClassifyRequestUrl(std::string_view url, std::string_view package_files_root) {
  for (char c : url) {
    // As a signed char, a byte from 0x80 up would be negative and count as a control character;
    // unsigned, UTF-8 bytes pass.
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return Refuse(errors::kMalformedUrl);
  }
  if (StartsWithNoCase(url, "jar:file://")) {
    std::string_view rest = url.substr(std::string_view("jar:file://").size());
    constexpr std::string_view kAssets = "!/assets/";
    size_t bang = rest.find(kAssets);
    if (bang == std::string_view::npos) return Refuse(errors::kMalformedUrl);
    RequestUrl r;
    std::string inner;
    // The segment test runs on the decoded text, so "%2e%2e/x" is refused just like "../x".
    if (!PercentDecode(rest.substr(bang + kAssets.size()), inner) || HasDotDotSegment(inner)) {
      return Refuse(errors::kMalformedUrl);
    }
    r.kind = RequestUrl::Kind::File;
    r.file_path = std::string(package_files_root) + "/" + inner;
    return r;
  }
  if (StartsWithNoCase(url, "file://")) return FromFileUrl(url.substr(std::string_view("file://").size()));
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (StartsWithNoCase(url, scheme)) {
      std::string_view rest = url.substr(scheme.size());
      if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
        return Refuse(errors::kMalformedUrl);
      }
      RequestUrl r;
      r.kind = RequestUrl::Kind::Http;
      return r;
    }
  }
  size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return Refuse(errors::kMalformedUrl);
  for (size_t i = 0; i < colon; ++i) {
    char c = url[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
      return Refuse(errors::kMalformedUrl);
    }
  }
  return Refuse(errors::kUnsupportedProtocol);
}

}  // namespace engine::net
