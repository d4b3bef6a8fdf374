/*
 * Runs HTTP and file transfers on one I/O thread. Start and Cancel queue a transfer under the
 * mutex and wake the thread. Each pass of Run takes both queues, starts or drops transfers, reads
 * a block of each open file, lets libcurl work and collects what has ended. The libcurl callbacks
 * feed headers and body into the Transfer on that same thread. A transfer ends with Finish, called
 * there with empty text for success or an error text.
 */
#include "engine/net/curl_transport.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/net_errors.h"

namespace engine::net {
namespace {

constexpr long kMaxTransfers = 16;
constexpr long kMaxRedirects = 8;
constexpr size_t kFileBlock = 1024 * 1024;

// IsLoopbackUrl can be called with no transport made yet, so it and the constructor both come
// through here before their first libcurl call.
void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsLoopbackHost(std::string_view host) {
  if (!host.empty() && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (EqualsNoCase(host, "localhost") || host == "::1") return true;
  in_addr addr{};
  std::string h(host);
  // The top byte alone decides: in host order 0x7F000001 shifted right by 24 gives 0x7F, which is
  // 127.
  return inet_pton(AF_INET, h.c_str(), &addr) == 1 && (ntohl(addr.s_addr) >> 24) == 127;
}

// One running libcurl transfer.
struct Easy {
  std::shared_ptr<Transfer> transfer;
  CURL* handle = nullptr;
  bool got_response = false;
  bool too_large = false;
};

// One file read.
struct FileRead {
  std::shared_ptr<Transfer> transfer;
  std::FILE* file = nullptr;
};

// libcurl calls this once per header line, status line included. A redirect chain brings a status
// line per hop, so BeginResponse can run several times for one transfer. Lines without a colon
// still report their full size, because any other answer makes libcurl abort.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* easy = static_cast<Easy*>(user);
  std::string_view line(data, size * count);
  if (line.size() >= 5 && line.substr(0, 5) == "HTTP/") {
    // "HTTP/1.1 404 Not Found"
    std::string_view rest = Trim(line);
    size_t sp = rest.find(' ');
    int status = 0;
    std::string reason;
    if (sp != std::string_view::npos) {
      // For "HTTP/1.1 404 Not Found" the space is at 8, so the code is characters 9 to 11, "404",
      // and the reason starts at 12. "HTTP/1.1 200" has length 12, not above 8 + 4, so its reason
      // stays empty.
      std::string_view code = rest.substr(sp + 1, 3);
      std::from_chars(code.data(), code.data() + code.size(), status);
      if (rest.size() > sp + 4) reason = std::string(Trim(rest.substr(sp + 4)));
    }
    easy->got_response = true;
    easy->transfer->BeginResponse(status, std::move(reason));
    return size * count;
  }
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return size * count;
  std::string_view name = Trim(line.substr(0, colon));
  std::string_view value = Trim(line.substr(colon + 1));
  if (EqualsNoCase(name, "Content-Length")) {
    int64_t length = -1;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (ec == std::errc() && ptr == value.data() + value.size()) easy->transfer->SetContentLength(length);
  }
  easy->transfer->AddHeader(std::string(name), std::string(value));
  return size * count;
}

// Returning 0 for a non-empty block makes libcurl stop the transfer with CURLE_WRITE_ERROR. That
// happens on cancel and when Append refuses the data; CollectFinished tells the two apart by
// CancelRequested and too_large.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* easy = static_cast<Easy*>(user);
  if (easy->transfer->CancelRequested()) return 0;
  if (!easy->transfer->Append(data, size * count)) {
    easy->too_large = true;
    return 0;
  }
  return size * count;
}

// Covers the time when no body arrives and OnBody is not called: a non-zero answer ends the
// transfer with CURLE_ABORTED_BY_CALLBACK.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Easy*>(user)->transfer->CancelRequested() ? 1 : 0;
}

