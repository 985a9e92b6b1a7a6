#include "platform/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>


namespace plat {

int SocketErrorFromErrno(int err) {
  switch (err) {
    case 0: return kSockErrNone;
    case ENETDOWN: return kSockErrNetDown;
    case ENETUNREACH: return kSockErrNetUnreachable;
    case ECONNABORTED: return kSockErrConnAborted;
    case ECONNRESET:
    case EPIPE: return kSockErrConnReset;
    case ENOTCONN: return kSockErrNotConnected;
    case ETIMEDOUT: return kSockErrTimedOut;
    case ECONNREFUSED: return kSockErrConnRefused;
    case EHOSTUNREACH: return kSockErrHostUnreachable;
    default: return kSockErrGeneral;
  }
}

std::string ClientSocket::ReceiveAll(size_t maxBytes) {
  std::string out;
  char buf[8192];
  while (out.size() < maxBytes) {
    const int n = Receive(buf, std::min(sizeof buf, maxBytes - out.size()));
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

namespace {

// Real time for the waits below (never the test clock, which may stand still).
int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool SetNonBlocking(int fd) {
  const int fl = fcntl(fd, F_GETFL, 0);
  return fl >= 0 && fcntl(fd, F_SETFL, fl | O_NONBLOCK) == 0;
}

class TcpClientSocket final : public ClientSocket {
 public:
  ~TcpClientSocket() override { CloseFd(); }

  void Connect(const std::string& host, uint16_t port) override {
    CloseFd();
    pending_.clear();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &res) != 0 || !res) {
      pending_.push_back({SocketEventType::Error, kSockErrHostNotFound, SocketErrorStage::Lookup});
      return;
    }
    sockaddr_in addr{};
    std::memcpy(&addr, res->ai_addr, std::min<size_t>(sizeof addr, res->ai_addrlen));
    freeaddrinfo(res);
    addr.sin_port = htons(port);

    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0 || !SetNonBlocking(fd_)) {
      const int err = errno;
      CloseFd();
      pending_.push_back({SocketEventType::Error, SocketErrorFromErrno(err), SocketErrorStage::Connect});
      return;
    }
    const int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
      connected_ = true;
      pending_.push_back({SocketEventType::Connect, 0, SocketErrorStage::General});
    } else if (errno == EINPROGRESS) {
      connecting_ = true;
    } else {
      const int err = errno;
      CloseFd();
      pending_.push_back({SocketEventType::Error, SocketErrorFromErrno(err), SocketErrorStage::Connect});
    }
  }

  int Send(const void* data, size_t n) override {
    if (!connected_) return -1;
    if (n == 0) return 0;
    const ssize_t r = send(fd_, data, n, MSG_NOSIGNAL);
    if (r >= 0) return static_cast<int>(r);
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
    Broken(errno, SocketErrorStage::Send);
    return -1;
  }

  int Receive(void* out, size_t n) override {
    if (!connected_) return -1;
    if (n == 0) return 0;
    const ssize_t r = recv(fd_, out, n, 0);
    if (r > 0) return static_cast<int>(r);
    if (r == 0) {
      // The peer closed; the next Poll reports it.
      peerClosed_ = true;
      return 0;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
    Broken(errno, SocketErrorStage::Receive);
    return -1;
  }

  void Close() override {
    CloseFd();
    pending_.clear();
  }

  void Poll(std::vector<SocketEvent>& out) override {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
    if (fd_ < 0) return;
    if (connecting_) {
      pollfd p{fd_, POLLOUT, 0};
      if (poll(&p, 1, 0) <= 0) return;
      int err = 0;
      socklen_t len = sizeof err;
      if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
      connecting_ = false;
      if (err != 0) {
        CloseFd();
        out.push_back({SocketEventType::Error, SocketErrorFromErrno(err), SocketErrorStage::Connect});
        return;
      }
      connected_ = true;
      out.push_back({SocketEventType::Connect, 0, SocketErrorStage::General});
    }
    if (!connected_) return;
    if (peerClosed_) {
      CloseFd();
      out.push_back({SocketEventType::Close, 0, SocketErrorStage::General});
      return;
    }
    char probe;
    const ssize_t r = recv(fd_, &probe, 1, MSG_PEEK);
    if (r > 0) {
      out.push_back({SocketEventType::Read, 0, SocketErrorStage::General});
    } else if (r == 0) {
      CloseFd();
      out.push_back({SocketEventType::Close, 0, SocketErrorStage::General});
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      const int err = errno;
      CloseFd();
      out.push_back({SocketEventType::Error, SocketErrorFromErrno(err), SocketErrorStage::Receive});
    }
  }

  bool Connected() const override { return connected_; }
  bool Connecting() const override { return connecting_; }

 private:
  void Broken(int err, SocketErrorStage stage) {
    CloseFd();
    pending_.push_back({SocketEventType::Error, SocketErrorFromErrno(err), stage});
  }
  void CloseFd() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    connected_ = connecting_ = peerClosed_ = false;
  }

