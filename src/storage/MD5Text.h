#pragma once

#include <string>
#include <vector>

// The MD5 text of bytes as the check list publishes it: the Base64 of the 16-byte digest (24 characters).
std::string MD5Text(const std::vector<unsigned char>& bytes);
