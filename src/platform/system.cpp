#include "platform/system.h"

#include <SDL.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <iconv.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/textcase.h"

#ifndef QE_VERSION_TEXT
#define QE_VERSION_TEXT "1.0.0.1"
#endif

namespace plat {
namespace {

std::atomic<bool> g_headless{false};
std::mutex g_clipMu;
std::string g_memoryClipboard;  // the clipboard while headless

static_assert(sizeof(QE_VERSION_TEXT) > 1, "the version text must not be empty");

// Converts with iconv; a byte sequence that cannot be converted becomes '?' and conversion goes on.
std::string Convert(std::string_view in, const char* to, const char* from) {
  std::string out;
  if (in.empty()) return out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    out.assign(in);
    return out;
  }
  std::string src(in);
  char* ip = src.data();
  size_t il = src.size();
  char buf[1024];
  while (il > 0) {
    char* op = buf;
    size_t ol = sizeof buf;
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    out.append(buf, static_cast<size_t>(op - buf));
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a cut sequence at the end): skip one input byte, or, for UTF-8 input, the whole
      // character, so that one bad character gives one '?'.
      out.push_back('?');
      size_t skip = 1;
      if (std::strcmp(from, "UTF-8") == 0) {
        const auto c = static_cast<unsigned char>(*ip);
        skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (skip > 1) {
          // Do not run over a shorter (broken) sequence.
          for (size_t k = 1; k < skip; ++k) {
            if (k >= il || (static_cast<unsigned char>(ip[k]) & 0xC0) != 0x80) {
              skip = k;
              break;
            }
          }
        }
      } else {
        // A GBK lead byte with a bad trail byte: the trail byte may itself be text, keep it.
        skip = 1;
      }
      if (skip > il) skip = il;
      ip += skip;
      il -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  char* op = buf;
  size_t ol = sizeof buf;
  iconv(cd, nullptr, nullptr, &op, &ol);
  out.append(buf, static_cast<size_t>(op - buf));
  iconv_close(cd);
  return out;
}

bool VideoUp() { return !g_headless && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

void SetHeadless(bool on) { g_headless = on; }
bool IsHeadless() { return g_headless; }

std::string GbkToUtf8(std::string_view gbk) { return Convert(gbk, "UTF-8", "GBK"); }
std::string Utf8ToGbk(std::string_view utf8) { return Convert(utf8, "GBK", "UTF-8"); }

void ShowMessageBox(std::string_view textGbk, std::string_view captionGbk) {
  const std::string text = GbkToUtf8(textGbk);
  const std::string caption = GbkToUtf8(captionGbk);
  if (!g_headless) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), nullptr) == 0) return;
  }
  std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
}

uint64_t PhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || size <= 0) return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(size);
}

uint64_t AvailableMemoryBytes() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return UINT64_MAX;
  const uint64_t unit = info.mem_unit ? info.mem_unit : 1;
  return (static_cast<uint64_t>(info.freeram) + info.bufferram + info.freeswap) * unit;
}

const char* VersionText() { return QE_VERSION_TEXT; }

bool IsWebAddress(std::string_view url) {
  auto startsNoCase = [&](std::string_view p) { return AsciiStartsNoCase(url, p); };
  size_t hostAt;
  if (startsNoCase("https://")) {
    hostAt = 8;
  } else if (startsNoCase("http://")) {
    hostAt = 7;
  } else {
    return false;
  }
  if (url.size() <= hostAt || url[hostAt] == '/' || url[hostAt] == '?' || url[hostAt] == '#') return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

bool OpenWebAddress(std::string_view url) {
  if (!IsWebAddress(url)) {
    std::fprintf(stderr, "browser: refused to open a text that is not a web address\n");
    return false;
  }
  const std::string u(url);
  if (g_headless) {
    std::fprintf(stderr, "browser: would open %s\n", u.c_str());
    return true;
  }
  // Everything the child needs is prepared before fork. The child forks again so that the browser is not
  // our child and leaves no zombie; the address is xdg-open's one argument, no shell is involved.
  const char* argv[] = {"xdg-open", u.c_str(), nullptr};
  const int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t pid = fork();
  if (pid < 0) {
    if (devnull >= 0) close(devnull);
    return false;
  }
  if (pid == 0) {
    if (fork() == 0) {
      if (devnull >= 0) {
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
      }
      execvp(argv[0], const_cast<char* const*>(argv));
      _exit(127);
    }
    _exit(0);
  }
  if (devnull >= 0) close(devnull);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

uint16_t LocaleIdFromName(std::string_view name) {
  auto is = [&](std::string_view p) {
    return name.substr(0, p.size()) == p && (name.size() == p.size() || name[p.size()] == '.' || name[p.size()] == '@');
  };
  if (is("zh_CN")) return 0x0804;
  if (is("zh_TW")) return 0x0404;
  if (is("zh_HK")) return 0x0C04;
  return 1033;
}

bool TypedTextIsBig5() { return false; }

uint16_t UserLocaleId() {
  const char* v = std::getenv("LC_ALL");
  if (!v || !*v) v = std::getenv("LANG");
  return LocaleIdFromName(v ? v : "");
}

std::string LocalIPv4Address() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return {};
  std::string result;
  std::string loopback;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !(a->ifa_flags & IFF_UP)) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
    if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
    if (a->ifa_flags & IFF_LOOPBACK) {
      if (loopback.empty()) loopback = text;
    } else {
      result = text;
      break;
    }
  }
  freeifaddrs(list);
  return result.empty() ? loopback : result;
}

std::string GetClipboardText() {
  if (VideoUp()) {
    char* t = SDL_GetClipboardText();
    std::string utf8 = t ? t : "";
    SDL_free(t);
    return Utf8ToGbk(utf8);
  }
  std::lock_guard lock(g_clipMu);
  return g_memoryClipboard;
}

bool SetClipboardText(std::string_view textGbk) {
  if (VideoUp()) return SDL_SetClipboardText(GbkToUtf8(textGbk).c_str()) == 0;
  std::lock_guard lock(g_clipMu);
  g_memoryClipboard.assign(textGbk);
  return true;
}

// Every x86-64 processor has MMX; our drawing code uses no MMX instructions, so other processors pass too.
bool CpuHasMmx() { return true; }

}  // namespace plat
