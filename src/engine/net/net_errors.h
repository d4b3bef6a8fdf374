#pragma once

#include <string_view>

// The engine's request error texts. Callers compare against these, so each text is written here only.
namespace engine::net::errors {

inline constexpr std::string_view kNoInternet = "No Internet Connection";
inline constexpr std::string_view kAborted = "Request aborted";
inline constexpr std::string_view kTimeout = "Request timeout";
// Never produced by the engine; callers treat it as an abort.
inline constexpr std::string_view kUserAborted = "User Aborted";
inline constexpr std::string_view kMalformedUrl = "Malformed URL";
inline constexpr std::string_view kUnsupportedProtocol = "Unsupported protocol";
inline constexpr std::string_view kCannotResolve = "Cannot resolve destination host";
inline constexpr std::string_view kCannotConnect = "Cannot connect to destination host";
inline constexpr std::string_view kSslFailed = "SSL connection failed";
inline constexpr std::string_view kInterrupted = "Transfer interrupted";
inline constexpr std::string_view kMalformedResponse = "Malformed HTTP response";
inline constexpr std::string_view kTooLarge = "Response too large";
inline constexpr std::string_view kTooManyRedirects = "Too many redirects";
inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kCannotReadFile = "Cannot read file";
inline constexpr std::string_view kTextureDecodeFailed = "Texture decode failed";

}  // namespace engine::net::errors
