/*
 * Builds a table of queries on the player save, each with a check that tells whether the query
 * gave its neutral answer. The caller sets up the state, one with no save to hold changes, and
 * then runs the checks by name. Several checks first make a change to the same record, so a change
 * that was kept somewhere would show up in the query that follows. These are real calls on the
 * facade: run with a loaded save, they would alter it.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/catalogue/DataHelper.h"
#include "storage/LV_PlayerSaveConfig.h"

namespace content_cases {

// One row of the table. The name is a string literal, so the pointer stays valid for the whole
// program, and the checks capture nothing, so rows can be copied and kept freely.
struct NeutralCase {
  const char* name;
  // Returns true when the answer is neutral. That is mostly zero, false or nothing, but not
  // everywhere: IsEventDefaultUseFacebook is expected to answer true.
  std::function<bool()> neutral;
};

// Every player-save query of the data facade, each with a change of the same record first where the facade has
// one. Without a save to hold them (no data registry yet, or one before its load) the changes are dropped, so each
// query still answers its neutral value.
inline std::vector<NeutralCase> PlayerSaveNeutralCases() {
  // Building the table calls no query. The changes and queries run when the caller invokes a row,
  // so the state that counts is the one at that moment.
  return {
      {"GetMyPic", [] { return DataHelper::GetMyPic("p") == nullptr; }},
      {"IsPictureHasPainted", [] { return !DataHelper::IsPictureHasPainted("p"); }},
      {"IsPictureHasFinished", [] { return !DataHelper::IsPictureHasFinished("p"); }},
      {"IsPictureHasRemoveWatermark", [] { return !DataHelper::IsPictureHasRemoveWatermark("p"); }},
      {"GetCoin", [] { return DataHelper::GetCoin() == 0; }},
      {"GetAdToken", [] { return DataHelper::GetAdToken() == 0; }},
      {"GetBucketCount", [] { return DataHelper::GetBucketCount() == 0; }},
      {"GetAwardHintCount",
       [] {
         // An answer of 5 instead of 0 would mean that the change was kept without a save.
         DataHelper::SetAwardHintCount(5, true);
         return DataHelper::GetAwardHintCount() == 0;
       }},
      {"GetGDPRStatus",
       [] {
         // Set to true because false is the neutral answer; setting false would show nothing.
         DataHelper::SetGDPRStatus(true);
         return !DataHelper::GetGDPRStatus();
       }},
      {"GetIsEditChatStatus",
       [] {
         // As with the status above, the value set is the opposite of the neutral one.
         DataHelper::SetEditChatStatus(true);
         return !DataHelper::GetIsEditChatStatus();
       }},
      {"IsPicMyLike", [] { return !DataHelper::IsPicMyLike("p"); }},
      {"IsTalkTexMyLike", [] { return !DataHelper::IsTalkTexMyLike(3); }},
      {"IsContainSharePicTalkText", [] { return !DataHelper::IsContainSharePicTalkText("p"); }},
      {"GetPictureEnterCount",
       [] {
         // If this one entry were kept, the count would be 1 instead of 0.
         DataHelper::RecordPictureEnterCount("p");
         return DataHelper::GetPictureEnterCount("p") == 0;
       }},
      {"GetDisFirstOpenDays", [] { return DataHelper::GetDisFirstOpenDays() == 0 && DataHelper::CheckTutorialSort(); }},
      {"GetAllMyPic", [] { return !DataHelper::GetAllMyPic(true) && !DataHelper::GetAllMyPic(false); }},
      {"GetAllMyFinishedPic", [] { return !DataHelper::GetAllMyFinishedPic(); }},
      {"GetAllMyUnFinishedPic", [] { return !DataHelper::GetAllMyUnFinishedPic(); }},
      {"GetSaveData", [] { return DataHelper::GetSaveData() == nullptr; }},
      {"GetAttribute",
       [] {
         // Tries adding to the attribute, setting it to 4 and counting a watched video; the
         // attribute must still read 0 after all three.
         DataHelper::AddAttribute(PlayerAttribute::finishedPicNum);
         DataHelper::UpdateAttribute(PlayerAttribute::finishedPicNum, 4);
         DataHelper::AddWatchVideoCount();
         return DataHelper::GetAttribute(PlayerAttribute::finishedPicNum) == 0;
       }},
      {"CheckUniqueEvent",
       [] {
         // The string goes in with a known content because both queries can write to it. A miss
         // has to return false and also leave the caller's string alone, so a stored "v" or a
         // cleared string fails the check.
         std::string value = "kept";
         DataHelper::SetUniqueEvent("e", "v");
         // The comparison with "kept" stands last so that it sees what either query wrote.
         return !DataHelper::CheckUniqueEvent("e", value) && !DataHelper::GetUniqueEventValue("e", value) &&
                value == "kept";
       }},
      {"IsBonusEventIdHasCollected", [] { return !DataHelper::IsBonusEventIdHasCollected("b"); }},
      {"GetAllBonusCollectedEventPicIDs", [] { return !DataHelper::GetAllBonusCollectedEventPicIDs(); }},
      {"IsEventIdHasCollected", [] { return !DataHelper::IsEventIdHasCollected("e"); }},
      {"GetAllCollectedEventIds", [] { return !DataHelper::GetAllCollectedEventIds(); }},
      {"GetAllCollectedEventPicIDs", [] { return !DataHelper::GetAllCollectedEventPicIDs(); }},
      {"player_GetAllChristmasCollections", [] { return DataHelper::player_GetAllChristmasCollections() == nullptr; }},
      {"player_IsChristmasCollectionsHasGet", [] { return !DataHelper::player_IsChristmasCollectionsHasGet("c"); }},
      {"player_GetChristmasCollections", [] { return DataHelper::player_GetChristmasCollections("x") == nullptr; }},
      {"player_IsChristmasEventHasGet", [] { return !DataHelper::player_IsChristmasEventHasGet("x"); }},
      {"player_IsStoryCollectionsHasGet", [] { return !DataHelper::player_IsStoryCollectionsHasGet("c"); }},
      {"player_GetAllStoryCollections", [] { return !DataHelper::player_GetAllStoryCollections(); }},
      {"GetAllMyLikePic", [] { return DataHelper::GetAllMyLikePic() == nullptr; }},
      {"IsPicHasWatchedUnlockVideo",
       [] {
         // Recorded as watched first, so an answer of true would give away a kept change.
         DataHelper::AddWatchUnlockVideoPic("p");
         return !DataHelper::IsPicHasWatchedUnlockVideo("p");
       }},
      {"IsInGallery", [] { return !DataHelper::IsInGallery("p"); }},
      {"IsEventDefaultUseFacebook", [] { return DataHelper::IsEventDefaultUseFacebook(); }},
      {"DeletePicSaveData",
       [] {
         // Here the change is a deletion: it has to return normally with no record to delete, and
         // the picture is still not found afterwards.
         DataHelper::DeletePicSaveData("p", false);
         return !DataHelper::GetMyPic("p");
       }},
  };
}

}  // namespace content_cases
