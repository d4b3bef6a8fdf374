/*
 * Gathers a description of the machine from system calls and small text files, with a fallback for
 * what cannot be read. ReadSystemInfo fills the record in one pass and leaves the identifier to
 * DeviceUniqueId, which derives it from the machine id or else keeps a random one in the data
 * folder. Both kinds of identifier have the same form, 32 lowercase hex digits.
 */
#include "platform/system_info.h"

#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace platform {
namespace {

// A missing file and an empty first line both give an empty string, which callers take as "not
// available".
std::string ReadFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

std::string ValueAfterColon(const std::string& line) {
  const auto colon = line.find(':');
  if (colon == std::string::npos) return {};
  std::string v = line.substr(colon + 1);
  const auto first = v.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : v.substr(first);
}

std::string Hex(const unsigned char* bytes, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    // High half first, so the byte 0x4f becomes "4f".
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 0xF]);
  }
  return out;
}

// The key only separates this app's ids from other users of the machine id; it is no secret.
constexpr char kDeviceIdKey[] = "brimvale-device-id";

}  // namespace

std::string DeviceIdFromMachineId(const std::string& machineId) {
  if (machineId.empty()) return {};
  unsigned char mac[32];
  unsigned int len = 0;
  // The 1 taken off leaves the terminating zero out of the key. Changing the key, or the 16 bytes
  // kept below, would give every machine a new id.
  HMAC(EVP_sha256(), kDeviceIdKey, static_cast<int>(sizeof(kDeviceIdKey) - 1),
       reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(), mac, &len);
  return Hex(mac, std::min<unsigned int>(len, 16));
}

std::string DeviceUniqueId(const std::string& dataDir) {
  const std::string fromMachine = DeviceIdFromMachineId(ReadFirstLine("/etc/machine-id"));
  if (!fromMachine.empty()) return fromMachine;
  if (dataDir.empty()) {
    LOG_WARNING("system info: no machine id and no data folder for a device id");
    return {};
  }
  const std::string path = dataDir + "/device_id";
  std::string kept = ReadFirstLine(path);
  // Only the length is checked: a missing, cut or longer line is replaced by a new id.
  if (kept.size() == 32) return kept;
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    LOG_WARNING("system info: no random bytes for a device id");
    return {};
  }
  kept = Hex(bytes, sizeof bytes);
  // The id is returned even if it could not be written; the next call would then make a different
  // one.
  if (!engine::files::WriteAllText(path, kept + "\n")) LOG_WARNING("system info: cannot keep the device id in " + path);
  return kept;
}

SystemInfo ReadSystemInfo(const std::string& dataDir) {
  SystemInfo info;
  struct utsname u {};
  std::string os = "Linux";
  if (uname(&u) == 0) os = std::string(u.sysname) + " " + u.release;
  std::ifstream release("/etc/os-release");
  for (std::string line; std::getline(release, line);) {
    if (line.rfind("PRETTY_NAME=", 0) == 0) {
      std::string name = line.substr(12);
      // The size test keeps a lone quote from counting as both the opening and the closing one.
      if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
      os += " (" + name + ")";
      break;
    }
  }
  info.operatingSystem = os;
  std::ifstream meminfo("/proc/meminfo");
  for (std::string line; std::getline(meminfo, line);) {
    if (line.rfind("MemTotal:", 0) == 0) {
      std::istringstream v(ValueAfterColon(line));
      long kb = 0;
      v >> kb;
      // The kernel gives kB: "MemTotal: 16384256 kB" becomes 16000, the fraction being dropped. An
      // unreadable number gives 0.
      info.systemMemoryMb = static_cast<int>(kb / 1024);
      break;
    }
  }
  std::ifstream cpu("/proc/cpuinfo");
  for (std::string line; std::getline(cpu, line);) {
    // Each processor repeats this line, so the first one is enough. The full "model name" keeps
    // the plain "model" line from matching.
    if (line.rfind("model name", 0) == 0) {
      info.processorType = ValueAfterColon(line);
      break;
    }
  }
  if (info.processorType.empty()) info.processorType = "Unknown";
  // The library may return 0 when it cannot tell the count.
  info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  info.deviceModel = ReadFirstLine("/sys/class/dmi/id/product_name");
  if (info.deviceModel.empty()) info.deviceModel = "Unknown";
  // Zero-filled and passed one byte short, so the name is terminated even if gethostname cuts it.
  char host[256] = {};
  info.deviceName = gethostname(host, sizeof host - 1) == 0 ? std::string(host) : std::string("localhost");
  info.deviceUniqueIdentifier = DeviceUniqueId(dataDir);
  return info;
}

}  // namespace platform
