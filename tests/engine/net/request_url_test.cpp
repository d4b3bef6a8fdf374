/*
 * Runs a table of URLs through ClassifyRequestUrl, which sorts them into HTTP requests, local
 * files and refusals without opening anything. A file URL comes back as a decoded path, and a
 * packaged jar URL is mapped into the folder passed as the second argument. Refusals carry one of
 * the engine's error texts.
 */
#include "engine/net/request_url.h"

#include <gtest/gtest.h>

#include "engine/net/net_errors.h"

namespace engine::net {
namespace {

using Kind = RequestUrl::Kind;

// In the table, file_path is filled just for Kind::File and error just for Kind::Refused.
struct UrlCase {
  const char* url;
  Kind kind;
  std::string_view error;
  const char* file_path;
};

TEST(RequestUrl, ClassifiesSchemesAndRefusesUnsafeText) {
  // Escapes are decoded before the path is judged: "%2e%2e" counts as ".." and "%00" is refused,
  // since a zero byte would end a C path early. For jar URLs the text after "!/assets/" is joined
  // to the folder, so Data/Config.json becomes /pkg/files/Data/Config.json.
  const UrlCase cases[] = {
      {"http://cdn.example/Quenlow/1.0/a.lv", Kind::Http, "", ""},
      {"HTTPS://cdn.example/x", Kind::Http, "", ""},
      {"http://", Kind::Refused, errors::kMalformedUrl, ""},
      {"http:///path", Kind::Refused, errors::kMalformedUrl, ""},
      {"http://host/a b", Kind::Refused, errors::kMalformedUrl, ""},
      {"http://host/a\r\nX-Injected: 1", Kind::Refused, errors::kMalformedUrl, ""},
      {"http://host/\x01", Kind::Refused, errors::kMalformedUrl, ""},
      {"ftp://host/file", Kind::Refused, errors::kUnsupportedProtocol, ""},
      {"gopher://host", Kind::Refused, errors::kUnsupportedProtocol, ""},
      {"no scheme at all", Kind::Refused, errors::kMalformedUrl, ""},
      {"cdn.example/x", Kind::Refused, errors::kMalformedUrl, ""},
      {"file:///tmp/a%20b.txt", Kind::File, "", "/tmp/a b.txt"},
      {"file://localhost/tmp/x", Kind::File, "", "/tmp/x"},
      {"file://LOCALHOST/tmp/x", Kind::File, "", "/tmp/x"},
      {"file://otherhost/tmp/x", Kind::Refused, errors::kMalformedUrl, ""},
      {"file://localhostx/tmp/x", Kind::Refused, errors::kMalformedUrl, ""},
      {"file:///tmp/%zz", Kind::Refused, errors::kMalformedUrl, ""},
      {"file:///tmp/%00evil", Kind::Refused, errors::kMalformedUrl, ""},
      {"file:///tmp/trailing%2", Kind::Refused, errors::kMalformedUrl, ""},
      {"jar:file:///app.apk!/assets/Data/Config.json", Kind::File, "", "/pkg/files/Data/Config.json"},
      {"jar:file:///app.apk!/assets/../../etc/passwd", Kind::Refused, errors::kMalformedUrl, ""},
      {"jar:file:///app.apk!/assets/a/%2e%2e/b", Kind::Refused, errors::kMalformedUrl, ""},
      {"jar:file:///app.apk/assets/x", Kind::Refused, errors::kMalformedUrl, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    RequestUrl r = ClassifyRequestUrl(c.url, "/pkg/files");
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.file_path, c.file_path);
  }
}

}  // namespace
}  // namespace engine::net
