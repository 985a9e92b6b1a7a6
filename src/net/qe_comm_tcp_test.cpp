// The connection object over real TCP on 127.0.0.1 against the loopback peer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "net/qe_comm.h"
#include "platform/clock.h"
#include "testsupport/peer_codec.h"

namespace {

// Polls until the condition holds or five seconds have passed.
bool Until(const std::function<bool()>& step) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    if (step()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

TEST(CommOverTcp, ConnectHelloLoginAndFramesBothWays) {
  qe_NetHooks = TNetHooks{};
  CurrentTimeMs = 432000;
  testkit::TLoopbackPeer peer;
  ASSERT_TRUE(peer.Listen());

  Tqe_Commute comm;
  int connects = 0, disconnects = 0;
  const std::string login("\x01\x00\x05\x00" "guest", 9);
  comm.SetOnConnect([&] {
    ++connects;
    comm.ClearSendLists();
    comm.QueueMessage(login);
  });
  comm.SetOnDisconnect([&] { ++disconnects; });
  comm.ConnectGame("127.0.0.1", peer.Port());

  // Connect; the peer greets with the seed; the login reaches the peer.
  bool helloSent = false;
  std::string got;
  ASSERT_TRUE(Until([&] {
    comm.PollSockets();
    if (!helloSent && peer.TryAccept()) helloSent = peer.Send(peer.codec.Hello(0x0BADF00D));
    comm.FlushQueue();
    comm.SendPending();
    peer.Pump();
    return peer.NextMessage(got);
  }));
  EXPECT_EQ(connects, 1);
  EXPECT_EQ(got, login);
  EXPECT_EQ(comm.GetRemoteAddress(), "127.0.0.1");
  ASSERT_TRUE(Until([&] {
    comm.PollSockets();
    return !comm.HelloAwaited;
  }));
  EXPECT_EQ(comm.SeedText, testkit::SeedBytes(0x0BADF00D));

  // A message after the hello goes out under the new keys; a long one uses the two-byte form.
  std::string chat = "\x04" + std::string("你好");
  std::string big(3000, 'b');
  big[0] = 9;
  comm.QueueMessage(chat);
  comm.QueueMessage(big);
  CurrentTimeMs += 5000;
  std::vector<std::string> msgs;
  ASSERT_TRUE(Until([&] {
    comm.FlushQueue();
    comm.SendPending();
    peer.Pump();
    while (peer.NextMessage(got)) msgs.push_back(got);
    return msgs.size() == 2;
  }));
  EXPECT_EQ(msgs[0], chat);
  EXPECT_EQ(msgs[1], big);
  EXPECT_EQ(peer.codec.badPayloads, 0);

  // A server frame arrives whole in the received queue at the first poll that reads it.
  TNetMessage m;
  comm.TakeReceived(m);  // the hello
  ASSERT_TRUE(peer.Send(peer.codec.Payload(30, "map 1001")));
  ASSERT_TRUE(Until([&] {
    comm.PollSockets();
    return comm.ReceivedCount() > 0;
  }));
  ASSERT_TRUE(comm.TakeReceived(m));
  EXPECT_EQ(m.kind, 30);
  EXPECT_EQ(m.body, "map 1001");

  // The peer goes away: the disconnect handler runs.
  peer.CloseClient();
  ASSERT_TRUE(Until([&] {
    comm.PollSockets();
    return disconnects == 1;
  }));
  EXPECT_FALSE(comm.Connected);
}

}  // namespace
