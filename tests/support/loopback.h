#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Sockets for tests that talk HTTP to themselves: only ever on 127.0.0.1.
namespace test_support {

// A listening socket on an ephemeral loopback port; -1 (and port 0) when none could be had.
inline int ListenOnLoopback(int backlog, int& port) {
  port = 0;
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, backlog) != 0) {
    ::close(fd);
    return -1;
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

// A loopback port nobody listens on: connections to it are refused at once.
inline int ClosedLoopbackPort() {
  int port = 0;
  int fd = ListenOnLoopback(1, port);
  if (fd >= 0) ::close(fd);
  return port;
}

}  // namespace test_support
