#include "net/qe_comm.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "net/qe_frames.h"
#include "net/qe_netcommon.h"
#include "platform/clock.h"
#include "testsupport/byte_text.h"
#include "testsupport/peer_codec.h"

namespace {

using testkit::TFakeSocket;
using testkit::TPeerCodec;

constexpr auto& Msg = testkit::ByteText;

class CommTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qe_NetHooks = TNetHooks{};
    CurrentTimeMs = 432000;
    auto p = std::make_unique<TFakeSocket>();
    auto a = std::make_unique<TFakeSocket>();
    primary = p.get();
    alternate = a.get();
    comm = std::make_unique<Tqe_Commute>(std::move(p), std::move(a));
  }
  void TearDown() override { qe_NetHooks = TNetHooks{}; }

  void ConnectUp() {
    comm->ConnectGame("10.0.0.1", 7000);
    comm->PollSockets();
    ASSERT_TRUE(comm->Connected);
  }
  // Sends the hello and returns the payload bytes the client got.
  void Hello(uint32_t seed) { comm->OnGameRead(peer.Hello(seed)); }
  std::vector<TNetMessage> Drain() {
    std::vector<TNetMessage> out;
    TNetMessage m;
    while (comm->TakeReceived(m)) out.push_back(m);
    return out;
  }
  // The client messages the peer decodes from what the fake socket accepted.
  std::vector<std::string> PeerGot(TFakeSocket* s) { return peer.TakeMessages(s->sent); }
  void Tick() {
    comm->FlushQueue();
    comm->SendPending();
  }

  TPeerCodec peer;
  TFakeSocket* primary = nullptr;
  TFakeSocket* alternate = nullptr;
  std::unique_ptr<Tqe_Commute> comm;
};

// ------------------------------------------------------------------ receive

TEST_F(CommTest, HelloTakesTheSeedAndEndsTheWait) {
  Hello(0x12345678);
  EXPECT_FALSE(comm->HelloAwaited);
  EXPECT_EQ(comm->SeedText, testkit::SeedBytes(0x12345678));
  TProtocolKeys k = DeriveProtocolKeys(0x12345678);
  EXPECT_EQ(comm->Keys.scrambleMode, k.scrambleMode);
  EXPECT_EQ(comm->Keys.headerRow, k.headerRow);
  EXPECT_EQ(comm->Selector1, SelectorFromSeed(0x12345678));
  EXPECT_EQ(comm->Selector2, comm->Selector1);
  auto got = Drain();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, testkit::kHelloKind);
}

TEST_F(CommTest, SeededKindHelloCarriesItsKindAsASeed) {
  uint16_t s = 0;
  ASSERT_TRUE(testkit::SeedForHelloKind(77, s));
  EXPECT_EQ(Tqe_Commute::DecodeHelloKind(s), 77);
  comm->OnGameRead(peer.SeededKindHello(77, 0xCAFE));
  EXPECT_FALSE(comm->HelloAwaited);
  EXPECT_EQ(comm->SeedText, testkit::SeedBytes(0xCAFE));
  auto got = Drain();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, 77);
  EXPECT_EQ(got[0].body, "\x01" + testkit::SeedBytes(0xCAFE));
}

TEST_F(CommTest, FramesBeforeTheHelloAreQueuedAndTheWaitGoesOn) {
  comm->OnGameRead(peer.Payload(5, "abcdefgh"));      // kind 5 of any length
  comm->OnGameRead(peer.Payload(9, "xy"));            // a 6-byte payload
  comm->OnGameRead(peer.Payload(1, Msg({0, 1, 2})));  // kind 1 whose body starts with 0
  EXPECT_TRUE(comm->HelloAwaited);
  auto got = Drain();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].kind, 5);
  EXPECT_EQ(got[0].body, "abcdefgh");
  EXPECT_EQ(got[1].kind, 9);
  EXPECT_EQ(got[1].body, "xy");
  EXPECT_EQ(got[2].kind, 1);
}

