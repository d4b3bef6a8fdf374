/*
 * Presses the finish panel's buttons one after another during a headless run and judges each press
 * by the files that appear on disk. RunAskedFinishActions is the gate in front of
 * RunFinishActions, which waits for the panel, then gives each action a Road: the button, the
 * folder to watch, a test for completeness and a frame limit. The folder is listed before the tap,
 * and frames are run until the files added since then pass the test. Failures are gathered as
 * error texts in the JSON answer, and allDone sums them up.
 */
#include "app/PaintRunFinishActions.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "framework/hubs/UIBridge.h"
#include "paint_ui/windows/Panel_PaintFinish.h"
#include "platform/photo_album.h"
#include "platform/share_sheet.h"
#include "storage/PathDefine.h"
#include "ui/UIManager.h"
#include "ui/driver/UiDriver.h"

namespace paint_run {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPanel = "Panel_PaintFinish";
constexpr const char* kRow = "Panel_PaintFinish/Root/Scroll/Content/Page/bottomPanel/ButtonRow/";
constexpr const char* kSavedPopup = "Panel_SavePicMessage";
constexpr const char* kSavedPopupOk = "Panel_SavePicMessage/Root/Bg/okBtn";
constexpr const char* kRecordWindow = "Panel_RecordLoading";
// Bounds that only keep a broken run from hanging: the enter and first replay (seconds), a video build (the video
// maker gives up after 120 s of its own).
constexpr int kEnterFrameBound = 3'000;
constexpr int kFileFrameBound = 3'000;
constexpr int kVideoFrameBound = 12'000;
constexpr int kPopupOpenFrames = 60;
constexpr int kUncoverFrameBound = 300;  // a closing popup's mask fades

// Tests before each step and once more after the last one, so a condition that already holds costs
// no frame and one that comes true in the final frame still counts. A bound of 1 means test, one
// frame, test.
bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done, int bound) {
  for (int i = 0; i < bound; ++i) {
    if (done()) return true;
    step();
  }
  return done();
}

// Every regular file under the folder (none when it does not exist).
std::set<std::string> FilesUnder(const std::string& folder) {
  // Paths are kept absolute and normalised so that two walks of one folder give equal strings for
  // the same file, which the comparison in NewFiles relies on.
  std::set<std::string> out;
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return out;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) out.insert(fs::absolute(it->path()).lexically_normal().string());
  return out;
}

// Newness is decided by path alone, and the answer is in sorted order because it is drawn from a
// set.
std::vector<std::string> NewFiles(const std::set<std::string>& before, const std::string& folder) {
  std::vector<std::string> out;
  for (const std::string& f : FilesUnder(folder))
    if (!before.contains(f)) out.push_back(f);
  return out;
}

bool EndsWith(const std::string& s, std::string_view tail) { return s.ends_with(tail); }

bool NonEmpty(const std::string& file) {
  std::error_code ec;
  // On failure file_size returns the largest unsigned value, which is above 0, so it is the ec
  // test that turns a missing file into false.
  return fs::file_size(file, ec) > 0 && !ec;
}

// A file the share sheet placed in its outbox and its record ("NNN_name", "NNN_name.json").
std::vector<std::string> SharedWithRecord(const std::vector<std::string>& fresh, std::string_view extension) {
  // With 001_a.png and 001_a.png.json both new, both are returned, picture first. While the record
  // is still absent the answer stays empty and the caller keeps waiting. A record never passes the
  // extension test itself, since it ends in .json.
  std::vector<std::string> out;
  for (const std::string& f : fresh) {
    if (!EndsWith(f, extension) || !NonEmpty(f)) continue;
    const std::string record = f + ".json";
    if (std::find(fresh.begin(), fresh.end(), record) == fresh.end()) continue;
    out.push_back(f);
    out.push_back(record);
  }
  return out;
}

// Empty files are left out, so a file that has been created but not yet filled does not end the
// wait.
std::vector<std::string> WithExtension(const std::vector<std::string>& fresh, std::string_view extension) {
  std::vector<std::string> out;
  for (const std::string& f : fresh)
    if (EndsWith(f, extension) && NonEmpty(f)) out.push_back(f);
  return out;
}

bool Shown(const char* window) {
  UIManager* windows = UIManager::InstanceNotAutoCreate();
  return windows && windows->IsShown(window);
}

