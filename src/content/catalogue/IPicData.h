#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/PicDataType.h"

// What every kind of picture record answers (catalogue, daily, story-book and Christmas pictures).
class IPicData {
 public:
  virtual ~IPicData() = default;
  virtual const std::string& GetPicNameID() const = 0;
  // True when the picture's image data ships with the app.
  virtual bool GetIsLocal() const = 0;
  virtual PicDataType GetPicDataType() const = 0;
  virtual const std::string& GetClassName() const = 0;
  // Colour-replacement kind of the thumbnail, -1 for none.
  virtual int GetColorReplacementType() const = 0;
  virtual bool IsEventPic() const = 0;
  virtual bool IsSpecialPic() const = 0;
  virtual bool GetIsWallpaper() const = 0;
};

// What picture records ask of the data registry. The data manager sets the hook while it exists; without it
// the registry counts as absent.
struct PicDataRegistry {
  // The catalogue's special class name.
  static std::function<std::string()> specialClassName;
  static bool Exists() { return static_cast<bool>(specialClassName); }
};
