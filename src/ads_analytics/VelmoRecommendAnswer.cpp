// Reading the recommendation service's answer.
#include <nlohmann/json.hpp>

#include "ads_analytics/EventMgr.h"
#include "ads_analytics/VelmoPluginAndroid.h"
#include "engine/core/log.h"
#include "engine/net/web_request.h"

namespace {

// A missing key and a value of another kind both give empty text: a numeric 200 under "code" reads
// as "".
std::string TextMember(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Fails only for text that does not parse or is no object. The code member is read but not judged,
// so an object without any known member succeeds with empty fields.
std::optional<recommendServerData> VelmoPluginAndroid::ReadRecommendAnswer(const std::string& body,
                                                                           std::string& error) {
  try {
    const nlohmann::json parsed = nlohmann::json::parse(body);
    if (!parsed.is_object()) {
      error = "the answer is no JSON object";
      return std::nullopt;
    }
    recommendServerData out;
    out.code = TextMember(parsed, "code");
    out.msg = TextMember(parsed, "msg");
    // Entries that are not strings are skipped and the rest keep their order: "a", 7, "b" gives
    // "a" and "b".
    if (const auto data = parsed.find("data"); data != parsed.end() && data->is_array())
      for (const auto& id : *data)
        if (id.is_string()) out.data.push_back(id.get<std::string>());
    return out;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

// Both parameters are taken by value so that the coroutine keeps the request and the handler alive
// while it is suspended. Each way out calls the handler once, with false and no ids on failure.
engine::Routine VelmoPluginAndroid::CheckRecommendResult(std::shared_ptr<engine::net::WebRequest> loader,
                                                         RecommendReply onComplete) {
  const auto reply = [&onComplete](bool success, const std::vector<std::string>& ids) {
    if (onComplete) onComplete(success, ids);
  };
  if (!loader) {
    reply(false, {});
    co_return;
  }
  // A request the caller has already sent is not sent again, only waited for, with one check a
  // frame.
  if (!loader->IsSent()) loader->Send();
  while (!loader->IsDone()) co_yield engine::NextFrame{};
  if (loader->Error()) {
    reply(false, {});
    co_return;
  }
  // Read only once the request is done and free of errors, then copied into a string for the
  // parser.
  const auto& bytes = loader->Bytes();
  const std::string body(bytes.begin(), bytes.end());
  std::string error;
  if (std::optional<recommendServerData> answer = ReadRecommendAnswer(body, error)) {
    // The analytics event pads its own copy to 16 entries: the handlers get the list as the service sent it.
    std::vector<std::string> padded = answer->data;
    EventMgr::SendRecommendEvent(&padded);
    reply(true, answer->data);
  } else {
    LOG_WARNING("推荐图片解析错误" + error);
    reply(false, {});
  }
  LOG_INFO(body);
}
