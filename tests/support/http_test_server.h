#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/loopback.h"

namespace test_support {

// A small HTTP server on 127.0.0.1 that gives each path a fixed raw reply, one connection
// at a time. A path without a reply is answered never and never hung up on, which only a
// client's time-out (or cancel) can end.
class HttpTestServer {
 public:
  using Replies = std::map<std::string, std::string>;

  explicit HttpTestServer(Replies replies = {}) : replies_(std::move(replies)) {
    listen_ = ListenOnLoopback(16, port_);
    if (listen_ < 0) return;
    thread_ = std::thread([this] { Serve(); });
  }
  ~HttpTestServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int fd : silent_) ::close(fd);
    if (listen_ >= 0) ::close(listen_);
  }
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  // A whole reply: status line, the headers given (each ending in \r\n), then the body.
  static std::string Response(const std::string& status, const std::string& headers, const std::string& body) {
    return "HTTP/1.1 " + status + "\r\n" + headers + "Connection: close\r\n\r\n" + body;
  }
  static std::string Ok(const std::string& body) {
    return Response("200 OK", "Content-Length: " + std::to_string(body.size()) + "\r\n", body);
  }

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Changes or adds the reply of a path for the requests that follow.
  void SetReply(const std::string& path, std::string reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
  }
  // The paths asked for so far, in order.
  std::vector<std::string> Requested() {
    std::lock_guard lock(mutex_);
    return requested_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept(listen_, nullptr, nullptr);
      if (fd >= 0) Answer(fd);
    }
  }

  void Answer(int fd) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    const size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    std::string reply;
    {
      std::lock_guard lock(mutex_);
      requested_.push_back(path);
      auto it = replies_.find(path);
      if (it == replies_.end()) {
        silent_.push_back(fd);
        return;
      }
      reply = it->second;
    }
    for (size_t sent = 0; sent < reply.size();) {
      ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;  // the client hung up, as it should on an over-size body
      sent += static_cast<size_t>(n);
    }
    ::close(fd);
  }

  std::mutex mutex_;
  Replies replies_;
  std::vector<std::string> requested_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::vector<int> silent_;
};

}  // namespace test_support
