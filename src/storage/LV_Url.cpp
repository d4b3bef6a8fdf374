/*
 * Joins a content path to a host and converts names to and from their percent-encoded form. The
 * host is looked up in the current list of LV_UrlDef at each call, so an existing URL follows a
 * replaced list. Only ChangeCDN moves the index; the path stays fixed.
 */
#include "storage/LV_Url.h"

#include "storage/LV_UrlDef.h"

std::string LV_Url::GetCurrentCDN() const {
  // A copy of the list, so the range check and the lookup agree even if another thread replaces
  // the hosts in between.
  const auto hosts = LV_UrlDef::kCDNUrlPrefixs();
  const bool inside = m_CurrentCDNIndex >= 0 && static_cast<std::size_t>(m_CurrentCDNIndex) < hosts.size();
  return std::string(LV_UrlDef::kProtocolPrefixs) + hosts[inside ? static_cast<std::size_t>(m_CurrentCDNIndex) : 0];
}

std::string LV_Url::GetCurrentUrl() const { return GetCurrentCDN() + m_UrlContent; }

void LV_Url::ChangeCDN() {
  const int count = static_cast<int>(LV_UrlDef::kCDNUrlPrefixs().size());
  const int next = m_CurrentCDNIndex + 1;
  // With 3 hosts the index runs 0, 1, 2, 0; with one host it stays 0. The remainder needs a
  // non-empty list, which SetContentHosts ensures.
  m_CurrentCDNIndex = next < 0 ? 0 : next % count;
}

std::string LV_Url::GetFileName() const {
  const auto slash = m_UrlContent.rfind('/');
  const std::string_view last =
      slash == std::string::npos ? std::string_view(m_UrlContent) : std::string_view(m_UrlContent).substr(slash + 1);
  // Decoded after the split, so an encoded slash (%2F) inside the name does not cut it.
  return DecodeSegment(last);
}

std::string LV_Url::GetFileNameWithoutExtension() const {
  std::string name = GetFileName();
  const auto dot = name.rfind('.');
  // Only the last extension goes: "a.b.png" gives "a.b", and a name without a dot is kept whole.
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::string LV_Url::EncodeSegment(std::string_view segment) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(segment.size());
  for (const char c : segment) {
    // Where char is signed, bytes from 0x80 up are negative and would index outside kHex; as
    // unsigned, 0xC3 gives "%C3".
    const auto u = static_cast<unsigned char>(c);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

std::string LV_Url::DecodeSegment(std::string_view segment) {
  std::string out;
  out.reserve(segment.size());
  for (std::size_t i = 0; i < segment.size(); ++i) {
    // Both digits must lie inside the segment: in "%41" i + 2 is 2, below the size 3, and the
    // result is 4 * 16 + 1 = 65, "A". A trailing "%4" is copied unchanged.
    if (segment[i] == '%' && i + 2 < segment.size() && HexValue(segment[i + 1]) >= 0 && HexValue(segment[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(segment[i + 1]) * 16 + HexValue(segment[i + 2]));
      i += 2;
    } else {
      out += segment[i];
    }
  }
  return out;
}
