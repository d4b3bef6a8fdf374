/*
 * Answers calls made by method name from a table that pairs each name with its expected argument
 * kinds and a function to run. CallMethod records the call, checks it under the mutex, then runs
 * the function with the mutex released; the typed variants add a check on the returned kind. Some
 * functions return a fixed value, some log and record what was asked, and others pass the work to
 * the photo album, share sheet or video maker. Results of that work return through PostReply,
 * which queues them for the receiver set at the time of delivery.
 */
#include "platform/host_activity.h"

#include <sys/utsname.h>

#include "engine/core/build_info.h"
#include "engine/core/log.h"
#include "platform/deliver.h"
#include "engine/io/codec/base64.h"
#include "platform/event_recorder.h"
#include "platform/photo_album.h"
#include "platform/share_sheet.h"
#include "platform/video_maker.h"

namespace platform {
namespace {

// These must equal the positions of the types in HostValue, because CallMethod compares them with
// the variant's index. Position 0 is the empty value, so no argument kind uses it.
constexpr int kString = 1, kInt = 2, kFloat = 3, kBool = 4;
constexpr const char* kShareSubject = "quenlow";
constexpr const char* kHostAlbumName = "QuenlowPicture";  // the album of the app's own saves

std::string KindName(int kind) {
  switch (kind) {
    case kString: return "string";
    case kInt: return "int";
    case kFloat: return "float";
    case kBool: return "bool";
  }
  return "none";
}

// Joins the system name and the kernel release, as in "Linux 6.1.0", and falls back to the bare
// name when uname fails.
std::string OsVersion() {
  utsname u{};
  if (uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

nlohmann::ordered_json ArgsJson(const std::vector<HostValue>& args) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const auto& a : args) {
    std::visit(
        [&](const auto& v) {
          // An empty value becomes null instead of being skipped, so each argument keeps its
          // position in the array.
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) out.push_back(nullptr);
          else out.push_back(v);
        },
        a);
  }
  return out;
}

}  // namespace

HostActivity& HostActivity::Get() {
  static HostActivity host;
  return host;
}

// The readable text goes to the log, while the arguments go to the event record under the method's
// name.
void HostActivity::Notice(std::string_view method, const std::vector<HostValue>& args, std::string_view what) {
  LOG_INFO("host: " + std::string(what));
  EventRecorder::Get().Record(EventRecorder::kHost, method, {{"args", ArgsJson(args)}});
}

