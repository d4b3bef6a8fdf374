// Fuzzes URL classification: a refused URL always says why, and a file URL never yields a path that is relative,
// holds a NUL, or (for a package URL) leaves the package folder.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/net/request_url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string url(reinterpret_cast<const char*>(data), size);
  const std::string root = "/pkg/files";
  const auto r = engine::net::ClassifyRequestUrl(url, root);
  switch (r.kind) {
    case engine::net::RequestUrl::Kind::Refused:
      if (r.error.empty()) std::abort();
      break;
    case engine::net::RequestUrl::Kind::File:
      if (r.file_path.empty() || r.file_path.front() != '/' || r.file_path.find('\0') != std::string::npos)
        std::abort();
      if (url.rfind("jar:", 0) == 0 || url.rfind("JAR:", 0) == 0) {
        if (r.file_path.rfind(root + "/", 0) != 0) std::abort();
        const std::string inner = "/" + r.file_path.substr(root.size() + 1) + "/";
        if (inner.find("/../") != std::string::npos) std::abort();
      }
      break;
    case engine::net::RequestUrl::Kind::Http:
      for (char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) std::abort();
      }
      break;
  }
  return 0;
}
