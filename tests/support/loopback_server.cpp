/*
 * Serves files and scripted answers over HTTP on a loopback port, so that download code can meet
 * delays, stalls and dropped connections. One thread runs the accept loop and another limits the
 * server's lifetime. Handle records each request, copies its script and prepares the response; the
 * body is then written piece by piece after Handle has returned. Pauses in answers go through
 * Wait, which shares a mutex and condition variable with Release and the two ways of stopping.
 */
#include "support/loopback_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testsupport {
namespace {

constexpr int kMaxDelayMs = 30'000;
constexpr auto kLifetime = std::chrono::seconds(120);
constexpr size_t kPiece = 64 * 1024;

// A negative delay becomes 0 and 45000 becomes 30000.
int CapDelay(int ms) { return std::clamp(ms, 0, kMaxDelayMs); }

std::optional<std::string> ReadFixture(const std::string& root, const std::string& path) {
  // Only plain relative segments: the fixture folder is the whole world of the server.
  if (path.empty() || path.front() != '/' || path.find("..") != std::string::npos) return std::nullopt;
  std::ifstream in(root + path, std::ios::binary);
  if (!in) return std::nullopt;
  // On POSIX systems a directory can be opened for reading, so a request for "/" gets past the
  // check above and is turned away here.
  if (std::filesystem::is_directory(root + path)) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

LoopbackServer::LoopbackServer(std::string fixture_root) : root_(std::move(fixture_root)) {
  if (root_.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brimvale-cdn-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real folder name. On
    // failure the root stays empty and the destructor removes nothing.
    root_ = mkdtemp(pattern.data()) ? pattern : std::string();
    own_root_ = true;
  }
  server_ = std::make_unique<httplib::Server>();
  // A held or stalled answer occupies its worker for the whole wait, so the pool must be larger
  // than the number of such requests a test keeps open at once.
  server_->new_task_queue = [] { return new httplib::ThreadPool(24); };
  server_->set_keep_alive_timeout(1);
  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
  // Binding happens before the thread starts, so the port is known when the constructor returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop() that comes before the accept loop runs is lost, and the loop would then never end: wait for it.
  const auto ready_by = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_->is_running() && std::chrono::steady_clock::now() < ready_by) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  reaper_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    // A false result means the lifetime ran out with no stop requested. The lock is released
    // before stop() so that handlers woken from Wait can take the mutex and leave.
    if (!wake_.wait_for(lock, kLifetime, [this] { return stopping_; })) {
      stopping_ = true;
      wake_.notify_all();
      lock.unlock();
      server_->stop();
    }
  });
}

// The flag and the wake-up come before the joins: a handler still sitting in Wait could otherwise
// hold up the shutdown for as long as 30 s.
LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  if (reaper_.joinable()) reaper_.join();
  if (own_root_ && !root_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
}

std::string LoopbackServer::Host() const { return "127.0.0.1:" + std::to_string(port_); }

std::string LoopbackServer::Url(std::string_view path) const { return "http://" + Host() + std::string(path); }

void LoopbackServer::PutFile(std::string_view path, std::string_view bytes) {
  // relative_path drops the leading slash; joining an absolute path would discard the root.
  // "/a/b.lv" lands in <root>/a/b.lv.
  std::filesystem::path file = std::filesystem::path(root_) / std::filesystem::path(path).relative_path();
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void LoopbackServer::SetScript(std::string path, Script script) {
  std::lock_guard lock(mutex_);
  scripts_[std::move(path)] = std::move(script);
}

void LoopbackServer::ClearScripts() {
  std::lock_guard lock(mutex_);
  scripts_.clear();
}

void LoopbackServer::Release(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    // A release lasts as long as the server: nothing erases the path again, and ClearScripts
    // leaves it in place.
    released_.insert(path);
  }
  wake_.notify_all();
}

