#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testsupport {

// An HTTP server on 127.0.0.1 inside the test process, serving a folder laid out as the content network is
// ("/Quenlow/1.0/ImageDatas/x.lv" is <root>/Quenlow/1.0/ImageDatas/x.lv), with scripted faults per path.
// Every delay is capped at 30 s, the server stops itself 120 s after it started, and the destructor joins it.
class LoopbackServer {
 public:
  enum class Framing { Length, Chunked, Close };

  // What one path answers. Paths are matched exactly, without the query.
  struct Script {
    int status = 200;  // the reason phrase is the standard one
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<std::string> body;  // otherwise the fixture file (404 when there is none)
    int header_delay_ms = 0;          // before the status line
    size_t drip_bytes = 0;            // deliver n bytes every drip_ms (0: as fast as possible)
    int drip_ms = 0;
    std::optional<size_t> stall_after;  // after n body bytes, send nothing for stall_ms (0: until Release)
    int stall_ms = 0;
    std::optional<size_t> drop_after;  // close the connection after n body bytes
    Framing framing = Framing::Length;
    bool hold = false;  // answer nothing until Release(path)
  };

  // An empty root makes a fresh temporary folder (removed by the destructor); PutFile writes into it.
  explicit LoopbackServer(std::string fixture_root = {});
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return port_; }
  // "127.0.0.1:<port>", the form of a content network host.
  std::string Host() const;
  // "http://127.0.0.1:<port>" + path.
  std::string Url(std::string_view path) const;
  const std::string& Root() const { return root_; }

  void PutFile(std::string_view path, std::string_view bytes);
  void SetScript(std::string path, Script script);
  void ClearScripts();
  // Lets held answers and open-ended stalls of the path go on (also for requests that arrive later).
  void Release(const std::string& path);

  int RequestCount(const std::string& path) const;
  std::vector<std::string> RequestLog() const;  // paths in arrival order

 private:
  void Handle(const httplib::Request& req, httplib::Response& res);
  // Waits up to ms (capped), or until the path is released when until_release; false once the server stops.
  bool Wait(const std::string& path, int ms, bool until_release);

  std::string root_;
  bool own_root_ = false;
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread thread_;
  std::thread reaper_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::map<std::string, Script> scripts_;
  std::set<std::string> released_;
  std::map<std::string, int> counts_;
  std::vector<std::string> log_;
};

}  // namespace testsupport