std::string ShownWindows() {
  std::string names;
  if (UIManager* windows = UIManager::InstanceNotAutoCreate())
    for (LV_AWindow* w : windows->GetAllShownWindows()) names += (names.empty() ? "" : ", ") + w->sceneObject()->name();
  return names;
}

// Looked up anew on each call; null when there is no window manager, no such window, or a window
// of another type.
Panel_PaintFinish* FinishPanel() {
  UIManager* windows = UIManager::InstanceNotAutoCreate();
  return windows ? dynamic_cast<Panel_PaintFinish*>(windows->FindWindow(kPanel)) : nullptr;
}

bool ButtonReady(const engine::Handle<LV_BtnScale>& b) {
  return b.Get() && b->interactable() && b->sceneObject()->ActiveInHierarchy();
}

// What RunFinishActions needs to know about one action, so that its loop can treat all of them
// alike.
struct Road {
  const char* button;
  std::string folder;  // where the action writes
  // The action's files among those new in the folder, once all are there; empty until then.
  std::function<std::vector<std::string>(const std::vector<std::string>&)> done;
  // Frames to wait for done to give a non-empty answer before the action counts as failed.
  int bound;
};

Road RoadOf(FinishAction action, const std::string& id) {
  switch (action) {
    case FinishAction::Save:
      return {"btn_save", platform::PhotoAlbum::Get().Root(),
              [](const std::vector<std::string>& fresh) {
                // A single .tmp file among the new ones voids the whole answer, even when a
                // finished .png is already there.
                std::vector<std::string> out = WithExtension(fresh, ".png");
                for (const std::string& f : fresh)
                  if (EndsWith(f, ".tmp")) return std::vector<std::string>();  // the worker still writes
                return out;
              },
              kFileFrameBound};
    case FinishAction::Share:
      return {"btn_share", platform::ShareSheet::OutboxFolder(),
              [](const std::vector<std::string>& fresh) { return SharedWithRecord(fresh, ".png"); }, kFileFrameBound};
    case FinishAction::Video: break;
  }
  // The path is worked out once and captured by value, because the lambda is called after this
  // function has returned.
  const std::string cached = PathDefine::GetVideoCachePath(id + ".mp4");
  return {"btn_shareVideo", platform::ShareSheet::OutboxFolder(),
          [cached](const std::vector<std::string>& fresh) {
            std::vector<std::string> out = SharedWithRecord(fresh, ".mp4");
            // The video counts as done only when three things hold together: the shared MP4 and
            // its record exist, the recording window is gone, and the cached MP4 has content.
            if (out.empty() || Shown(kRecordWindow) || cached.empty() || !NonEmpty(cached))
              return std::vector<std::string>();
            // The cached MP4 is not searched for among the new files, so it is added by its known
            // path, ahead of the shared copy and the record.
            out.insert(out.begin(), fs::absolute(cached).lexically_normal().string());
            return out;
          },
          kVideoFrameBound};
}

}  // namespace

// These words are both the spelling ParseFinishActions accepts and the keys under "actions" in the
// summary, so changing one changes the command line and the output together.
const char* FinishActionName(FinishAction action) {
  switch (action) {
    case FinishAction::Save: return "save";
    case FinishAction::Share: return "share";
    case FinishAction::Video: return "video";
  }
  return "?";
}

std::optional<std::vector<FinishAction>> ParseFinishActions(const std::string& list, std::string& error) {
  std::vector<FinishAction> out;
  std::stringstream in(list);
  std::string name;
  // An empty piece in the middle, as in "save,,share", arrives here as an empty name and is
  // refused as unknown.
  while (std::getline(in, name, ',')) {
    std::optional<FinishAction> action;
    for (FinishAction a : {FinishAction::Save, FinishAction::Share, FinishAction::Video})
      if (name == FinishActionName(a)) action = a;
    if (!action) {
      error = "--finish-actions takes save, share and video, not '" + name + "'";
      return std::nullopt;
    }
    if (std::find(out.begin(), out.end(), *action) != out.end()) {
      error = "--finish-actions names '" + name + "' twice";
      return std::nullopt;
    }
    out.push_back(*action);
  }
  // getline yields no empty piece after a final comma: "save," gives just "save". The trailing
  // comma therefore needs its own test, and an empty list is caught by out being empty.
  if (out.empty() || list.ends_with(',')) {
    error = "--finish-actions needs a list such as save,share,video";
    return std::nullopt;
  }
  return out;
}