TEST_F(CommTest, OneFramePerPayloadFillerAndSecondFramesAreDropped) {
  Hello(1);
  std::string body16(16, 'b');
  comm->OnGameRead(peer.Payload(4, body16, "zzz"));  // L = 20 and 3 filler bytes
  comm->OnGameRead(peer.Payload(7, "one", testkit::ServerShortFrame(8, "two")));
  comm->OnGameRead(peer.Payload(6, ""));  // L = 4: the kind with an empty body
  auto got = Drain();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[1].kind, 4);
  EXPECT_EQ(got[1].body, body16);
  EXPECT_EQ(got[2].kind, 7);
  EXPECT_EQ(got[2].body, "one");
  EXPECT_EQ(got[3].kind, 6);
  EXPECT_EQ(got[3].body, "");
  EXPECT_TRUE(comm->FrameBuffer.empty());
}

TEST_F(CommTest, AFrameSplitOverPayloadsIsQueuedOnce) {
  Hello(2);
  int mode = peer.keys.scrambleMode;
  for (std::string frame : {testkit::ServerShortFrame(40, std::string(30, 'q')),
                            testkit::ServerLongFrame(41, std::string(700, 'r'))}) {
    comm->OnGameRead(testkit::ServerPayload(frame.substr(0, 10), mode));
    EXPECT_EQ(comm->ReceivedCount(), 1u);  // the hello only
    comm->OnGameRead(testkit::ServerPayload(frame.substr(10), mode));
    auto got = Drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].body, frame.substr(frame[0] == '\x8E' ? 4 : 5));
    Hello(2);  // keys stay as they are; next loop needs the hello message back in the queue
  }
}

TEST_F(CommTest, EveryPayloadOfOneReadIsHandledInThatRead) {
  std::string stream = peer.Payload(5, "pre");
  stream += peer.Hello(99);
  for (int i = 0; i < 5; ++i) stream += peer.Payload(static_cast<uint8_t>(20 + i), "body");
  comm->OnGameRead(stream);
  auto got = Drain();
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[6].kind, 24);
  EXPECT_TRUE(comm->RawBuffer.empty());
}

TEST_F(CommTest, TheStreamCutAnywhereGivesTheSameQueue) {
  std::string stream = peer.Payload(5, "pre");
  stream += peer.Hello(0xABCDEF);
  stream += peer.Payload(30, std::string(100, 'x'));
  stream += peer.Payload(31, std::string(400, 'y'));
  stream += peer.Reseed(0x1111);
  stream += peer.Payload(32, "after reseed");
  auto whole = [&] {
    Tqe_Commute c(std::make_unique<TFakeSocket>(), std::make_unique<TFakeSocket>());
    c.OnGameRead(stream);
    return std::vector<TNetMessage>(c.Received.begin(), c.Received.end());
  }();
  ASSERT_EQ(whole.size(), 6u);
  EXPECT_EQ(whole[5].body, "after reseed");
  for (size_t cut = 0; cut <= stream.size(); cut += 7) {
    Tqe_Commute c(std::make_unique<TFakeSocket>(), std::make_unique<TFakeSocket>());
    c.OnGameRead(std::string_view(stream).substr(0, cut));
    c.OnGameRead(std::string_view(stream).substr(cut));
    ASSERT_EQ(c.Received.size(), whole.size()) << cut;
    for (size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(c.Received[i].body, whole[i].body) << cut;
  }
}

TEST_F(CommTest, ReseedMovesTheSecondSelectorAndTheKeys) {
  Hello(10);
  uint8_t sel2 = comm->Selector2;
  comm->OnGameRead(peer.Reseed(0x5555));
  EXPECT_EQ(comm->PreviousSelector, sel2);
  EXPECT_EQ(comm->Selector2, SelectorFromSeed(0x5555));
  EXPECT_EQ(comm->SeedText, testkit::SeedBytes(0x5555));
  EXPECT_EQ(comm->Keys.scrambleMode, DeriveProtocolKeys(0x5555).scrambleMode);
  comm->OnGameRead(peer.Payload(60, "new keys"));
  auto got = Drain();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2].body, "new keys");
}

