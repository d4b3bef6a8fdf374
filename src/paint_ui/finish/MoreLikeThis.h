#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ui/shared/SinglePictureInfo.h"

// The finish panel's local choice of further pictures from the gallery list: unpainted pictures only, ad-unlock ones
// first or all in list order, at most `max`. Membership is kept in a set, so a choice over a long list is one pass.
class MoreLikeThis {
 public:
  struct Facts {
    std::function<bool(const std::string&)> isPainted;
    std::function<bool(const std::string&)> hasWatchedUnlockVideo;
  };
  // The catalogue's answers (DataHelper).
  static Facts CatalogueFacts();

  MoreLikeThis(const std::vector<SinglePictureInfo>& gallery, int max, Facts facts);

  // Video-unlock pictures whose video was not watched yet, until the list holds `max`.
  void CollectAd(std::vector<SinglePictureInfo>& list) const;
  // Free pictures (or video ones already unlocked) not in the list yet, at most `needNumber` more.
  void CollectFree(std::vector<SinglePictureInfo>& list, int needNumber) const;
  // Any picture not in the list yet, until it holds `max`.
  void CollectAll(std::vector<SinglePictureInfo>& list) const;
  // A draw of `random` in [0, 1): at 0.5 or more ad pictures first, topped up with free ones; else all in order.
  std::vector<SinglePictureInfo> Choose(float draw) const;

 private:
  const std::vector<SinglePictureInfo>& m_gallery;
  int m_max;
  Facts m_facts;
};

// The panel's own generator: seeded once from a random device, never reseeded from the clock, so two visits in the
// same second do not repeat one draw.
float MoreLikeThisDraw();