  int fd_ = -1;
  bool connected_ = false;
  bool connecting_ = false;
  bool peerClosed_ = false;
  std::vector<SocketEvent> pending_;
};

class NullClientSocket final : public ClientSocket {
 public:
  void Connect(const std::string&, uint16_t) override {
    pending_.push_back({SocketEventType::Error, kSockErrNetDown, SocketErrorStage::Connect});
  }
  int Send(const void*, size_t) override { return -1; }
  int Receive(void*, size_t) override { return -1; }
  void Close() override { pending_.clear(); }
  void Poll(std::vector<SocketEvent>& out) override {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
  }
  bool Connected() const override { return false; }
  bool Connecting() const override { return false; }

 private:
  std::vector<SocketEvent> pending_;
};

}  // namespace

std::unique_ptr<ClientSocket> MakeTcpClientSocket() { return std::make_unique<TcpClientSocket>(); }
std::unique_ptr<ClientSocket> MakeNullClientSocket() { return std::make_unique<NullClientSocket>(); }

TcpConnection::TcpConnection(int fd) : fd_(fd) {
  if (fd_ >= 0) SetNonBlocking(fd_);
}
TcpConnection::~TcpConnection() { Close(); }

void TcpConnection::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

int TcpConnection::Send(const void* data, size_t n) {
  if (fd_ < 0) return -1;
  if (n == 0) return 0;
  const ssize_t r = send(fd_, data, n, MSG_NOSIGNAL);
  if (r >= 0) return static_cast<int>(r);
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
  return -1;
}

int TcpConnection::Receive(void* out, size_t n) {
  if (fd_ < 0 || peerClosed_) return -1;
  if (n == 0) return 0;
  const ssize_t r = recv(fd_, out, n, 0);
  if (r > 0) return static_cast<int>(r);
  if (r == 0) {
    peerClosed_ = true;
    return -1;
  }
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
  peerClosed_ = true;
  return -1;
}

bool TcpConnection::SendAll(const void* data, size_t n, int timeoutMs) {
  const auto* p = static_cast<const uint8_t*>(data);
  const int64_t until = SteadyMs() + timeoutMs;
  while (n > 0) {
    const int r = Send(p, n);
    if (r < 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
    if (n == 0) break;
    const int64_t left = until - SteadyMs();
    if (left <= 0) return false;
    pollfd pf{fd_, POLLOUT, 0};
    poll(&pf, 1, static_cast<int>(std::min<int64_t>(left, 100)));
  }
  return true;
}

TcpListener::~TcpListener() { Close(); }

void TcpListener::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  port_ = 0;
}

bool TcpListener::Listen(uint16_t port) {
  Close();
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  const int one = 1;
  setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  if (bind(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 16) != 0 ||
      !SetNonBlocking(fd_)) {
    Close();
    return false;
  }
  socklen_t len = sizeof addr;
  if (getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    Close();
    return false;
  }
  port_ = ntohs(addr.sin_port);
  return true;
}

std::unique_ptr<TcpConnection> TcpListener::Accept() {
  if (fd_ < 0) return nullptr;
  const int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (c < 0) return nullptr;
  const int one = 1;
  setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return std::make_unique<TcpConnection>(c);
}

std::unique_ptr<TcpConnection> TcpListener::AcceptWait(int timeoutMs) {
  if (fd_ < 0) return nullptr;
  const int64_t until = SteadyMs() + timeoutMs;
  while (true) {
    if (auto c = Accept()) return c;
    const int64_t left = until - SteadyMs();
    if (left <= 0) return nullptr;
    pollfd pf{fd_, POLLIN, 0};
    poll(&pf, 1, static_cast<int>(std::min<int64_t>(left, 100)));
  }
}

}  // namespace plat