TEST_F(CommTest, MalformedFramesAreDroppedWithoutReadingPastThem) {
  Hello(3);
  int mode = peer.keys.scrambleMode;
  std::string seedBefore = comm->SeedText;
  // A short frame whose length is below its own header.
  comm->OnGameRead(testkit::ServerPayload(Msg({0x8E, 0x63, 0x02, 0x09, 0x01}), mode));
  // A long frame header cut short (length 3, four bytes in all).
  comm->OnGameRead(testkit::ServerPayload(Msg({0xFB, 0x93, 0x03, 0x00}), mode));
  // A re-seed whose body is too short for a seed.
  comm->OnGameRead(testkit::ServerPayload(testkit::ServerShortFrame(153, Msg({4, 1, 2})), mode));
  EXPECT_EQ(comm->SeedText, seedBefore);
  auto got = Drain();
  ASSERT_EQ(got.size(), 2u);  // the hello and the short re-seed message itself
  EXPECT_EQ(got[1].kind, 153);
  EXPECT_TRUE(comm->FrameBuffer.empty());
}

TEST_F(CommTest, GarbageIsKeptUpToItsLimitThenCountedAndDropped) {
  std::vector<std::string> errors;
  qe_NetHooks.ReceiveError = [&](const std::string& t) { errors.push_back(t); };
  Hello(4);
  int mode = peer.keys.scrambleMode;
  comm->OnGameRead(testkit::ServerPayload(std::string(9000, 'A'), mode));
  EXPECT_EQ(comm->FrameBuffer.size(), 9000u);
  EXPECT_EQ(comm->GarbageCount, 0);
  comm->OnGameRead(testkit::ServerPayload(std::string(2000, 'A'), mode));
  EXPECT_EQ(comm->GarbageCount, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "网路资料接收错误！！");
  EXPECT_TRUE(comm->FrameBuffer.empty());  // bounded: not kept after the error
  // Garbage holding a marker byte is discarded at once and counted.
  comm->OnGameRead(testkit::ServerPayload("xx\x44yy", mode));
  EXPECT_EQ(comm->GarbageCount, 2);
  EXPECT_TRUE(comm->FrameBuffer.empty());
  // Frames go on being read.
  comm->OnGameRead(peer.Payload(70, "fine"));
  auto got = Drain();
  EXPECT_EQ(got.back().body, "fine");
}

TEST_F(CommTest, HelloWithoutMagicIsAReceiveError) {
  std::vector<std::string> errors;
  qe_NetHooks.ReceiveError = [&](const std::string& t) { errors.push_back(t); };
  std::string stream = testkit::ServerPayload("nonsense bytes", 0);
  stream += peer.Hello(8);
  comm->OnGameRead(stream);
  EXPECT_EQ(comm->GarbageCount, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "message receive error !");
  EXPECT_FALSE(comm->HelloAwaited);  // the hello in the same read was still handled
}

// ------------------------------------------------------------------ send queue

TEST_F(CommTest, ThrottleLetsSixGoThenOnePer180Ms) {
  ConnectUp();
  CurrentTimeMs = 1000000;  // long idle
  for (int i = 0; i < 9; ++i) comm->QueueMessage(Msg({8, i}));
  std::vector<uint32_t> sentAt;
  for (int t = 0; t < 60; ++t) {
    size_t before = comm->NormalList.size();
    Tick();
    if (comm->NormalList.size() < before) sentAt.push_back(CurrentTimeMs - 1000000);
    CurrentTimeMs += 20;
  }
  ASSERT_EQ(sentAt.size(), 9u);
  std::vector<uint32_t> want = {0, 20, 40, 60, 80, 100, 260, 440, 620};
  EXPECT_EQ(sentAt, want);
  auto got = PeerGot(primary);
  ASSERT_EQ(got.size(), 9u);
  EXPECT_EQ(got[8], Msg({8, 8}));
}

TEST_F(CommTest, CostsByKind) {
  struct Case {
    std::string message;
    uint32_t cost;
  } cases[] = {
      {Msg({8}), 180},      {Msg({200, 1}), 180}, {Msg({201}), 60},    {Msg({255}), 60},
      {Msg({7, 1}), 0},     {Msg({26}), 0},       {Msg({36}), 0},      {Msg({46}), 0},
      {Msg({47}), 0},       {Msg({114}), 0},      {Msg({21, 55}), 0},  {Msg({21, 54}), 180},
      {Msg({21}), 180},
  };
  ConnectUp();
  for (const Case& c : cases) {
    comm->SendDebt = 0;
    comm->LastBudgetedSend = CurrentTimeMs;
    comm->QueueMessage(c.message);
    Tick();
    EXPECT_EQ(comm->SendDebt, c.cost) << static_cast<int>(static_cast<uint8_t>(c.message[0]));
    EXPECT_TRUE(comm->NormalList.empty());
  }
}

