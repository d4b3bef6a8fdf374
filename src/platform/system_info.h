#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The machine as the developer tools and the plug-in bridge's device record describe it, read from the kernel and
// the firmware tables. The graphics lines describe the engine's CPU renderer (there is no graphics device).
struct SystemInfo {
  std::string operatingSystem;  // "Linux 6.1.0 (Debian GNU/Linux 12)"
  int systemMemoryMb = 0;
  std::string processorType;
  int processorCount = 0;
  std::string graphicsDeviceName = "Brimvale CPU rasteriser";
  std::string graphicsDeviceType = "Software";
  int graphicsMemoryMb = 0;
  int graphicsDeviceId = 0;
  std::string graphicsDeviceVendor = "Brimvale";
  int graphicsDeviceVendorId = 0;
  std::string deviceModel;  // the DMI product name, else "Unknown"
  std::string deviceName;   // the host name
  std::string deviceType = "Desktop";
  std::string deviceUniqueIdentifier;  // this app's own id for the machine (see DeviceUniqueId)
};

// Reads everything once per call (main thread or not; no state).
SystemInfo ReadSystemInfo(const std::string& dataDir);

// This app's id for the machine: a keyed hash (HMAC-SHA256, hex, 32 characters) of /etc/machine-id, so the raw
// machine id is never shown; without a machine id, a random id kept in "<dataDir>/device_id" (made on first use).
// Empty only when neither can be had (logged).
std::string DeviceUniqueId(const std::string& dataDir);
// The same from given inputs (tests): the machine id's text, or none.
std::string DeviceIdFromMachineId(const std::string& machineId);

}  // namespace platform
