#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/codec/json.h"

// One remote file of the check list: its path on the network (only the last segment is used) and its published MD5.
struct FileCheckInfo {
  std::string file;
  std::string md5;
  BRIMVALE_JSON(FileCheckInfo, file, md5)
};

// The check list: the network's index of every remote file with its MD5.
struct NetCheckData {
  std::vector<FileCheckInfo> files;
  std::int64_t version = 0;
  BRIMVALE_JSON(NetCheckData, files, version)
};