TEST_F(CommTest, ChatKindsLeaveOnePerTickWhateverTheDebt) {
  ConnectUp();
  comm->SendDebt = 100000;
  comm->LastBudgetedSend = CurrentTimeMs;
  comm->QueueMessage(Msg({2, 1}));
  comm->QueueMessage(Msg({3, 2}));
  comm->QueueMessage(Msg({4, 3}));
  comm->QueueMessage(Msg({8}));
  for (int i = 0; i < 3; ++i) {
    Tick();
    EXPECT_EQ(comm->PriorityList.size(), static_cast<size_t>(2 - i));
    CurrentTimeMs += 20;
  }
  EXPECT_EQ(comm->NormalList.size(), 1u);
  EXPECT_EQ(PeerGot(primary), (std::vector<std::string>{Msg({2, 1}), Msg({3, 2}), Msg({4, 3})}));
}

TEST_F(CommTest, DuringAFightTheNormalListLeavesAtOnce) {
  ConnectUp();
  bool fight = true;
  qe_NetHooks.FightRunning = [&] { return fight; };
  comm->SendDebt = 5000;
  comm->LastBudgetedSend = CurrentTimeMs;
  for (int i = 0; i < 5; ++i) comm->QueueMessage(Msg({210, i}));
  Tick();
  EXPECT_TRUE(comm->NormalList.empty());
  EXPECT_EQ(comm->SendDebt, 5000u);
  EXPECT_EQ(PeerGot(primary).size(), 5u);
  // The own figure's flag does the same.
  fight = false;
  qe_NetHooks.OwnUnthrottled = [] { return true; };
  comm->QueueMessage(Msg({8}));
  comm->QueueMessage(Msg({8}));
  Tick();
  EXPECT_TRUE(comm->NormalList.empty());
}

TEST_F(CommTest, EmptyMessagesAreNotQueued) {
  comm->QueueMessage("");
  EXPECT_TRUE(comm->NormalList.empty());
  EXPECT_TRUE(comm->PriorityList.empty());
}

TEST_F(CommTest, RekeyRequestChangesTheFirstSelector) {
  ConnectUp();
  Hello(77);
  uint8_t before = comm->Selector1;
  comm->QueueMessage(Msg({127, 255}));
  Tick();
  EXPECT_EQ(comm->Selector1, RekeySelector(before, comm->Keys.checkValue));
  comm->QueueMessage(Msg({127, 254}));
  CurrentTimeMs += 1000;
  uint8_t after = comm->Selector1;
  Tick();
  EXPECT_EQ(comm->Selector1, after);
  EXPECT_EQ(peer.selector1, before);  // the peer follows once it reads the request
  PeerGot(primary);
  EXPECT_EQ(peer.selector1, comm->Selector1);
}

TEST_F(CommTest, WriteFailureKeepsTheOutBufferAndDefersTheNormalList) {
  ConnectUp();
  primary->failSends = true;
  comm->QueueMessage(Msg({3, 1}));
  comm->QueueMessage(Msg({8}));
  Tick();
  EXPECT_EQ(comm->NormalList.size(), 1u);
  EXPECT_FALSE(comm->OutBuffer.empty());
  primary->failSends = false;
  primary->acceptLimit = 5;  // part of the buffer
  Tick();
  primary->acceptLimit = -1;
  CurrentTimeMs += 200;
  Tick();
  Tick();
  EXPECT_TRUE(comm->OutBuffer.empty());
  EXPECT_EQ(PeerGot(primary), (std::vector<std::string>{Msg({3, 1}), Msg({8})}));
}

TEST_F(CommTest, MessagesQueuedOfflineWaitInTheOutBuffer) {
  comm->QueueMessage(Msg({9, 1}));
  Tick();
  EXPECT_TRUE(comm->NormalList.empty());
  EXPECT_FALSE(comm->OutBuffer.empty());
  ConnectUp();
  comm->SendPending();
  EXPECT_TRUE(comm->OutBuffer.empty());
  EXPECT_EQ(PeerGot(primary), (std::vector<std::string>{Msg({9, 1})}));
}

