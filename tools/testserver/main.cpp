// qe_testserver: the loopback test server.
//   qe_testserver [--port N] [--script FILE] [--seed HEX] [--login]   serve until interrupted (port 0: any
//                                                                     free port); --login answers the login road
//   qe_testserver --selftest                                 one client round trip in-process, exit 0 on success
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "net/qe_comm.h"
#include "platform/clock.h"
#include "testserver.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

void Sleep1() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

int SelfTest() {
  testserver::Script script;
  std::string error;
  // Answer the login (kind 1) with a kind-1 reply whose first byte is 0.
  if (!testserver::ParseScript("1 1 00 01\n", script, error)) return 2;
  testserver::TTestServer server(script);
  if (!server.Listen(0)) return 3;
  Tqe_Commute comm;
  comm.SetOnConnect([&] { comm.QueueMessage(std::string("\x01\x00\x00\x00", 4)); });
  comm.ConnectGame("127.0.0.1", server.Port());
  for (int i = 0; i < 5000; ++i) {
    CurrentTimeMs += 1;
    server.Step();
    comm.PollSockets();
    comm.FlushQueue();
    comm.SendPending();
    TNetMessage m;
    while (comm.TakeReceived(m)) {
      if (m.kind == 1) {
        std::printf("selftest: hello, login and reply ok\n");
        return 0;
      }
    }
    Sleep1();
  }
  std::printf("selftest: no reply\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  uint16_t port = 7000;
  uint32_t seed = 0x13572468;
  std::string scriptText;
  bool login = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--selftest") return SelfTest();
    if (a == "--login") {
      login = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "missing value after %s\n", a.c_str());
      return 2;
    }
    std::string v = argv[++i];
    if (a == "--port") {
      port = static_cast<uint16_t>(std::strtoul(v.c_str(), nullptr, 10));
    } else if (a == "--seed") {
      seed = static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 16));
    } else if (a == "--script") {
      std::ifstream f(v, std::ios::binary);
      if (!f) {
        std::fprintf(stderr, "cannot read %s\n", v.c_str());
        return 2;
      }
      std::ostringstream ss;
      ss << f.rdbuf();
      scriptText = ss.str();
    } else {
      std::fprintf(stderr, "unknown switch %s\n", a.c_str());
      return 2;
    }
  }
  testserver::Script script;
  std::string error;
  if (!testserver::ParseScript(scriptText, script, error)) {
    std::fprintf(stderr, "script: %s\n", error.c_str());
    return 2;
  }
  testserver::TTestServer server(script, seed);
  server.EnableLoginScenario(login);
  server.log = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  if (!server.Listen(port)) {
    std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", static_cast<unsigned>(port));
    return 1;
  }
  std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.Port()));
  std::fflush(stdout);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!g_stop) {
    server.Step();
    Sleep1();
  }
  return 0;
}