// Sees the address libcurl is about to connect to, after name lookup and for redirects that open a
// new connection, which the URL check in StartHttp cannot see. CURL_SOCKET_BAD makes the attempt
// fail before anything is sent.
curl_socket_t OpenLoopbackSocket(void*, curlsocktype, curl_sockaddr* address) {
  bool loopback = false;
  if (address->family == AF_INET) {
    auto* in = reinterpret_cast<sockaddr_in*>(&address->addr);
    loopback = (ntohl(in->sin_addr.s_addr) >> 24) == 127;
  } else if (address->family == AF_INET6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&address->addr);
    loopback = IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
  }
  if (!loopback) return CURL_SOCKET_BAD;
  return socket(address->family, address->socktype, address->protocol);
}

}  // namespace

std::string CurlErrorText(int curl_code, bool got_response, bool too_large) {
  // Comes first because libcurl reports a refused body block as a write error, which would fall to
  // the default below and read as interrupted.
  if (too_large) return std::string(errors::kTooLarge);
  switch (static_cast<CURLcode>(curl_code)) {
    case CURLE_OK: return {};
    case CURLE_URL_MALFORMAT: return std::string(errors::kMalformedUrl);
    case CURLE_UNSUPPORTED_PROTOCOL: return std::string(errors::kUnsupportedProtocol);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return std::string(errors::kCannotResolve);
    case CURLE_COULDNT_CONNECT: return std::string(errors::kCannotConnect);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED: return std::string(errors::kSslFailed);
    case CURLE_FILESIZE_EXCEEDED: return std::string(errors::kTooLarge);
    case CURLE_TOO_MANY_REDIRECTS: return std::string(errors::kTooManyRedirects);
    case CURLE_PARTIAL_FILE: return std::string(errors::kInterrupted);
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
    case CURLE_RANGE_ERROR: return std::string(errors::kMalformedResponse);
    case CURLE_ABORTED_BY_CALLBACK: return std::string(errors::kAborted);
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_OPERATION_TIMEDOUT:
    // Timeouts and unlisted codes are told apart by progress: before a status line they read as a
    // failed connection, after one as an interrupted transfer.
    default: return std::string(got_response ? errors::kInterrupted : errors::kCannotConnect);
  }
}

// Uses libcurl's own URL parser, so the host is read the way a transfer would read it. A URL that
// does not parse answers false, and StartHttp then refuses it in loopback_only mode.
bool IsLoopbackUrl(const std::string& url) {
  GlobalInitOnce();
  CURLU* parsed = curl_url();
  bool loopback = false;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* host = nullptr;
    if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
      loopback = IsLoopbackHost(host);
      curl_free(host);
    }
  }
  curl_url_cleanup(parsed);
  return loopback;
}

struct CurlTransport::Impl {
  Options options;
  CURLM* multi = nullptr;
  std::mutex mutex;  // guards incoming and cancelled
  std::vector<std::shared_ptr<Transfer>> incoming;
  std::vector<std::shared_ptr<Transfer>> cancelled;
  // Set by the destructor and read by Run, both under mutex.
  bool stopping = false;
  std::thread thread;

  // I/O thread only.
  std::unordered_map<CURL*, std::unique_ptr<Easy>> running;
  std::list<FileRead> files;

  void Run();
  void AddIncoming(std::vector<std::shared_ptr<Transfer>>& batch);
  void RemoveCancelled(std::vector<std::shared_ptr<Transfer>>& batch);
  void StartHttp(const std::shared_ptr<Transfer>& transfer);
  void StartFile(const std::shared_ptr<Transfer>& transfer);
  void ReadFileBlocks();
  void CollectFinished();
  void Close(Easy& easy);
  void Shutdown();
};

