// TCP sockets. The game has one non-blocking client socket to its server, polled once per tick before the
// incoming queue is drained: Poll reports connect, read, close and error as events, in the manner of the
// window-message socket the connection object was written for. A null socket serves tests and offline runs.
// A loopback listener (bind, non-blocking accept, per-connection send/receive) serves tests and the test
// server tool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Error codes reported with SocketEventType::Error, in the Windows sockets numbering the connection code
// knows (a system error without an equivalent is reported as kSockErrGeneral).
enum SocketError : int {
  kSockErrNone = 0,
  kSockErrGeneral = 10000,
  kSockErrNetDown = 10050,
  kSockErrNetUnreachable = 10051,
  kSockErrConnAborted = 10053,
  kSockErrConnReset = 10054,
  kSockErrNotConnected = 10057,
  kSockErrTimedOut = 10060,
  kSockErrConnRefused = 10061,
  kSockErrHostUnreachable = 10065,
  kSockErrHostNotFound = 11001,
};

// Maps an errno value to the numbering above.
int SocketErrorFromErrno(int err);

enum class SocketEventType : uint8_t { Connect, Read, Close, Error };
// Where an error happened.
enum class SocketErrorStage : uint8_t { General, Send, Receive, Connect, Disconnect, Lookup };

struct SocketEvent {
  SocketEventType type = SocketEventType::Close;
  int errorCode = 0;  // SocketError, for Error events
  SocketErrorStage stage = SocketErrorStage::General;
};

class ClientSocket {
 public:
  virtual ~ClientSocket() = default;

  // Starts connecting to host (a dotted address or a host name, looked up here) and port; the outcome is
  // reported by Poll as Connect or Error. An open socket is closed first (without a Close event). A failed
  // look-up is reported by the next Poll as an Error (kSockErrHostNotFound, stage Lookup).
  virtual void Connect(const std::string& host, uint16_t port) = 0;
  // Sends without blocking: the number of bytes accepted (possibly fewer than n, possibly 0 when the
  // system's buffer is full), or -1 when not connected or on an error (the error is also reported by Poll).
  virtual int Send(const void* data, size_t n) = 0;
  // Receives without blocking: bytes copied (0 when nothing waits), or -1 when not connected.
  virtual int Receive(void* out, size_t n) = 0;
  // Receives everything that waits now (up to maxBytes) as a byte string.
  std::string ReceiveAll(size_t maxBytes = 1 << 20);
  // Closes the socket. No Close event is reported for a close asked for by the program.
  virtual void Close() = 0;
  // Reports what happened since the last call: Connect once the connection is made; Read while received data
  // waits (again each poll until it is read); Close once the peer has closed (the socket is then closed);
  // Error on a failed connect or a broken connection (the socket is then closed).
  virtual void Poll(std::vector<SocketEvent>& out) = 0;
  virtual bool Connected() const = 0;   // connected and not closed
  virtual bool Connecting() const = 0;  // a connect is under way
};

// The socket of the real network.
std::unique_ptr<ClientSocket> MakeTcpClientSocket();

// A socket that never connects: Connect reports an Error (kSockErrNetDown) on the next Poll, Send and
// Receive give -1. Tests that need a peer use the loopback listener.
std::unique_ptr<ClientSocket> MakeNullClientSocket();

// One accepted connection of a TcpListener.
class TcpConnection {
 public:
  explicit TcpConnection(int fd);
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  // As ClientSocket::Send/Receive; Receive also gives -1 once the peer has closed (then Closed() is true).
  int Send(const void* data, size_t n);
  int Receive(void* out, size_t n);
  // Sends all of data, waiting up to timeoutMs for room; false when the connection broke or timed out.
  bool SendAll(const void* data, size_t n, int timeoutMs = 2000);
  bool Closed() const { return fd_ < 0 || peerClosed_; }
  void Close();

 private:
  int fd_ = -1;
  bool peerClosed_ = false;
};

// A listening socket bound to 127.0.0.1.
class TcpListener {
 public:
  TcpListener() = default;
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  // Binds 127.0.0.1:port (0 picks a free port) and listens. False on failure.
  bool Listen(uint16_t port = 0);
  uint16_t Port() const { return port_; }
  // A waiting connection, or nothing (never blocks).
  std::unique_ptr<TcpConnection> Accept();
  // Waits up to timeoutMs for a connection.
  std::unique_ptr<TcpConnection> AcceptWait(int timeoutMs);
  void Close();

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

}  // namespace plat
