// Sample files and instrument disk images built in memory, for the sample
// loader's tests and the fuzz targets' seeds.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A chunk: the id, the size (big- or little-endian), the body and the pad
// byte after an odd size.
Bytes Chunk(const std::string& id, const Bytes& body, bool bigEndian);
Bytes Cat(std::initializer_list<Bytes> parts);
Bytes Text(const std::string& s);
Bytes Be16(int v);
Bytes Be32(int64_t v);
// 16-bit values as bytes in either order.
Bytes Values16(const std::vector<int16_t>& values, bool bigEndian);

// AIFF (or AIFC with "FVER" and the compression type) of 16-bit data by
// default; `sound` is the body of "SSND" after its offset and block size
// (the frames start `offset` bytes into it).
Bytes AiffBytes(int channels, int bits, int64_t frames, const Bytes& sound, bool aifc = false,
                const std::string& compression = "NONE", int64_t offset = 0);
// An 8SVX voice header ("VHDR"): one-shot and repeat lengths, cycle, rate,
// octaves, the BODY's compression (0 none, 1 Fibonacci delta) and volume.
Bytes VoiceHeader(int compression = 0);
// "FORM", the form type and the chunks as given.
Bytes IffBytes(const std::string& type, const std::vector<std::pair<std::string, Bytes>>& chunks);

// A Series III voice file: sub-voice blocks at `block` (a multiple of 256)
// with A and B sides; B lies in the second sample area when bsvforwave has
// bit 7.
struct SubVoice {
  int64_t block = 512;
  Bytes a, b;
  uint8_t svforwave = 0, bsvforwave = 0;
  std::string name = "SUB";
  int64_t sizeA = -1;  // -1: the size of a
};
Bytes CmiVoice(bool stereo, const std::vector<SubVoice>& subs, int64_t padding = 16, int version1 = 0,
               int psize = 0);

// An ImageDisk image of the given RAM disk, in tracks of `perTrack` sectors;
// track `interleaved` stores its sectors 1, 14, 2, 15, ...; sectors whose
// bytes are all one value are stored as fill records.
Bytes ImdImage(const Bytes& ram, int perTrack = 26, const std::string& version = "1.17", int interleaved = 1);
// A RAM disk of `sectors` sectors whose sector 1 holds the directory of the
// given 16-byte slots where the loader's search finds it.
Bytes CmiRamDisk(int sectors, const std::vector<Bytes>& slots);
// A directory slot: name (8), extension (2), first sector.
Bytes Slot(const std::string& name, const std::string& ext, int sector);

// Writes the bytes to a file; false on failure.
bool WriteBytes(const std::string& path, const Bytes& bytes);
Bytes ReadBytes(const std::string& path);
