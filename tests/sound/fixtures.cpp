// Builders of sample files and disk images.
#include "tests/sound/fixtures.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

// Joins the parts in order into a new buffer. Calling it in a loop copies the whole result each
// time, which is acceptable for files of this size.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes Be16(int v) { return {uint8_t(v >> 8), uint8_t(v)}; }
// The 64-bit parameter takes unsigned values such as 0xA2805140 and keeps the low 32 bits.
Bytes Be32(int64_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }

Bytes Chunk(const std::string& id, const Bytes& body, bool bigEndian) {
  const uint32_t n = uint32_t(body.size());
  Bytes size = bigEndian ? Be32(n) : Bytes{uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
  Bytes out = Cat({Text(id), size, body});
  // Chunks start at even offsets, but the size field leaves out the padding: a 5-byte body says 5
  // and takes 4 + 4 + 5 + 1 = 14 bytes.
  if (n % 2) out.push_back(0);
  return out;
}

Bytes Values16(const std::vector<int16_t>& values, bool bigEndian) {
  Bytes out;
  for (int16_t v : values) {
    const uint16_t u = uint16_t(v);
    out.push_back(uint8_t(bigEndian ? u >> 8 : u));
    out.push_back(uint8_t(bigEndian ? u : u >> 8));
  }
  return out;
}

// The frame count and offset are written as given and not checked against the sound, so a caller
// can build a file whose header claims too much.
Bytes AiffBytes(int channels, int bits, int64_t frames, const Bytes& sound, bool aifc, const std::string& compression,
                int64_t offset) {
  // 44100 as an 80-bit extended float.
  const Bytes rate = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
  Bytes comm = Cat({Be16(channels), Be32(frames), Be16(bits), rate});
  // The zero byte is an empty compression name. COMM grows from 18 to 23 bytes with a four-letter
  // type, and Chunk then adds the padding.
  if (aifc) comm = Cat({comm, Text(compression), Bytes{0}});
  Bytes chunks = Cat({aifc ? Chunk("FVER", Be32(0xA2805140), true) : Bytes{}, Chunk("COMM", comm, true),
                      Chunk("SSND", Cat({Be32(offset), Be32(0), sound}), true)});
  // The FORM size counts the four letters of the type and the chunks, but not its own eight bytes.
  return Cat({Text("FORM"), Be32(int64_t(chunks.size()) + 4), Text(aifc ? "AIFC" : "AIFF"), chunks});
}

Bytes VoiceHeader(int compression) {
  return Cat({Be32(1000), Be32(0), Be32(32), Be16(11025), Bytes{1, uint8_t(compression)}, Be32(0x10000)});
}

Bytes IffBytes(const std::string& type, const std::vector<std::pair<std::string, Bytes>>& chunks) {
  Bytes body;
  for (const auto& [id, b] : chunks) body = Cat({body, Chunk(id, b, true)});
  return Cat({Text("FORM"), Be32(int64_t(body.size()) + 4), Text(type), body});
}

// Lays out a header, an index of 4-byte entries from 256 and the sub-voice blocks, each with its
// samples 2304 bytes in. With the first block at 512 there is room for 64 entries.
Bytes CmiVoice(bool stereo, const std::vector<SubVoice>& subs, int64_t padding, int version1, int psize) {
  int64_t end = 512;
  for (const SubVoice& s : subs)
    end = std::max<int64_t>(end, s.block + 2304 + int64_t(s.a.size() + s.b.size()));
  Bytes file(size_t(end + padding), 0);
  file[0] = 3;
  file[1] = uint8_t(version1);
  file[16] = stereo ? 1 : 0;
  file[18] = uint8_t(psize >> 8);
  file[19] = uint8_t(psize);
  for (size_t i = 0; i < subs.size(); i++) {
    const SubVoice& s = subs[i];
    uint8_t* index = &file[256 + 4 * i];
    // The index stores the block position in units of 256, so 3840 becomes 15. A block that is no
    // multiple of 256 would be listed at the wrong place.
    const int64_t pos = s.block / 256;
    index[0] = uint8_t(pos >> 16), index[1] = uint8_t(pos >> 8), index[2] = uint8_t(pos), index[3] = uint8_t(i + 1);
    uint8_t* block = &file[size_t(s.block)];
    // A negative sizeA means the true size; any other value is written as it stands, which allows
    // a false one.
    const int64_t sizeA = s.sizeA >= 0 ? s.sizeA : int64_t(s.a.size());
    block[16] = s.svforwave;
    std::copy_n(Be32(sizeA).begin(), 4, block + 18);
    block[33] = s.bsvforwave;
    std::copy_n(Be32(int64_t(s.b.size())).begin(), 4, block + 34);
    std::string name = s.name;
    name.resize(16, ' ');
    std::copy(name.begin(), name.end(), block + 42);
    std::copy(s.a.begin(), s.a.end(), block + 2304);
    // B follows the A bytes really stored, whatever size was written for A.
    std::copy(s.b.begin(), s.b.end(), block + 2304 + s.a.size());
  }
  return file;
}

// Name and extension are padded with spaces or cut to 8 and 2 characters, and the sector follows
// with its high byte first.
Bytes Slot(const std::string& name, const std::string& ext, int sector) {
  Bytes slot(16, 0);
  std::string n = name, e = ext;
  n.resize(8, ' ');
  e.resize(2, ' ');
  std::copy(n.begin(), n.end(), slot.begin());
  std::copy(e.begin(), e.end(), slot.begin() + 8);
  slot[10] = uint8_t(sector >> 8);
  slot[11] = uint8_t(sector);
  return slot;
}

// Needs at least two sectors and room for 16 bytes per slot from byte 131, since neither is
// checked here.
Bytes CmiRamDisk(int sectors, const std::vector<Bytes>& slots) {
  Bytes ram(size_t(sectors) * 128, 0);
  // In an image of 26-sector tracks the loader's skips end 108 bytes into
  // sector 0, which must therefore be stored whole, not as a fill record;
  // then 0x7F 00 00 opens the directory at the start of sector 1.
  ram[0] = 0x55;
  ram[128] = 0x7F;
  size_t at = 131;
  for (const Bytes& s : slots) {
    std::copy(s.begin(), s.end(), ram.begin() + long(at));
    at += s.size();
  }
  return ram;
}

Bytes ImdImage(const Bytes& ram, int perTrack, const std::string& version, int interleaved) {
  Bytes out = Text("IMD " + version + ": 14/12/2026 10:00:00\r\nfixture\x1A");
  const int sectors = int(ram.size() / 128);
  for (int track = 0; track * perTrack < sectors; track++) {
    const int n = std::min(perTrack, sectors - track * perTrack);
    std::vector<int> order;
    if (track == interleaved) {
      // The first half is the larger one for an odd count: five sectors are stored as 1, 4, 2, 5,
      // 3.
      const int half = (n + 1) / 2;
      for (int i = 0; i < half; i++) {
        order.push_back(i + 1);
        if (i + half < n) order.push_back(i + half + 1);
      }
    } else {
      for (int i = 0; i < n; i++) order.push_back(i + 1);
    }
    out = Cat({out, Bytes{0, uint8_t(track), 0, uint8_t(n), 0}});
    for (int s : order) out.push_back(uint8_t(s));
    // Records must follow the order of the map just written, because they carry no sector number
    // of their own.
    for (int s : order) {
      const auto first = ram.begin() + long(track * perTrack + s - 1) * 128;
      // A sector of one repeated byte shrinks from 129 bytes to 2.
      if (std::all_of(first, first + 128, [&](uint8_t b) { return b == *first; })) {
        out.push_back(2);
        out.push_back(*first);
      } else {
        out.push_back(1);
        out.insert(out.end(), first, first + 128);
      }
    }
  }
  return out;
}

bool WriteBytes(const std::string& path, const Bytes& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered data may reach the disk only at closing, so a failure there counts as a failed write.
  if (f && std::fclose(f) != 0) ok = false;
  return ok;
}

// A file that cannot be opened gives an empty result, the same as an empty file.
Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
