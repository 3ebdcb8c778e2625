// ImageDisk images of Fairlight CMI floppies and E-mu Emulator I images.
#include "source/sound/imdimport.h"

#include <algorithm>
#include <cstring>

#include "platform/system/file_limits.h"
#include "platform/system/files.h"
#include "platform/system/runtime.h"
#include "platform/system/stream.h"

// Slots start out null and are filled by ListDirectory as files are found.
std::vector<std::shared_ptr<TCMISample>> CMIFileStructure(kCMIMaxFiles);
std::vector<uint8_t> CMIRamDisk(kCMIRamDiskSize);
int CMIFileCount = 0;
std::string CMIDisk;
int CMIDiskSize = 0;
int CMIDataStart = 0;
int CMIDataEnd = 0;

namespace {

// Reads up to and including the next `stop` byte; false at the end.
bool SkipPast(TReadStream& s, uint8_t stop) {
  while (!s.Eof())
    if (s.ReadByte() == stop) return true;
  return false;
}

// Characters 33..127 of n bytes, the first of which is `first`.
std::string Printable(TReadStream& s, int n, int first = -1) {
  std::string out;
  for (int i = 0; i < n; i++) {
    const int c = i == 0 && first >= 0 ? first : s.ReadByte();
    if (c >= 33 && c <= 127) out += char(c);
  }
  return out;
}

// Finds the start of the CMI directory in the raw image; false at the end.
bool FindDirectory(TReadStream& s) {
  for (;;) {
    if (!SkipPast(s, 0x7F) || s.Remaining() < 2) return false;
    const uint8_t a = s.ReadByte(), b = s.ReadByte();
    if (a != 0xFF || b != 0xFF) return true;
    if (s.Eof()) return false;
    const uint8_t c = s.ReadByte();
    if (c == 1) return true;
    if (c == 0xFC) {
      while (!s.Eof())
        if (s.ReadByte() != 0) return true;
      return false;
    }
  }
}

// Lists the directory's voice files into CMIFileStructure; answers the count.
int ListDirectory(TReadStream& s) {
  int count = 0;
  // The bound on slots also keeps count within CMIFileStructure.
  for (int slot = 0; slot < kCMIMaxFiles && !s.Eof(); slot++) {
    int b = s.ReadByte();
    while ((b >= 1 && b <= 15) || (b >= 129 && b <= 254)) {
      // The length includes the byte just read: for 3, two more bytes are skipped and the one
      // after them is tested next.
      const int skip = b <= 7 ? b : 16;
      if (s.Remaining() < skip) return count;
      s.Skip(skip - 1);
      b = s.ReadByte();
    }
    // What is left of an entry after its first byte: 7 of the name, 2 of the extension, 2 of the
    // sector and 4 skipped.
    if (s.Remaining() < 15) return count;
    const std::string name = Printable(s, 8, b);
    if (name == "|") break;
    const std::string ext = Printable(s, 2);
    if ((!name.empty() && (ext.size() < 2 || ext == "!")) || (name.empty() && ext == "!")) break;
    const int hi = s.ReadByte(), lo = s.ReadByte();
    s.Skip(4);
    if (ext != "VC") continue;
    auto& entry = CMIFileStructure[size_t(count++)];
    // Objects from an earlier image are reused, so a pointer kept from that image shows the new
    // file's data.
    if (!entry) entry = std::make_shared<TCMISample>();
    entry->Name = name + "." + ext;
    entry->Extension = ext;
    entry->StartSectorHi = hi;
    entry->StartSectorLo = lo;
  }
  return count;
}

// Offsets come from sector numbers in the directory, so one beyond the RAM disk reads as 0.
int RamByte(int64_t at) { return at >= 0 && at < kCMIRamDiskSize ? CMIRamDisk[size_t(at)] : 0; }

}  // namespace

int ResetIMDDisk() {
  CMIFileCount = 0;
  CMIDisk = "";
  CMIDiskSize = 0;
  return 0;
}

int OpenIMD(const std::string& path) {
  ResetIMDDisk();
  if (FileType(path) != FILETYPE_FILE) return 0;
  auto s = TReadStream::Open(path, file_limit::kDiskImage);
  return s ? OpenIMD(*s, path) : 0;
}

