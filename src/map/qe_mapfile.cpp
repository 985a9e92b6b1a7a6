#include "map/qe_mapfile.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "foundation/qe_file.h"
#include "platform/bytes.h"
#include "platform/files.h"

namespace {

bool Fail(std::string& error, const char* why) {
  error = why;
  return false;
}

bool Magic(plat::ByteReader& r, const char* magic) {
  char m[4];
  r.Bytes(m, 4);
  return !r.Failed() && std::memcmp(m, magic, 4) == 0;
}

// Reads bit-packed walk bits of `cells` cells into one byte per cell.
bool ReadBits(plat::ByteReader& r, size_t cells, std::vector<uint8_t>& out) {
  const size_t bytes = (cells + 7) / 8;
  if (r.Remaining() < bytes) return false;
  std::vector<uint8_t> packed(bytes);
  r.Bytes(packed.data(), bytes);
  out.assign(cells, 0);
  for (size_t i = 0; i < cells; ++i) out[i] = (packed[i / 8] >> (i % 8)) & 1;
  return true;
}

void WriteBits(std::string& s, const std::vector<uint8_t>& cells) {
  std::string packed((cells.size() + 7) / 8, '\0');
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i]) packed[i / 8] = static_cast<char>(packed[i / 8] | (1 << (i % 8)));
  s += packed;
}

void Put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

}  // namespace

bool ReadTileMapFile(std::span<const uint8_t> bytes, TTileMapFile& out, std::string& error) {
  plat::ByteReader r(bytes);
  if (!Magic(r, "QTM1")) return Fail(error, "not a tile map");
  out.Columns = r.U16();
  out.Rows = r.U16();
  out.StartColumn = r.U16();
  out.StartRow = r.U16();
  if (r.Failed()) return Fail(error, "header cut short");
  if (out.Columns < 1 || out.Columns > 640 || out.Rows < 1 || out.Rows > 480) return Fail(error, "map size out of range");
  const size_t tiles = static_cast<size_t>(out.Columns) * out.Rows;
  if (r.Remaining() < tiles * 2) return Fail(error, "ground cut short");
  out.Ground.resize(tiles);
  for (size_t i = 0; i < tiles; ++i) out.Ground[i] = r.U16();
  size_t total = 0;
  for (auto& layer : out.Layers) {
    const uint16_t n = r.U16();
    total += n;
    if (r.Failed() || total > kMaxMapObjects) return Fail(error, "too many map objects");
    if (r.Remaining() < static_cast<size_t>(n) * 6) return Fail(error, "objects cut short");
    layer.resize(n);
    for (auto& o : layer) {
      o.Picture = r.U16();
      o.Column = r.U16();
      o.Row = r.U16();
    }
  }
  if (!ReadBits(r, tiles * 9, out.Blocked)) return Fail(error, "walk bits cut short");
  const uint8_t sea = r.U8();
  if (r.Failed()) return Fail(error, "sea flag missing");
  out.SeaBits.clear();
  if (sea == 1) {
    if (r.Remaining() < kSeaBitmapBytes) return Fail(error, "sea bitmap cut short");
    out.SeaBits.resize(kSeaBitmapBytes);
    r.Bytes(out.SeaBits.data(), kSeaBitmapBytes);
  } else if (sea != 0) {
    return Fail(error, "bad sea flag");
  }
  return true;
}

bool ReadSceneMapFile(std::span<const uint8_t> bytes, TSceneMapFile& out, std::string& error) {
  plat::ByteReader r(bytes);
  if (!Magic(r, "QSC1")) return Fail(error, "not a scene map");
  out.Width = r.U16();
  out.Height = r.U16();
  const uint16_t count = r.U16();
  if (r.Failed()) return Fail(error, "header cut short");
  if (out.Width < 1 || out.Width > 20000 || out.Height < 1 || out.Height > 20000) return Fail(error, "map size out of range");
  if (count > 4000) return Fail(error, "too many elements");
  out.Elements.clear();
  out.Elements.reserve(count);
  for (uint16_t i = 0; i < count; ++i) {
    TSceneElementRecord e;
    e.Layer = r.U8();
    const uint8_t n = r.U8();
    if (r.Failed() || e.Layer < 2 || e.Layer > 5 || n < 1 || n > 32) return Fail(error, "bad element");
    e.Name = r.Text(n);
    e.State = r.U8();
    e.X = r.I32();
    e.Y = r.I32();
    e.Width = r.U16();
    e.Height = r.U16();
    if (r.Failed()) return Fail(error, "element cut short");
    if (e.X < -20000 || e.X > 40000 || e.Y < -20000 || e.Y > 40000) return Fail(error, "element place out of range");
    out.Elements.push_back(std::move(e));
  }
  out.Columns = (out.Width + 19) / 20;
  out.Rows = (out.Height + 19) / 20;
  if (!ReadBits(r, static_cast<size_t>(out.Columns) * out.Rows, out.Blocked)) return Fail(error, "walk bits cut short");
  return true;
}

