#pragma once

#include <string>
#include <string_view>

namespace engine::net {

// What a request URL names, decided once at Send.
struct RequestUrl {
  enum class Kind { Http, File, Refused };
  Kind kind = Kind::Refused;
  std::string error;      // the engine's error text when refused
  std::string file_path;  // absolute, decoded path for Kind::File
};

// Checks and classifies a URL: CR, LF, spaces and control characters are refused; http and https go to the
// network; "file://" takes an absolute percent-decoded path (host "" or "localhost"); "jar:file://<pkg>!/assets/<rest>"
// maps to package_files_root + "/" + rest. A ".." segment in a package path is refused so that it cannot leave the
// package folder.
RequestUrl ClassifyRequestUrl(std::string_view url, std::string_view package_files_root);

// "%41" -> "A"; false on a broken escape or a decoded NUL.
bool PercentDecode(std::string_view text, std::string& out);

}  // namespace engine::net