// Runs once, from CallMethod with the mutex held, so it must not lock. The functions it stores run
// later without the mutex, and only after the argument count and kinds have been checked, which is
// why they index and unpack arguments directly.
void HostActivity::BuildTable() {
  // Builders for fixed answers. A method built with none returns the empty value, so calling it
  // through CallString, CallInt or CallBool throws HostError.
  auto none = [](const std::vector<HostValue>&) { return HostValue{}; };
  auto text = [](std::string s) { return [s](const std::vector<HostValue>&) { return HostValue{s}; }; };
  auto flag = [](bool b) { return [b](const std::vector<HostValue>&) { return HostValue{b}; }; };
  auto str = [](const std::vector<HostValue>& a, size_t i) { return std::get<std::string>(a[i]); };

  table_ = {
      {"InitGameSDK", {{}, [this](const auto&) { return HostValue{sdk_ids_}; }}},
      {"GetOSVersion", {{}, [](const auto&) { return HostValue{OsVersion()}; }}},
      {"GetEnterType", {{}, [this](const auto&) { return HostValue{enter_type_}; }}},
      {"Log",
       {{kString},
        [str](const auto& a) {
          LOG_INFO("host log: " + str(a, 0));
          return HostValue{};
        }}},
      {"vibrator",
       {{kInt},
        [this](const auto& a) {
          Notice("vibrator", a, "vibrate level " + std::to_string(std::get<int32_t>(a[0])));
          return HostValue{};
        }}},
      {"CheckStoragePermission", {{}, flag(true)}},
      {"GetPushState", {{}, flag(true)}},
      {"OpenPush",
       {{kString, kString, kInt},
        [this, str](const auto& a) {
          // Only the hour and the first text are logged; the event record gets all three
          // arguments.
          Notice("OpenPush", a, "daily reminder at hour " + std::to_string(std::get<int32_t>(a[2])) + ": " + str(a, 0));
          return HostValue{};
        }}},
      {"ClosePush",
       {{},
        [this](const auto& a) {
          Notice("ClosePush", a, "daily reminder cancelled");
          return HostValue{};
        }}},
      {"IsInstallApp", {{kString}, flag(false)}},
      {"GetFbBuffer", {{}, [this](const auto&) { return HostValue{opening_link_}; }}},
      {"SendAndroidEMail",
       {{kString, kString, kString},
        [this, str](const auto& a) {
          Notice("SendAndroidEMail", a, "mail to " + str(a, 0));
          // Returns a string, not the empty value, so CallString accepts this method.
          return HostValue{std::string()};
        }}},
      {"TurnToRate",
       {{},
        [this](const auto& a) {
          Notice("TurnToRate", a, "store page for rating");
          return HostValue{};
        }}},
      {"GetAppVersion", {{}, text(std::string(engine::BuildVersion()))}},
      {"GetSDKVersion", {{}, text("")}},
      {"IsBannerSuc", {{}, flag(false)}},
      {"IsInterstitialADSuc", {{kString}, flag(false)}},
      {"ShowInterstitialAD", {{kString, kInt, kInt}, none}},
      {"ShowBottomADBannar", {{kString}, none}},
      {"HiddenBottomADBannar", {{}, none}},
      {"ShowNativeADBannar", {{kString}, none}},
      {"HiddenNativeADBannar", {{}, none}},
      {"IsRewardVideoSuc", {{kString}, flag(false)}},
      {"ShowRewardVideo", {{kString}, none}},
      {"HiddenAllAds", {{}, none}},
      {"AdLifeCycle", {{kInt}, none}},
      {"SendFlurryEvent",
       {{kString, kString},
        [str](const auto& a) {
          // Parsing is told not to throw: bad text gives a value that is not an object. Such text,
          // and valid JSON of another shape such as [1], is kept whole under "raw".
          nlohmann::ordered_json params = nlohmann::ordered_json::parse(str(a, 1), nullptr, false);
          if (!params.is_object()) params = {{"raw", str(a, 1)}};
          EventRecorder::Get().Record(EventRecorder::kHostAnalytics, str(a, 0), std::move(params));
          return HostValue{};
        }}},
      {"SendProperty",
       {{kString, kString, kInt},
        [str](const auto& a) {
          // The first argument becomes the record's name. For example, ("level", "5", 1) is
          // recorded as "level" with value "5" and type 1.
          EventRecorder::Get().Record(EventRecorder::kUserProperty, str(a, 0),
                                      {{"value", str(a, 1)}, {"type", std::get<int32_t>(a[2])}});
          return HostValue{};
        }}},
      {"SendLaunchEvent",
       {{kString},
        [str](const auto& a) {
          EventRecorder::Get().Record(EventRecorder::kHostAnalytics, str(a, 0));
          return HostValue{};
        }}},
      // The Base64 picture goes into the photo album; the answer is the album's: "0" saved, "1" failed, "2" no
      // permission (at once).
      {"SavePicture",
       {{kString},
        [this, str](const auto& a) {
          engine::Result<engine::Bytes> bytes = engine::Base64Decode(str(a, 0));
          // Passes an empty argument list, which keeps the Base64 text out of the event record.
          // The logged size is that of the decoded bytes, or 0 when decoding fails.
          Notice("SavePicture", {}, "album save of " + std::to_string(bytes ? bytes->size() : 0) + " bytes");
          // Undecodable or empty pictures are answered with "1" without asking the album.
          if (!bytes || bytes->empty()) {
            PostReply("OnSaveToPhotoAlbumResultMessage", "1");
            return HostValue{};
          }
          const PhotoAlbum::Permission answer = PhotoAlbum::Get().SaveBytes(
              std::move(*bytes), kHostAlbumName, "picture.png",
              [this](bool ok, const std::string&) { PostReply("OnSaveToPhotoAlbumResultMessage", ok ? "0" : "1"); });
          // Even this answer goes through the queue, so the caller sees it on a later frame and
          // not inside its own call.
          if (answer == PhotoAlbum::Permission::Denied) PostReply("OnSaveToPhotoAlbumResultMessage", "2");
          return HostValue{};
        }}},
      // Sharing goes to the desktop's share sheet (the outbox); its setting decides the answer.
      {"shareImage",
       {{kString},
        [this, str](const auto& a) {
          // Here "1" means shared, "2" not shared and "0" any other outcome, unlike picture
          // saving, where "0" is the success code. shareVideo uses the same codes under its own
          // reply name.
          ShareSheet::Get().ShareFile("picture", str(a, 0), kShareSubject, kShareSubject,
                                      [this](ShareSheet::Outcome o) {
                                        PostReply("OnSharePictureResult", o == ShareSheet::Outcome::Shared      ? "1"
                                                                          : o == ShareSheet::Outcome::NotShared ? "2"
                                                                                                                : "0");
                                      });
          return HostValue{};
        }}},
      {"shareVideo",
       {{kString},
        [this, str](const auto& a) {
          ShareSheet::Get().ShareFile("video", str(a, 0), kShareSubject, kShareSubject, [this](ShareSheet::Outcome o) {
            PostReply("OnShareVideoResult", o == ShareSheet::Outcome::Shared      ? "1"
                                            : o == ShareSheet::Outcome::NotShared ? "2"
                                                                                  : "0");
          });
          return HostValue{};
        }}},
      {"CanCreateVideo", {{}, [](const auto&) { return HostValue{VideoMaker::Get().CanCreateVideo()}; }}},
      {"CreateVideo",
       {{kString, kString, kInt, kString},
        [this, str](const auto& a) {
          LOG_INFO("host: video from " + str(a, 0) + " into " + str(a, 1));
          // The video maker names the reply method itself, so both the name and the text are
          // passed on unchanged.
          VideoMaker::Get().Create(
              str(a, 0), str(a, 1), std::get<int32_t>(a[2]), str(a, 3),
              [this](const std::string& method, const std::string& text) { PostReply(method, text); });
          return HostValue{};
        }}},
      {"ShowSystemMsgWindow",
       {{kString, kString},
        [this, str](const auto& a) {
          Notice("ShowSystemMsgWindow", a, "message window '" + str(a, 0) + "': " + str(a, 1));
          return HostValue{};
        }}},
      {"GameInitFinish", {{}, none}},
      {"getDeepLinkInfo", {{}, text("")}},
  };
}

