#pragma once

// One view of a recycling list re-bound to another data index.
class AdsorbSrToolArgs {
 public:
  AdsorbSrToolArgs(int itemIndex, int beforeID, int afterID)
      : itemIndex(itemIndex), beforeID(beforeID), afterID(afterID) {}
  int itemIndex;  // ring index of the view
  int beforeID;   // data index it showed
  int afterID;    // data index it shows now
};
