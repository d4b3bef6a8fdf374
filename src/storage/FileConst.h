#pragma once

// The data-save version text. No stored format reads or writes it; it is kept for callers that report it.
struct FileConst {
  static constexpr const char* DataSaveVersion = "1.0";
};
