#pragma once

#include <string>

// A view that shows one picture by its id and hides itself for an empty id (the display-only picture cell). The
// joined long row reaches its halves through this, so it needs no more of them.
class IPictureIdView {
 public:
  virtual ~IPictureIdView() = default;
  virtual void SetItem(const std::string& picNameID) = 0;
};