bool HostActivity::HasCurrentActivity() const {
  std::lock_guard lock(mutex_);
  return has_activity_;
}

// Checks run in a fixed order: unknown name, argument list, then injected failure. A wrong
// argument list is therefore reported even for a method set to fail.
HostValue HostActivity::CallMethod(std::string_view method, const std::vector<HostValue>& args) {
  std::function<HostValue(const std::vector<HostValue>&)> run;
  {
    std::lock_guard lock(mutex_);
    if (table_.empty()) BuildTable();
    // Recorded before the checks, so calls that end in HostError also appear in Calls.
    calls_.Push({std::string(method), args});
    auto it = table_.find(method);
    if (it == table_.end()) throw HostError("host: no method '" + std::string(method) + "'");
    const auto& kinds = it->second.arg_kinds;
    bool ok = kinds.size() == args.size();
    // Kinds must match exactly, with no conversion. OpenPush expects 1, 1, 2, so passing a float
    // as the hour gives 3 against 2 and the error lists "string, string, int".
    for (size_t i = 0; ok && i < args.size(); ++i) ok = static_cast<int>(args[i].index()) == kinds[i];
    if (!ok) {
      std::string want;
      for (int k : kinds) want += (want.empty() ? "" : ", ") + KindName(k);
      throw HostError("host: wrong arguments for '" + std::string(method) + "' (expects " + want + ")");
    }
    if (failing_.count(method)) throw HostError("host: '" + std::string(method) + "' failed");
    // Copies the function out so that it can be run after the mutex is released.
    run = it->second.run;
  }
  return run(args);  // unlocked: a method may post a reply
}

