#pragma once

#include <string>
#include <string_view>

// A path on the content network, relative to the host and beginning with "/", plus the index of the host it is
// fetched from. The path is the key for joining requests; retries move the host index on.
class LV_Url {
 public:
  // Starts at host 0: the host weights never choose the host.
  explicit LV_Url(std::string urlContent) : m_UrlContent(std::move(urlContent)) {}

  // "http://" + the host at the index; an index outside the host list uses host 0.
  std::string GetCurrentCDN() const;
  // GetCurrentCDN() + the path: the address requested.
  std::string GetCurrentUrl() const;
  // The next host, wrapping around.
  void ChangeCDN();

  // The last segment of the path (percent-decoded), with and without its extension.
  std::string GetFileName() const;
  std::string GetFileNameWithoutExtension() const;

  int GetCurrentCDNIndex() const { return m_CurrentCDNIndex; }
  const std::string& urlContent() const { return m_UrlContent; }

  // One path segment in percent-encoded form: every byte outside A-Z a-z 0-9 "-._~" becomes "%XX".
  static std::string EncodeSegment(std::string_view segment);
  // The reverse; a "%" not followed by two hexadecimal digits stays as it is.
  static std::string DecodeSegment(std::string_view segment);

 private:
  std::string m_UrlContent;
  int m_CurrentCDNIndex = 0;
};
