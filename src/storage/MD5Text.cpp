/*
 * Passes the bytes to the engine's MD5 routine, which returns Base64.
 */
#include "storage/MD5Text.h"

#include "engine/io/codec/md5.h"

std::string MD5Text(const std::vector<unsigned char>& bytes) { return engine::Md5Base64(bytes); }
