#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The replay on the headless run's road, as the video-recording page uses it: the painted picture is prepared for
// a replay anew from its picture file, replayed with every frame captured, and the frames are copied into the
// output folder; optionally they are assembled into a video.
namespace paint_run {

struct ReplayOutcome {
  bool prepared = false;
  bool finished = false;     // the recorder reported its end
  bool writeFailed = false;  // a frame file could not be written
  int frameCount = 0;        // what the recorder reported
  int framesCopied = 0;      // frame files now in the output folder
  int frameWidth = 0, frameHeight = 0;
  double ms = 0;  // from the play call to the recorder's end
  bool videoAsked = false, videoMade = false;
  std::string videoPath, videoNote;
  std::string note;  // why the replay stopped short, when it did
};

// Frames go to "<outDir>/replay_frames/" (emptied first), the video to "<outDir>/<id>_replay.mp4".
ReplayOutcome RecordReplay(const std::string& picNameID, const std::string& outDir, bool makeVideo);

// The outcome as a JSON object for the run's summary.
nlohmann::json ToJson(const ReplayOutcome& r);

}  // namespace paint_run