void CurlTransport::Impl::StartHttp(const std::shared_ptr<Transfer>& transfer) {
  if (options.loopback_only && !IsLoopbackUrl(transfer->Spec().url)) {
    transfer->Finish(std::string(errors::kCannotConnect));
    return;
  }
  auto easy = std::make_unique<Easy>();
  easy->transfer = transfer;
  easy->handle = curl_easy_init();
  CURL* h = easy->handle;
  curl_easy_setopt(h, CURLOPT_URL, transfer->Spec().url.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(h, CURLOPT_PROXY, "");
  curl_easy_setopt(h, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // Stops early when the server announces a length over the cap; a body of unknown length is left
  // to Append in OnBody.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->Spec().max_body_bytes));
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, easy.get());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, easy.get());
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, easy.get());
  if (options.loopback_only) curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, &OpenLoopbackSocket);
  curl_multi_add_handle(multi, h);
  running.emplace(h, std::move(easy));
}

// Checks with stat before opening: a missing file gets its own error, anything but a regular file
// is refused, and a size over the cap ends the transfer before a byte is read. A file exactly at
// the cap passes. Once queued, the FILE is closed by ReadFileBlocks or Shutdown.
void CurlTransport::Impl::StartFile(const std::shared_ptr<Transfer>& transfer) {
  const std::string& path = transfer->Spec().file_path;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    transfer->Finish(
        std::string(errno == ENOENT || errno == ENOTDIR ? errors::kFileNotFound : errors::kCannotReadFile));
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    transfer->Finish(std::string(errors::kCannotReadFile));
    return;
  }
  if (static_cast<uint64_t>(st.st_size) > transfer->Spec().max_body_bytes) {
    transfer->Finish(std::string(errors::kTooLarge));
    return;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    transfer->Finish(std::string(errors::kCannotReadFile));
    return;
  }
  transfer->SetContentLength(static_cast<int64_t>(st.st_size));
  files.push_back(FileRead{transfer, file});
}

// Reads at most one block from each file per pass, so a long file does not hold up the others or
// HTTP. A short read marks the end: 2.5 MiB takes three passes of 1, 1 and 0.5 MiB, while exactly
// 2 MiB needs a third pass that reads 0 bytes.
void CurlTransport::Impl::ReadFileBlocks() {
  std::vector<char> block(kFileBlock);
  for (auto it = files.begin(); it != files.end();) {
    size_t n = std::fread(block.data(), 1, block.size(), it->file);
    std::string error;
    bool done = false;
    if (it->transfer->CancelRequested()) {
      error = std::string(errors::kAborted);
      done = true;
    } else if (n > 0 && !it->transfer->Append(block.data(), n)) {
      error = std::string(errors::kTooLarge);
      done = true;
    } else if (n < block.size()) {
      if (std::ferror(it->file)) error = std::string(errors::kCannotReadFile);
      done = true;
    }
    if (done) {
      std::fclose(it->file);
      it->transfer->Finish(std::move(error));
      it = files.erase(it);
    } else {
      ++it;
    }
  }
}

// libcurl wants a handle out of the multi before it is cleaned up. The entry in running is left
// for the caller to remove.
void CurlTransport::Impl::Close(Easy& easy) {
  curl_multi_remove_handle(multi, easy.handle);
  curl_easy_cleanup(easy.handle);
}

void CurlTransport::Impl::CollectFinished() {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = running.find(msg->easy_handle);
    if (it == running.end()) continue;
    Easy& easy = *it->second;
    std::string error;
    if (easy.transfer->CancelRequested()) {
      error = std::string(errors::kAborted);
    } else {
      error = CurlErrorText(msg->data.result, easy.got_response, easy.too_large);
    }
    easy.transfer->Finish(std::move(error));
    // msg is not valid once its handle is removed, so its result is read above, before Close.
    Close(easy);
    running.erase(it);
  }
}

void CurlTransport::Impl::AddIncoming(std::vector<std::shared_ptr<Transfer>>& batch) {
  for (auto& t : batch) {
    if (t->CancelRequested()) {
      t->Finish(std::string(errors::kAborted));
    } else if (t->IsFile()) {
      StartFile(t);
    } else {
      StartHttp(t);
    }
  }
  batch.clear();
}