bool ReadSceneTableFile(std::span<const uint8_t> bytes, std::vector<TSceneTableRecord>& out, std::string& error) {
  plat::ByteReader r(bytes);
  if (!Magic(r, "QST1")) return Fail(error, "not a scene table");
  const uint16_t count = r.U16();
  if (r.Failed() || count > 5000) return Fail(error, "bad record count");
  out.clear();
  out.reserve(count);
  for (uint16_t i = 0; i < count; ++i) {
    TSceneTableRecord t;
    t.MapId = r.U16();
    t.Kind = r.U8();
    const uint8_t n = r.U8();
    if (r.Failed() || n > 32) return Fail(error, "bad record");
    t.Name = r.Text(n);
    t.Music = r.U8();
    t.SmallFigures = r.U8();
    t.Weather = r.U8();
    t.Forbidden = r.U8();
    if (r.Failed()) return Fail(error, "record cut short");
    if (t.Music < 1 || t.Music > 4) t.Music = 1;
    out.push_back(std::move(t));
  }
  return true;
}

std::string WriteTileMapFile(const TTileMapFile& m) {
  std::string s = "QTM1";
  Put16(s, m.Columns);
  Put16(s, m.Rows);
  Put16(s, m.StartColumn);
  Put16(s, m.StartRow);
  for (size_t i = 0; i < static_cast<size_t>(m.Columns) * m.Rows; ++i) Put16(s, i < m.Ground.size() ? m.Ground[i] : 0);
  for (const auto& layer : m.Layers) {
    Put16(s, static_cast<uint32_t>(layer.size()));
    for (const auto& o : layer) {
      Put16(s, o.Picture);
      Put16(s, o.Column);
      Put16(s, o.Row);
    }
  }
  std::vector<uint8_t> blocked = m.Blocked;
  blocked.resize(static_cast<size_t>(m.Columns) * m.Rows * 9, 0);
  WriteBits(s, blocked);
  if (m.SeaBits.size() == kSeaBitmapBytes) {
    s.push_back(1);
    s.append(reinterpret_cast<const char*>(m.SeaBits.data()), kSeaBitmapBytes);
  } else {
    s.push_back(0);
  }
  return s;
}

std::string WriteSceneMapFile(const TSceneMapFile& m) {
  std::string s = "QSC1";
  Put16(s, m.Width);
  Put16(s, m.Height);
  Put16(s, static_cast<uint32_t>(m.Elements.size()));
  for (const auto& e : m.Elements) {
    s.push_back(static_cast<char>(e.Layer));
    s.push_back(static_cast<char>(e.Name.size()));
    s += e.Name;
    s.push_back(static_cast<char>(e.State));
    Put32(s, static_cast<uint32_t>(e.X));
    Put32(s, static_cast<uint32_t>(e.Y));
    Put16(s, e.Width);
    Put16(s, e.Height);
  }
  std::vector<uint8_t> blocked = m.Blocked;
  blocked.resize(static_cast<size_t>((m.Width + 19) / 20) * ((m.Height + 19) / 20), 0);
  WriteBits(s, blocked);
  return s;
}

std::string WriteSceneTableFile(const std::vector<TSceneTableRecord>& records) {
  std::string s = "QST1";
  Put16(s, static_cast<uint32_t>(records.size()));
  for (const auto& t : records) {
    Put16(s, t.MapId);
    s.push_back(static_cast<char>(t.Kind));
    s.push_back(static_cast<char>(t.Name.size()));
    s += t.Name;
    s.push_back(static_cast<char>(t.Music));
    s.push_back(static_cast<char>(t.SmallFigures));
    s.push_back(static_cast<char>(t.Weather));
    s.push_back(static_cast<char>(t.Forbidden));
  }
  return s;
}

bool ReadDataFileLimited(const std::string& name, std::vector<uint8_t>& bytes, size_t limit, std::string& error) {
  bytes.clear();
  const auto path = plat::ResolveExisting(qe_ShareRoot, name);
  if (!path) return Fail(error, "missing");
  std::error_code ec;
  const auto size = std::filesystem::file_size(*path, ec);
  if (ec) return Fail(error, "unreadable");
  if (size > limit) return Fail(error, "too large");
  std::ifstream in(*path, std::ios::binary);
  if (!in) return Fail(error, "unreadable");
  bytes.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (static_cast<size_t>(in.gcount()) != size) return Fail(error, "unreadable");
  return true;
}