// The method has already run when the kind of its result is checked, so its effects remain even if
// this throws. CallInt and CallBool work the same way.
std::string HostActivity::CallString(std::string_view method, const std::vector<HostValue>& args) {
  HostValue v = CallMethod(method, args);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  throw HostError("host: '" + std::string(method) + "' does not return a string");
}

int32_t HostActivity::CallInt(std::string_view method, const std::vector<HostValue>& args) {
  HostValue v = CallMethod(method, args);
  if (auto* i = std::get_if<int32_t>(&v)) return *i;
  throw HostError("host: '" + std::string(method) + "' does not return an int");
}

bool HostActivity::CallBool(std::string_view method, const std::vector<HostValue>& args) {
  HostValue v = CallMethod(method, args);
  if (auto* b = std::get_if<bool>(&v)) return *b;
  throw HostError("host: '" + std::string(method) + "' does not return a bool");
}

// The receiver is looked up at delivery, not at posting, so one set in between still gets the
// reply. It is copied under the mutex and called outside it, which lets a receiver call the host
// again.
void HostActivity::PostReply(std::string method, std::string text) {
  DeliverLater([this, method = std::move(method), text = std::move(text)] {
    ReplyReceiver receiver;
    {
      std::lock_guard lock(mutex_);
      receiver = receiver_;
    }
    if (receiver) receiver(method, text);
    else LOG_WARNING("host reply '" + method + "' dropped: no receiver");
  });
}

void HostActivity::SetReplyReceiver(ReplyReceiver receiver) {
  std::lock_guard lock(mutex_);
  receiver_ = std::move(receiver);
}

std::vector<HostActivity::Call> HostActivity::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_.Snapshot();
}

// Matches come oldest first, and only from the calls the ring still holds.
std::vector<HostActivity::Call> HostActivity::CallsOf(std::string_view method) const {
  std::lock_guard lock(mutex_);
  std::vector<Call> out;
  for (const auto& c : calls_.items())
    if (c.method == method) out.push_back(c);
  return out;
}

void HostActivity::SetCurrentActivity(bool present) {
  std::lock_guard lock(mutex_);
  has_activity_ = present;
}

void HostActivity::SetEnterType(int32_t type) {
  std::lock_guard lock(mutex_);
  enter_type_ = type;
}

void HostActivity::SetOpeningLink(std::string link) {
  std::lock_guard lock(mutex_);
  opening_link_ = std::move(link);
}

void HostActivity::SetSdkIds(std::string ids) {
  std::lock_guard lock(mutex_);
  sdk_ids_ = std::move(ids);
}

// The name is not checked against the table, and it keeps failing until Reset.
void HostActivity::FailMethod(std::string method) {
  std::lock_guard lock(mutex_);
  failing_.insert(std::move(method));
}

// Restores the same starting values as the member initialisers, so the two must be changed
// together. The table is kept, since its functions read the members when called. Replies already
// queued are not removed here; they are dropped with a warning if no receiver has been set by
// then.
void HostActivity::Reset() {
  std::lock_guard lock(mutex_);
  calls_.Clear();
  failing_.clear();
  receiver_ = nullptr;
  has_activity_ = true;
  enter_type_ = 1;
  opening_link_.clear();
  sdk_ids_ = "analytics,social";
}

}  // namespace platform