TEST_F(CommTest, AMessageTooLongForAFrameIsRefused) {
  ConnectUp();
  std::string huge(70000, 'h');
  huge[0] = 8;
  comm->QueueMessage(huge);
  comm->QueueMessage(Msg({4, 1}));
  CurrentTimeMs += 5000;
  Tick();
  Tick();
  EXPECT_TRUE(comm->NormalList.empty());
  EXPECT_EQ(PeerGot(primary), (std::vector<std::string>{Msg({4, 1})}));
  EXPECT_EQ(peer.badPayloads, 0);
}

// ------------------------------------------------------------------ connection

TEST_F(CommTest, CloseSendsWhatIsStillQueuedThenReportsTheDisconnect) {
  ConnectUp();
  int disconnects = 0;
  comm->SetOnDisconnect([&] { ++disconnects; });
  comm->SendDebt = 100000;
  comm->LastBudgetedSend = CurrentTimeMs;
  std::string big(300, 'p');
  big[0] = 9;
  comm->QueueMessage(big);
  comm->QueueMessage(Msg({5}));               // leave the game
  comm->QueueMessage(Msg({49, 0x83, 1, 0}));  // offline practice
  primary->acceptLimit = 100;                 // the socket takes it in parts
  comm->CloseGameSocket();
  EXPECT_EQ(primary->closes, 1);
  EXPECT_EQ(disconnects, 1);
  EXPECT_FALSE(comm->Connected);
  EXPECT_TRUE(comm->OutBuffer.empty());
  EXPECT_EQ(PeerGot(primary), (std::vector<std::string>{big, Msg({5}), Msg({49, 0x83, 1, 0})}));
}

TEST_F(CommTest, HandlersAndEventsOfTheGameSocket) {
  int connects = 0, errors = 0, lastCode = 0;
  comm->SetOnConnect([&] { ++connects; });
  comm->SetOnError([&](int& code) {
    ++errors;
    lastCode = code;
    code = 0;
  });
  EXPECT_EQ(comm->GetRemoteAddress(), "");
  comm->ConnectGame("10.0.0.1", 7000);
  EXPECT_EQ(comm->GetRemoteAddress(), "");  // before the connect event
  comm->PollSockets();
  EXPECT_EQ(connects, 1);
  EXPECT_EQ(comm->GetRemoteAddress(), "10.0.0.1");
  primary->incoming = peer.Hello(5);
  comm->PollSockets();
  EXPECT_EQ(comm->ReceivedCount(), 1u);
  primary->Breaks(10054);
  comm->PollSockets();
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(lastCode, 10054);
  EXPECT_FALSE(comm->Connected);
  EXPECT_EQ(comm->SocketErrorCount, 0);  // the bound handler took it
  // The alternate socket's errors are counted and suppressed by default.
  alternate->Breaks(10061);
  comm->PollSockets();
  EXPECT_EQ(comm->SocketErrorCount, 1);
}

TEST_F(CommTest, WithTheAlternateServerEverythingUsesTheAlternateSocket) {
  comm->UseAlternateServer = true;
  comm->ConnectGame("10.0.0.2", 7001);
  comm->PollSockets();
  EXPECT_EQ(alternate->connects, 1);
  EXPECT_EQ(primary->connects, 0);
  EXPECT_EQ(comm->GetRemoteAddress(), "10.0.0.2");
  comm->QueueMessage(Msg({4, 9}));
  Tick();
  EXPECT_TRUE(primary->sent.empty());
  EXPECT_EQ(PeerGot(alternate).size(), 1u);
  comm->CloseGameSocket();
  EXPECT_EQ(alternate->closes, 1);
  EXPECT_EQ(primary->closes, 0);
  EXPECT_TRUE(comm->UsingAlternateSocket());
}