int OpenIMD(TReadStream& s, const std::string& path) {
  ResetIMDDisk();
  if (s.ReadString(4) != "IMD ") return 0;
  const std::string version = s.ReadString(4);
  if (version != "1.11" && version != "1.17") {
    Print("imd ver not supported");
    return 0;
  }
  Print("imd ver " + version);
  for (int i = 0; i < 3; i++) SkipPast(s, 0x1A);
  s.Skip(1 + 8 + 100);
  // The directory is searched in the raw image, before the conversion rewinds the stream. Finding
  // none is no failure: the image opens with no files.
  const int count = FindDirectory(s) ? ListDirectory(s) : 0;
  // The count, size and path are set only after a full decode, so a failure leaves no image open
  // even though the RAM disk may be partly overwritten.
  if (ConvertIMDToBinary(s) == 0) return 0;
  CMIFileCount = count;
  CMIDiskSize = kCMIRamDiskSize;
  CMIDisk = path;
  for (int i = 0; i < count; i++) {
    TCMISample& e = *CMIFileStructure[size_t(i)];
    // The start sector is a 16-bit number of 128-byte sectors: 1 and 4 give sector 260, so base is
    // 33280 and vcStart 38785.
    const int64_t base = (int64_t(e.StartSectorHi) * 256 + e.StartSectorLo) * 128;
    e.LoopStart = RamByte(base + 5042) * 128;
    e.LoopEnd = RamByte(base + 5043) * 128;
    e.LoopEnable = RamByte(base + 5050) != 0 ? 1 : 0;
    e.vcStart = int(base + 5505);
  }
  return 1;
}

int ConvertIMDToBinary(const std::string& path) {
  auto s = TReadStream::Open(path, file_limit::kDiskImage);
  return s ? ConvertIMDToBinary(*s) : 0;
}

// Lays the tracks end to end in file order; the cylinder and head numbers play no part in the
// placing.
int ConvertIMDToBinary(TReadStream& s) {
  s.Seek(0);
  if (!SkipPast(s, 0x1A)) return 0;
  int64_t base = 0;
  uint8_t map[256];
  while (!s.Eof()) {
    if (s.Remaining() < 5) return 0;
    s.Skip(2);  // mode and cylinder
    const uint8_t head = s.ReadByte(), n = s.ReadByte(), size = s.ReadByte();
    if (size != 0) return 0;
    // n is a single byte, so it fits the 256-byte map.
    if (!s.ReadBytes(map, n)) return 0;
    // These two bits announce extra maps of n bytes each, which must be stepped over to reach the
    // sector records.
    if (head & 0x40) s.Skip(n);
    if (head & 0x80) s.Skip(n);
    for (int k = 0; k < n; k++) {
      // Sectors count from 1 and go to their numbered place, which undoes interleaving: with base
      // 3328, sector 3 lands at 3584.
      const int64_t place = base + (int64_t(map[k]) - 1) * 128;
      if (map[k] == 0 || place + 128 > kCMIRamDiskSize || s.Remaining() < 2) return 0;
      const uint8_t type = s.ReadByte();
      if (type == 1) {
        if (!s.ReadBytes(&CMIRamDisk[size_t(place)], 128)) return 0;
      } else if (type == 2) {
        // This record holds one byte that stands for the whole sector.
        std::memset(&CMIRamDisk[size_t(place)], s.ReadByte(), 128);
      } else {
        return 0;
      }
    }
    base += int64_t(n) * 128;
  }
  return 1;
}

// The byte that ends a run is consumed too: 00 00 00 00 07 09 with the range 0..0 gives 4 and
// leaves the stream at 09. At the end of the stream the answer may be below three.
int GetFileChrCount(TReadStream& s, uint8_t low, uint8_t high) {
  auto inside = [&](uint8_t b) { return b >= low && b <= high; };
  for (;;) {
    int count = 0;
    if (!s.Eof()) {
      while (!s.Eof() && !inside(s.ReadByte())) {
      }
      count = 1;
      if (!s.Eof()) {
        uint8_t b = s.ReadByte();
        while (!s.Eof() && inside(b)) {
          count++;
          b = s.ReadByte();
        }
      }
    }
    if (s.Eof() || count >= 3) return count;
  }
}

int OpenEMU1(const std::string& path) {
  auto s = TReadStream::Open(path, file_limit::kDiskImage);
  if (s) return OpenEMU1(*s, path);
  CMIDisk = "";
  CMIDiskSize = 0;
  Print("Open Em1=" + path);
  return 0;
}

// Takes runs of 48 or more zero bytes as separators and measures the gaps between them. The data
// starts at the separator before the first gap above 36000 and ends after a gap above 100000 or at
// the end of the file.
int OpenEMU1(TReadStream& s, const std::string& path) {
  CMIDisk = "";
  CMIDiskSize = 0;
  Print("Open Em1=" + path);
  s.Seek(std::min<int64_t>(479, s.Size()));
  int64_t start = 0, prev = 0, pos = 0;
  for (;;) {
    while (GetFileChrCount(s, 0, 0) <= 47 && !s.Eof()) {
    }
    pos = s.Pos();
    int64_t gap = pos - prev;
    // A huge gap this early does not end the search: it counts as 90000, and the next gap is
    // measured from the same place again.
    if (pos < 500000 && gap > 100000) {
      gap = 90000;
      pos = prev;
    }
    // With separators ending at 2000, 3000 and 50000, the last gap is 47000 and start becomes
    // 3000.
    if (start == 0 && gap > 36000) start = prev;
    prev = pos;
    if (gap > 100000 || s.Eof()) break;
  }
  CMIDataStart = int(start);
  CMIDataEnd = int(pos);
  return 1;
}