nlohmann::json RunFinishActions(UiDriver& driver, const std::function<void()>& step, const std::string& pictureId,
                                const std::vector<FinishAction>& actions, bool& allDone) {
  allDone = false;
  // A latch: once this picture's replay has ended it stays true, so the panel may become ready
  // before or after that moment. Replays of other pictures are ignored. The handler is connected
  // before the first frame is run here, so an end during the wait is seen.
  bool replayed = false;
  auto replays = UIBridge::onReplayFinished.Connect(
      [&](const std::shared_ptr<ReplayFinishArgs>& a) { replayed = replayed || a->picName == pictureId; });
  nlohmann::json part = {{"shown", false}, {"replayFinished", false}, {"actions", nlohmann::json::object()}};
  Panel_PaintFinish* panel = nullptr;
  // Shown, entered (its buttons enabled at the end of the enter) and the first replay played to its end.
  const bool ready = PumpUntil(
      step,
      [&] {
        panel = FinishPanel();
        return panel && panel->IsShown() && !panel->isPlayingAnimation() && ButtonReady(panel->btn_save) && replayed;
      },
      kEnterFrameBound);
  part["shown"] = panel && panel->IsShown();
  part["replayFinished"] = replayed;
  if (!ready) {
    part["error"] = "the finish panel did not enter and replay the picture";
    return part;
  }
  bool ok = true;
  for (FinishAction action : actions) {
    const Road road = RoadOf(action, pictureId);
    nlohmann::json entry = {{"files", nlohmann::json::array()}};
    // The snapshot has to come before the tap; a file written while the tap is carried out would
    // otherwise count as old and the wait would run to its bound.
    const std::set<std::string> before = FilesUnder(road.folder);
    const std::string path = std::string(kRow) + road.button;
    std::vector<std::string> files;
    if (const UiResult tap = driver.Tap(path, kUncoverFrameBound); !tap) {
      entry["error"] = tap.message + " (shown: " + ShownWindows() + ")";
    } else if (!PumpUntil(
                   step, [&] { return !(files = road.done(NewFiles(before, road.folder))).empty(); }, road.bound)) {
      entry["error"] = std::string("no file came of ") + road.button + " in " + road.folder;
    }
    for (const std::string& f : files) entry["files"].push_back(f);
    // The saved-picture popup covers the row: it is closed as a player closes it.
    if (PumpUntil(
            step, [] { return Shown(kSavedPopup); }, action == FinishAction::Save ? 600 : 1)) {
      // The wait above lasts up to 600 frames for a save and a single frame for the other actions.
      // A popup that does not show is no error.
      static_cast<void>(driver.WaitFrames(kPopupOpenFrames));  // its buttons show once it has popped open
      const UiResult closed = driver.Tap(kSavedPopupOk, kUncoverFrameBound);
      if (!closed || !driver.WaitHidden(kSavedPopup))
        entry["error"] = "the saved-picture popup did not close: " + closed.message;
    }
    // The next action needs the row usable again. The result is dropped, so running out of frames
    // here is not itself recorded as an error.
    PumpUntil(
        step, [&] { return FinishPanel() && ButtonReady(FinishPanel()->btn_save); }, kEnterFrameBound);
    // A failed action does not stop the later ones; it only keeps allDone from becoming true.
    ok = ok && !entry.contains("error");
    part["actions"][FinishActionName(action)] = entry;
  }
  allDone = ok;
  return part;
}

nlohmann::json RunAskedFinishActions(UiDriver& driver, const std::function<void()>& step, const std::string& pictureId,
                                     const std::vector<FinishAction>& actions, bool finishPanelOpen, std::string& error,
                                     bool& allDone) {
  allDone = true;
  // With nothing asked, or a run that has already failed, the answer is a null JSON value, allDone
  // stays true and the earlier error is left as it was.
  if (actions.empty() || !error.empty()) return nlohmann::json();
  if (!finishPanelOpen) {
    allDone = false;
    error = "the finish panel did not open, so no finish action was pressed";
    return {{"shown", false}, {"error", error}};
  }
  nlohmann::json part = RunFinishActions(driver, step, pictureId, actions, allDone);
  if (!allDone && part.contains("error")) error = part["error"].get<std::string>();
  return part;
}

}  // namespace paint_run
