#pragma once

#include <string>
#include <string_view>

// Links that come from remote configuration reach the platform's link opener only as web addresses: a non-empty
// "http://" or "https://" address without blanks or control characters. Anything else is logged (naming `where`)
// and dropped, so a remote record can never make the desktop open a file, a mail draft or another handler.
namespace RemoteLinkGate {

[[nodiscard]] bool IsWebAddress(std::string_view url);

// Opens the address when it is a web address; answers whether it went to the opener.
bool OpenWebAddress(const std::string& url, std::string_view where);

}  // namespace RemoteLinkGate
