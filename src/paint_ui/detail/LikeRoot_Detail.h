#pragma once

#include <string>

#include "engine/canvas/text.h"
#include "engine/core/handle.h"
#include "ui/widgets/LV_LikeBase.h"

// The like button of the finish and detail panels: until the player first likes the picture it shows a "Like" label
// instead of the count; after that first like the count stays, liked or not.
class LikeRoot_Detail : public LV_LikeBase {
 public:
  static constexpr const char* kPraisedSprite = "detail_praised";
  static constexpr const char* kNoPraisedSprite = "detail_noPraised";
  static constexpr float kStepTime = 0.1f;

  engine::Handle<engine::Text> lb_like;

  void Init(const std::string& picName) override;
  bool isUnClickLike() const { return m_isUnClickLike; }

 protected:
  void __OnAfterBtnClick() override { m_isUnClickLike = false; }
  void __PlayTweener(bool praise) override;
  void __SetIcon(bool praise) override;

 private:
  bool m_isUnClickLike = false;
};