int LoopbackServer::RequestCount(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

std::vector<std::string> LoopbackServer::RequestLog() const {
  std::lock_guard lock(mutex_);
  return log_;
}

// Running out of time returns true, just as a release does, so the answer then goes on. With
// until_release the ms value is ignored and the cap applies; without it, a release does not
// shorten the wait.
bool LoopbackServer::Wait(const std::string& path, int ms, bool until_release) {
  std::unique_lock lock(mutex_);
  auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(until_release ? kMaxDelayMs : CapDelay(ms));
  wake_.wait_until(lock, deadline, [&] { return stopping_ || (until_release && released_.count(path) > 0); });
  return !stopping_;
}

void LoopbackServer::Handle(const httplib::Request& req, httplib::Response& res) {
  // The script is copied under the lock, so a later SetScript or ClearScripts does not alter an
  // answer already under way.
  Script script;
  {
    std::lock_guard lock(mutex_);
    ++counts_[req.path];
    log_.push_back(req.path);
    auto it = scripts_.find(req.path);
    if (it != scripts_.end()) script = it->second;
  }
  if (script.hold && !Wait(req.path, 0, true)) return;
  if (script.header_delay_ms > 0 && !Wait(req.path, script.header_delay_ms, false)) return;

  std::optional<std::string> found = script.body ? script.body : ReadFixture(root_, req.path);
  auto body = std::make_shared<std::string>(found.value_or("Not Found"));
  // Without a body the status is 404 whatever the script says, but the scripted headers, framing
  // and faults still apply to the "Not Found" text.
  res.status = found ? script.status : 404;
  for (const auto& [name, value] : script.headers) res.set_header(name, value);

  // Shared among all copies of the writer, so the stall happens once per response and not again on
  // the next piece.
  auto stalled = std::make_shared<bool>(false);
  const std::string path = req.path;
  // Writes the next piece from offset; false drops the connection.
  auto write_piece = [this, body, script, stalled, path](size_t offset, httplib::DataSink& sink) -> bool {
    if (script.drop_after && offset >= *script.drop_after) return false;
    if (script.stall_after && offset >= *script.stall_after && !*stalled) {
      *stalled = true;
      if (!Wait(path, script.stall_ms, script.stall_ms == 0)) return false;
    }
    size_t end = body->size();
    size_t piece = script.drip_bytes > 0 ? script.drip_bytes : kPiece;
    end = std::min(end, offset + piece);
    // Pieces are cut so that the next call starts exactly at the fault. With drop_after 100000 the
    // pieces end at 65536 and 100000, and the call at offset 100000 drops the connection.
    if (script.drop_after && *script.drop_after > offset) end = std::min(end, *script.drop_after);
    if (script.stall_after && !*stalled && *script.stall_after > offset) end = std::min(end, *script.stall_after);
    if (end > offset && !sink.write(body->data() + offset, end - offset)) return false;
    if (script.drip_bytes > 0 && script.drip_ms > 0 && end < body->size()) {
      if (!Wait(path, script.drip_ms, false)) return false;
    }
    return true;
  };

  const std::string type = "application/octet-stream";
  switch (script.framing) {
    case Framing::Length:
      // An empty body has no piece to write, so scripted stalls and drops have no effect on it.
      if (body->empty()) {
        res.set_content(std::string(), type);
        break;
      }
      res.set_content_provider(body->size(), type, [write_piece](size_t offset, size_t, httplib::DataSink& sink) {
        return write_piece(offset, sink);
      });
      break;
    case Framing::Chunked:
    case Framing::Close: {
      auto provider = [write_piece, body](size_t offset, httplib::DataSink& sink) {
        // No length is announced in these framings, so done() has to mark the end. It is tested
        // first, so a drop or stall placed at the body's very end is not reached.
        if (offset >= body->size()) {
          sink.done();
          return true;
        }
        return write_piece(offset, sink);
      };
      if (script.framing == Framing::Chunked) {
        res.set_chunked_content_provider(type, provider);
      } else {
        // With neither a length nor chunks, closing the connection is what ends the body.
        res.set_content_provider(type, provider);
      }
      break;
    }
  }
}

}  // namespace testsupport