TEST_F(CommTest, TheSwitchClosesThePrimarySocketEvenWhenTheAlternateIsChosen) {
  ConnectUp();
  int disconnects = 0;
  comm->SetOnDisconnect([&] { ++disconnects; });
  comm->UseAlternateServer = true;  // the events message may choose the alternate server first
  comm->AlternateSwitchPending = true;
  comm->CloseForAlternateSwitch();
  EXPECT_EQ(primary->closes, 1);
  EXPECT_EQ(alternate->closes, 0);
  EXPECT_EQ(disconnects, 1);
  EXPECT_FALSE(comm->AlternateSwitchPending);
  EXPECT_FALSE(comm->Connected);
}

TEST_F(CommTest, ASecondSwitchLeavesTheAlternateServerAndRestartsAgain) {
  int logins = 0;
  qe_NetHooks.OwnIdText = [] { return std::string("123456"); };
  qe_NetHooks.Reconnect = [&](const std::string&, const std::string&) {
    ++logins;
    comm->ConnectGame(logins == 1 ? "10.0.0.9" : "10.0.0.1", 7000);
  };
  ConnectUp();
  comm->CloseForAlternateSwitch();  // to the cross server
  comm->AlternateSwitchPending = true;
  comm->TickRestart();
  comm->PollSockets();
  comm->AlternateGameEntered = true;  // the game there was entered
  comm->CloseForAlternateSwitch();    // back home
  EXPECT_EQ(alternate->closes, 1);
  EXPECT_FALSE(comm->AlternateGameEntered);
  comm->AlternateSwitchPending = true;
  comm->TickRestart();
  EXPECT_EQ(logins, 2);
  EXPECT_EQ(alternate->host, "10.0.0.1");
  qe_NetHooks.Reconnect = nullptr;
  qe_NetHooks.OwnIdText = nullptr;
}

TEST_F(CommTest, RestartAfterASwitchResetsTheConnectionAndLogsInOnce) {
  int resets = 0;
  std::vector<std::pair<std::string, std::string>> logins;
  qe_NetHooks.ResetSender = [&] { ++resets; };
  qe_NetHooks.OwnIdText = [] { return std::string("123456"); };
  qe_NetHooks.Reconnect = [&](const std::string& a, const std::string& p) {
    logins.emplace_back(a, p);
    comm->ConnectGame("10.0.0.9", 7000);
  };
  ConnectUp();
  Hello(0x9999);
  comm->OnGameRead(std::string_view("\x40\x00partial", 9));  // an unfinished payload
  comm->OutBuffer = "pending";
  comm->AlternateGameEntered = true;
  comm->RestartPassword = "from-settings";
  comm->AlternateSwitchPending = true;
  comm->TickRestart();
  EXPECT_TRUE(comm->UseAlternateServer);
  EXPECT_FALSE(comm->AlternateSwitchPending);
  EXPECT_TRUE(comm->RawBuffer.empty());
  EXPECT_TRUE(comm->OutBuffer.empty());
  EXPECT_TRUE(comm->HelloAwaited);
  EXPECT_FALSE(comm->AlternateGameEntered);
  EXPECT_TRUE(comm->SeedText.empty());
  EXPECT_EQ(comm->Keys.scrambleMode, 0);
  EXPECT_EQ(comm->Keys.headerRow, 0);
  EXPECT_EQ(comm->Keys.headerColumn, 0);
  EXPECT_EQ(comm->Selector1, kSelectorStartValue);
  EXPECT_EQ(comm->ReceivedCount(), 1u);  // the received queue stays
  EXPECT_EQ(resets, 1);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].first, "123456");
  EXPECT_EQ(logins[0].second, "from-settings");
  EXPECT_EQ(alternate->host, "10.0.0.9");
  // Once per run.
  alternate->Close();
  comm->TickRestart();
  EXPECT_EQ(logins.size(), 1u);
}

TEST(AlternateServerAddress, OnlyDottedIPv4Literals) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"192.168.1.20", true}, {"0.0.0.0", true},      {"255.255.255.255", true}, {"1.2.3", false},
      {"1.2.3.4.5", false},   {"256.1.1.1", false},   {"01.2.3.4", false},       {"1.2.3.4 ", false},
      {"a.b.c.d", false},     {"", false},            {"1..2.3", false},         {"-1.2.3.4", false},
      {"1.2.3.4/", false},    {"example.com", false}, {"1234.1.1.1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidAlternateServerAddress(c.text), c.ok) << c.text;
}

}  // namespace
