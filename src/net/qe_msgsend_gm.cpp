// GM requests (kind 115) with the window manager's GM memory, the prison log, the server list and the GM
// test of the headquarters scenes.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

#include "net/qe_comm.h"
#include "net/qe_idlist.h"
#include "net/qe_msgsend.h"
#include "net/qe_msgsend_args.h"
#include "net/qe_sendhooks.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

constexpr const char* kPrisonLogName = "log\\SOV_GM_Prison.txt";
constexpr const char* kServerListName = "SERVER.INI";
constexpr int kServerListMaxLines = 10001;

// The GMs whose prison commands are written to the prison log: a setting, nobody by default.
bool IsLoggedGm(int32_t id) { return qe_PrisonLogIds.Contains(id); }

std::string LocalDateTimeText() {
  plat::LocalDateTime t = plat::LocalNow();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

}  // namespace

void Tqe_MsgSender::SendGmCommand(uint32_t id, int command) {
  TSendHooks& hooks = SendHooks();
  std::string text = hooks.GmParameterText();
  hooks.RememberGmTarget(id);
  hooks.RememberGmCommand(static_cast<uint8_t>(command));
  hooks.RememberGmText(text);
  Send(TRequestWriter().U8(115).U32(id).U8(U(command)).Text(text));
}

void Tqe_MsgSender::SendGmCommandArg(uint32_t id, int command, int value) {
  TSendHooks& hooks = SendHooks();
  hooks.RememberGmTarget(id);
  hooks.RememberGmCommand(static_cast<uint8_t>(command));
  hooks.RememberGmValue(U(value));
  Send(TRequestWriter().U8(115).U32(id).U8(U(command)).U16(U(value)).U8(1));
}

void Tqe_MsgSender::SendGmCommandWord(uint32_t id, int command, int value, int extra) {
  TSendHooks& hooks = SendHooks();
  hooks.RememberGmTarget(id);
  hooks.RememberGmCommand(static_cast<uint8_t>(command));
  hooks.RememberGmValue(U(value));
  hooks.RememberGmExtra(static_cast<uint8_t>(extra));
  Send(TRequestWriter().U8(115).U32(id).U8(U(command)).U16(U(value)).U8(U(extra)));
}

void Tqe_MsgSender::SendGmCommandText(uint32_t id, int command, Text text) {
  TSendHooks& hooks = SendHooks();
  hooks.RememberGmTarget(id);
  hooks.RememberGmCommand(static_cast<uint8_t>(command));
  hooks.RememberGmText(text);
  Send(TRequestWriter().U8(115).U32(id).U8(U(command)).Text(text));
}

void Tqe_MsgSender::SendGmPrison(uint32_t id, int command, int days) {
  TSendHooks& hooks = SendHooks();
  hooks.RememberGmTarget(id);
  hooks.RememberGmCommand(static_cast<uint8_t>(command));
  hooks.RememberGmValue(U(days));
  Send(TRequestWriter().U8(115).U32(id).U8(U(command)).U8(U(days)));
  if (IsLoggedGm(hooks.OwnManId())) AppendPrisonLog(id, days);
}

// One line per prison command: the server's name from the server list, the prisoner, when and how long.
void Tqe_MsgSender::AppendPrisonLog(uint32_t id, int days) {
  ReadServerList();
  std::string address = qe_Commute ? qe_Commute->GetRemoteAddress() : std::string();
  std::string serverName;
  if (!address.empty()) {
    for (int i = 0; i < ServerListCount; ++i) {
      const std::string& line = ServerListLines[static_cast<size_t>(i)];
      size_t pos = line.find(address);
      if (pos == std::string::npos) continue;
      serverName = line.substr(0, pos >= 1 ? pos - 1 : 0);
      break;
    }
  }
  std::string entry = serverName + "   ID:" + std::to_string(id) + "    被关时间:" + LocalDateTimeText() +
                      "    天数: " + std::to_string(days) + "天\r\n";
  auto path = plat::ResolveForWrite(ProgramFolder, kPrisonLogName);
  if (!path) return;
  plat::MakeFolders(path->parent_path());
  // The log is the game master's own: created readable and writable by its owner only.
  const int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (fd < 0) return;
  ::close(fd);
  std::ofstream out(*path, std::ios::binary | std::ios::app);
  out << entry;
}

void Tqe_MsgSender::ReadServerList() {
  ServerListLines.clear();
  ServerListCount = 0;
  auto path = plat::ResolveExisting(ProgramFolder, kServerListName);
  if (!path) return;
  std::ifstream in(*path, std::ios::binary);
  std::string line;
  while (ServerListCount < kServerListMaxLines && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ServerListLines.push_back(line);
    ++ServerListCount;
  }
}

void Tqe_MsgSender::SendGmHeadquarters() {
  TSendHooks& hooks = SendHooks();
  if (hooks.FightExists()) return;
  int32_t scene = hooks.GmHqScene();
  if (scene < 9601 || scene > 9613) {
    scene = 9602;
    hooks.SetGmHqScene(scene);
  }
  int32_t seconds = hooks.GmHqSeconds();
  if (seconds <= 0) {
    seconds = 300;
    hooks.SetGmHqSeconds(seconds);
  }
  Send(TRequestWriter().U8(149).U8(U(scene % 10)).U16(static_cast<uint32_t>(seconds)));
  hooks.SetGmSceneTest();
}
