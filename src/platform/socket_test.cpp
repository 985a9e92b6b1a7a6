#include "platform/socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace plat {
namespace {

// Polls until an event arrives (or about two seconds pass).
std::vector<SocketEvent> PollUntilEvent(ClientSocket& s) {
  std::vector<SocketEvent> ev;
  for (int i = 0; i < 400 && ev.empty(); ++i) {
    s.Poll(ev);
    if (ev.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return ev;
}

std::string ReceiveFromPeer(TcpConnection& c, size_t want) {
  std::string got;
  char buf[256];
  for (int i = 0; i < 400 && got.size() < want; ++i) {
    const int n = c.Receive(buf, sizeof buf);
    if (n < 0) break;
    if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    got.append(buf, static_cast<size_t>(n > 0 ? n : 0));
  }
  return got;
}

TEST(Socket, LoopbackConnectDataBothWaysAndClose) {
  TcpListener listener;
  ASSERT_TRUE(listener.Listen());
  ASSERT_NE(listener.Port(), 0);

  auto sock = MakeTcpClientSocket();
  sock->Connect("127.0.0.1", listener.Port());
  auto peer = listener.AcceptWait(2000);
  ASSERT_TRUE(peer);
  auto ev = PollUntilEvent(*sock);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, SocketEventType::Connect);
  EXPECT_TRUE(sock->Connected());

  // Client to peer.
  EXPECT_EQ(sock->Send("hello", 5), 5);
  EXPECT_EQ(ReceiveFromPeer(*peer, 5), "hello");

  // Peer to client: a Read event, reported again while the data is not read.
  ASSERT_TRUE(peer->SendAll("\x01\x02\x00\xFF", 4));
  ev = PollUntilEvent(*sock);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, SocketEventType::Read);
  ev.clear();
  sock->Poll(ev);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, SocketEventType::Read);
  EXPECT_EQ(sock->ReceiveAll(), std::string("\x01\x02\x00\xFF", 4));
  ev.clear();
  sock->Poll(ev);
  EXPECT_TRUE(ev.empty());

  // The peer closes: one Close event, then the socket is closed.
  peer->Close();
  ev = PollUntilEvent(*sock);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, SocketEventType::Close);
  EXPECT_FALSE(sock->Connected());
  EXPECT_EQ(sock->Send("x", 1), -1);
  EXPECT_EQ(sock->Receive(nullptr, 0), -1);
  ev.clear();
  sock->Poll(ev);
  EXPECT_TRUE(ev.empty());
}

TEST(Socket, RefusedConnectAndFailedLookupGiveErrors) {
  // A port held bound but not listening for the whole test: no other program can take it, and a
  // connection to it is refused.
  const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(holder, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::getsockname(holder, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  const uint16_t port = ntohs(addr.sin_port);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{holder};
  auto sock = MakeTcpClientSocket();
  sock->Connect("127.0.0.1", port);
  auto ev = PollUntilEvent(*sock);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, SocketEventType::Error);
  EXPECT_EQ(ev[0].errorCode, kSockErrConnRefused);
  EXPECT_EQ(ev[0].stage, SocketErrorStage::Connect);
  EXPECT_FALSE(sock->Connected());

  sock->Connect("", 80);  // a name that cannot be looked up (no network needed)
  ev = PollUntilEvent(*sock);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, SocketEventType::Error);
  EXPECT_EQ(ev[0].errorCode, kSockErrHostNotFound);

  auto null = MakeNullClientSocket();
  null->Connect("127.0.0.1", 1);
  ev.clear();
  null->Poll(ev);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, SocketEventType::Error);
  EXPECT_EQ(null->Send("x", 1), -1);
}

}  // namespace
}  // namespace plat
