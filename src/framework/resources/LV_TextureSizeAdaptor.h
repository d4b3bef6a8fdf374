#pragma once

// Implemented by a view's component that adapts itself to the size of the texture put into it (texture setters call
// it with the texture's width and height in pixels).
class LV_TextureSizeAdaptor {
 public:
  virtual ~LV_TextureSizeAdaptor() = default;
  virtual void AdaptTextureSize(int texWidth, int texHeight) = 0;
};