// Ends HTTP transfers at once; file reads notice the cancel in ReadFileBlocks. A transfer that has
// already finished is no longer in running, so a late cancel finds nothing and Finish is not
// called twice.
void CurlTransport::Impl::RemoveCancelled(std::vector<std::shared_ptr<Transfer>>& batch) {
  for (auto& t : batch) {
    for (auto it = running.begin(); it != running.end(); ++it) {
      if (it->second->transfer == t) {
        t->Finish(std::string(errors::kAborted));
        Close(*it->second);
        running.erase(it);
        break;
      }
    }
  }
  batch.clear();
}

void CurlTransport::Impl::Run() {
  std::vector<std::shared_ptr<Transfer>> new_batch, cancel_batch;
  for (;;) {
    {
      std::lock_guard lock(mutex);
      if (stopping) break;
      // Both batches were cleared in the last pass, so the swaps leave the queues empty, and the
      // lock is not held during file or network work.
      new_batch.swap(incoming);
      cancel_batch.swap(cancelled);
    }
    AddIncoming(new_batch);
    RemoveCancelled(cancel_batch);
    ReadFileBlocks();
    int still_running = 0;
    curl_multi_perform(multi, &still_running);
    CollectFinished();
    // With files open the poll returns at once so reading goes on; otherwise it sleeps for up to a
    // second. libcurl remembers a wakeup sent before the poll begins, so a Start that falls
    // between the swap and here is not delayed.
    curl_multi_poll(multi, nullptr, 0, files.empty() ? 1000 : 0, nullptr);
  }
  Shutdown();
}

// Runs on the I/O thread after the loop ends. A started, unfinished transfer sits in running,
// files or incoming, so cancelled needs no Finish of its own.
void CurlTransport::Impl::Shutdown() {
  for (auto& [handle, easy] : running) {
    easy->transfer->Finish(std::string(errors::kAborted));
    Close(*easy);
  }
  running.clear();
  for (auto& f : files) {
    std::fclose(f.file);
    f.transfer->Finish(std::string(errors::kAborted));
  }
  files.clear();
  std::lock_guard lock(mutex);
  for (auto& t : incoming) t->Finish(std::string(errors::kAborted));
  incoming.clear();
  cancelled.clear();
}

CurlTransport::CurlTransport() : CurlTransport(Options{}) {}

CurlTransport::CurlTransport(Options options) : impl_(std::make_unique<Impl>()) {
  GlobalInitOnce();
  impl_->options = options;
  impl_->multi = curl_multi_init();
  // More transfers than this can be added; libcurl holds them back until one of the 16 connections
  // is free.
  curl_multi_setopt(impl_->multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, kMaxTransfers);
}

CurlTransport::~CurlTransport() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  // Breaks the poll, which could otherwise last a second. The join comes before the cleanup
  // because Shutdown still removes handles from the multi.
  curl_multi_wakeup(impl_->multi);
  if (impl_->thread.joinable()) impl_->thread.join();
  curl_multi_cleanup(impl_->multi);
}

void CurlTransport::Start(std::shared_ptr<Transfer> transfer) {
  {
    std::lock_guard lock(impl_->mutex);
    // Queued before the thread is created, so its first pass finds the transfer. The thread member
    // is tested and set outside the mutex, so calls to Start must not overlap.
    impl_->incoming.push_back(std::move(transfer));
  }
  // The I/O thread starts with the first transfer, so a transport nobody uses costs nothing.
  if (!impl_->thread.joinable()) impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
  curl_multi_wakeup(impl_->multi);
}

void CurlTransport::Cancel(const std::shared_ptr<Transfer>& transfer) {
  // The flag is set before the queue entry, so the pass that takes the entry already sees the
  // cancel, and a transfer still waiting in incoming is never started.
  transfer->RequestCancel();
  {
    std::lock_guard lock(impl_->mutex);
    impl_->cancelled.push_back(transfer);
  }
  curl_multi_wakeup(impl_->multi);
}

}  // namespace engine::net
