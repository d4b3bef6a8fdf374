/*
 * Runs web requests from Send to completion on the main thread. Send checks the URL, puts the
 * request on the live list and gives a Transfer to the current transport; PublishWebRequests then
 * lets the transport advance and has each live request collect its transfer, finish, report
 * progress or time out. Publish, Abort and the destructor of an unfinished request all end in
 * Finish, which drops the transfer, leaves the live list and completes the operation. The clock
 * and the body cap are shared by all requests.
 */
#include "engine/net/web_request.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/roots.h"
#include "engine/net/net_errors.h"
#include "engine/net/reachability.h"
#include "engine/net/request_url.h"
#include "engine/net/transport.h"
#include "engine/render/texture2d.h"

namespace engine::net {
namespace {

constexpr double kUnknownLengthBytes = 1024.0 * 1024.0;
constexpr float kUnknownLengthCap = 0.99f;

int64_t SteadyNowMs() { return Time::RealNs() / 1'000'000; }

std::function<int64_t()>& Clock() {
  static std::function<int64_t()> clock = SteadyNowMs;
  return clock;
}

uint64_t& MaxBody() {
  static uint64_t max_body = kMaxBodyBytes;
  return max_body;
}

// Requests that were sent and are not done yet, in send order. Main thread only.
std::vector<WebRequest*>& Live() {
  static std::vector<WebRequest*> live;
  return live;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// A zero or negative length counts as unknown. Then 1 MiB received gives 0.5, 3 MiB gives 0.75,
// and from 99 MiB on the value stays at 0.99. With a length, the clamp covers a body longer than
// announced and a ratio that rounds up to 1.
float DownloadProgressOf(uint64_t received, int64_t content_length) {
  constexpr float kBelowOne = 0.99999994f;  // the largest float below 1
  if (content_length > 0) {
    return std::min(kBelowOne, static_cast<float>(static_cast<double>(received) / static_cast<double>(content_length)));
  }
  double r = static_cast<double>(received);
  return std::min(kUnknownLengthCap, static_cast<float>(r / (r + kUnknownLengthBytes)));
}

std::string_view StandardReasonPhrase(int code) {
  switch (code) {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 203: return "Non-Authoritative Information";
    case 204: return "No Content";
    case 205: return "Reset Content";
    case 206: return "Partial Content";
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 407: return "Proxy Authentication Required";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 412: return "Precondition Failed";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 426: return "Upgrade Required";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
  }
}

// The prefix is fixed, whatever protocol version was used; an empty reason is normal, as HTTP/2
// sends none. Code 404 without a reason gives "HTTP/1.1 404 Not Found".
std::string StatusErrorText(int code, std::string_view reason) {
  std::string text = "HTTP/1.1 " + std::to_string(code) + " ";
  text += reason.empty() ? StandardReasonPhrase(code) : reason;
  return text;
}

// An empty function restores the default clock. Send times are stored as readings of the current
// clock, so swapping it while requests run shifts their time-outs.
void SetRequestClock(std::function<int64_t()> now_ms) { Clock() = now_ms ? std::move(now_ms) : SteadyNowMs; }

// Zero restores the default. Send copies the cap into the transfer's spec, so a change does not
// reach transfers already started.
void SetMaxBodyBytes(uint64_t bytes) { MaxBody() = bytes > 0 ? bytes : kMaxBodyBytes; }

uint64_t MaxBodyBytes() { return MaxBody(); }

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::unique_ptr<WebRequest>(new WebRequest(std::move(url), false));
}

std::unique_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
  return std::unique_ptr<WebRequest>(new WebRequest(std::move(url), true));
}

WebRequest::WebRequest(std::string url, bool texture) : url_(std::move(url)), wants_texture_(texture) {}

// The live list holds raw pointers, so the request must be off it before its memory goes; Abort
// gets there through Finish.
WebRequest::~WebRequest() {
  if (!done_) Abort();
  Unregister();
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
  // Searches from the back, so the last of several equal names is found first.
  for (auto it = view_.headers.rbegin(); it != view_.headers.rend(); ++it) {
    if (EqualsNoCase(it->first, name)) return it->second;
  }
  return std::nullopt;
}

void RegisterNetModule() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  Engine::AddPhaseHandler(FramePhase::Publish, PublishWebRequests);
  // Each world starts on the desktop default.
  World::AddStaticReset([] { SetReachability(NetworkReachability::ViaLocalArea); });
}

