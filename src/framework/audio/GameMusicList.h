#pragma once

#include <string>
#include <vector>

// The painting music's track list: index 0 (the empty name) is silence, 1.. are the tracks. The order can be set
// remotely by a comma-separated list of the known track names; anything else keeps the built-in order.
// Track clips load from "Music/" + name. Main thread only.
class GameMusicList {
 public:
  static inline const std::vector<std::string> allMusicNames = {"gameplay_01", "gameplay_02", "gameplay_03"};

  static const std::vector<std::string>& musicNames() { return s_musicNames; }
  // Applies a remote order: every known track exactly once (empty pieces between commas are dropped); otherwise the
  // built-in order is kept and an error line names the value (the app keeps only errors). Answers whether the order was
  // taken.
  static bool GetMusicOrder(const std::string& configValue);
  // The index of a stored track name; empty or unknown names answer 0 (silence).
  static int IndexOf(const std::string& name);
  // Whether an index names an entry (negative or past the end does not).
  static bool IsValidIndex(int index) { return index >= 0 && index < static_cast<int>(s_musicNames.size()); }
  static std::string ClipPath(int index) {
    return IsValidIndex(index) ? "Music/" + s_musicNames[static_cast<size_t>(index)] : "";
  }
  static void ResetOrder();

 private:
  static std::vector<std::string> BuiltIn();
  static inline std::vector<std::string> s_musicNames = {"", "gameplay_01", "gameplay_02", "gameplay_03"};
};