AsyncOp WebRequest::Send() {
  if (sent_ || done_) {
    LOG_ERROR("WebRequest::Send called again on a request that was already sent or aborted: " + url_);
    return op_;
  }
  RegisterNetModule();
  sent_ = true;
  sent_at_ms_ = Clock()();
  // Joins the live list before the URL is checked, so that even a refused request is finished by
  // the next publish and its error never shows up inside Send.
  Live().push_back(this);
  registered_ = true;
  RequestUrl target = ClassifyRequestUrl(url_, Roots::PackageFiles());
  if (target.kind == RequestUrl::Kind::Refused) {
    refused_ = std::move(target.error);
    return op_;
  }
  // File reads skip this test and work while the network is reported as off.
  if (target.kind == RequestUrl::Kind::Http && Reachability() == NetworkReachability::NotReachable) {
    refused_ = std::string(errors::kNoInternet);
    return op_;
  }
  TransferSpec plan;
  if (target.kind == RequestUrl::Kind::File) {
    plan.file_path = std::move(target.file_path);
  } else {
    plan.url = url_;
  }
  // The settings are copied here; calling SetDiscardBody after Send has no effect.
  plan.discard_body = discard_body_;
  plan.max_body_bytes = MaxBody();
  plan.decode_image = wants_texture_;
  transfer_ = std::make_shared<Transfer>(std::move(plan));
  CurrentTransport().Start(transfer_);
  return op_;
}

void WebRequest::Abort() {
  if (done_) return;
  // Must come before Finish, which resets transfer_. A request that was never sent or was refused
  // has none to cancel.
  if (transfer_) CurrentTransport().Cancel(transfer_);
  bytes_.clear();
  Finish(std::string(errors::kAborted));
}

// Callers set bytes_ and texture_ first, and completing the operation comes last, so whoever
// reacts to it finds the result in place and the request off the live list. On failure progress_
// keeps its last value.
void WebRequest::Finish(std::optional<std::string> error) {
  done_ = true;
  error_ = std::move(error);
  if (!error_) progress_ = 1.f;
  transfer_.reset();
  Unregister();
  op_.Complete();
}

void WebRequest::Unregister() {
  if (!registered_) return;
  registered_ = false;
  auto& live = Live();
  auto it = std::find(live.begin(), live.end(), this);
  // Clears the slot instead of erasing it, because this can run inside the loop of
  // PublishWebRequests. If A in [A, B, C] erased itself at index 0, B would move there and the
  // loop would go on with C.
  if (it != live.end()) *it = nullptr;
}

void WebRequest::Publish(int64_t now_ms) {
  if (refused_) {
    Finish(std::move(refused_));
    return;
  }
  std::vector<uint8_t> body;
  if (transfer_ && transfer_->Collect(view_, body)) {
    if (view_.finished) {
      if (!view_.error.empty()) {
        Finish(view_.error);
        return;
      }
      // Stored before the status check, so a request that fails with, say, a 404 still offers the
      // body of the error page.
      bytes_ = std::move(body);
      bool is_file = transfer_->IsFile();
      // A file read has status 0 and must skip this test. Any other status outside 200 to 299 is
      // an error, a 304 included.
      if (!is_file && (view_.status < 200 || view_.status > 299)) {
        Finish(StatusErrorText(view_.status, view_.reason));
      } else if (wants_texture_) {
        if (view_.image) {
          const DecodedImage& image = *view_.image;
          texture_ = Texture2D::Create(image.width, image.height, image.format, false, url_);
          texture_->LoadRawTextureData(image.pixels);
          texture_->Apply(/*updateMipmaps=*/false, /*makeNoLongerReadable=*/true);
          // view_ lives as long as the request and would keep the decoded pixels in memory. The
          // local image refers to the same object, so this has to follow its last use.
          view_.image.reset();
          Finish(std::nullopt);
        } else {
          LOG_WARNING("Texture decode failed: " + url_ + ": " + view_.image_error);
          Finish(std::string(errors::kTextureDecodeFailed));
        }
      } else {
        Finish(std::nullopt);
      }
      return;
    }
    progress_ = DownloadProgressOf(view_.received, view_.content_length);
    op_.SetProgress(progress_);
  }
  // Measures the whole time since Send, so arriving data does not extend it: sent at 5000 with a
  // limit of 2000, the request fails at the first publish at 7000 or later. A finished transfer
  // has already returned above.
  if (timeout_ms_ > 0 && now_ms - sent_at_ms_ >= timeout_ms_) {
    if (transfer_) CurrentTransport().Cancel(transfer_);
    bytes_.clear();
    Finish(std::string(errors::kTimeout));
  }
}

void PublishWebRequests() {
  // Runs before the requests are read, so what a transport delivers in this call is seen in the
  // same publish.
  CurrentTransport().OnPublish();
  auto& live = Live();
  // Read once, so every request in the pass is judged against the same time.
  const int64_t now = Clock()();
  // Requests sent during this pass wait for the next one; finished ones leave the list.
  const size_t count = live.size();
  for (size_t i = 0; i < count; ++i) {
    // A slot is null when its request finished or was destroyed, possibly earlier in this same
    // pass.
    if (live[i]) live[i]->Publish(now);
  }
  live.erase(std::remove(live.begin(), live.end(), nullptr), live.end());
}

}  // namespace engine::net
