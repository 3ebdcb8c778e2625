// Reading the Series III structures, and the compiled-in name tables.
#include "source/sound/vcimport.h"

#include "platform/system/runtime.h"
#include "platform/system/stream.h"

namespace {

// 16 characters, of which only 32..127 are kept.
std::string Name16(const uint8_t* p) {
  // Unwanted bytes are skipped, not treated as an end, so "AB", a zero and "C" give "ABC", and the
  // result may be shorter than 16.
  std::string out;
  for (int i = 0; i < 16; i++)
    if (p[i] >= 32 && p[i] <= 127) out += char(p[i]);
  return out;
}

}  // namespace

// The whole block is read before a field is set, so a failed read leaves the record as it was. The
// index into b is the byte's offset in the header; the dummy fields are not filled, and bytes 23
// to 255 are consumed but dropped.
bool cmi3_vc_id_s::read(TReadStream& s) {
  uint8_t b[256];
  if (!s.ReadBytes(b, 256)) return false;
  version0 = b[0];
  version1 = b[1];
  stereo = b[16];
  psize0 = b[18];
  psize1 = b[19];
  fsize0 = b[20];
  fsize1 = b[21];
  funcsmax = b[22];
  return true;
}

// Only the four stored bytes are set here. The sample positions and the name keep what they held,
// so an entry that is read again still carries its old ones.
bool cmi3_sv_index_s::Read(TReadStream& s) {
  uint8_t b[4];
  if (!s.ReadBytes(b, 4)) return false;
  start0 = b[0];
  start1 = b[1];
  start2 = b[2];
  number = b[3];
  return true;
}

// The offsets follow the order of the struct's fields, with byte 32 (dummy2) skipped between
// segment1 and bsvforwave. The multi-byte values stay as separate bytes, and joining them is left
// to the caller.
bool cmi3_sv_id_s::read(TReadStream& s) {
  uint8_t b[256];
  if (!s.ReadBytes(b, 256)) return false;
  svforwave = b[16];
  sasize = b[17];
  size0 = b[18], size1 = b[19], size2 = b[20], size3 = b[21];
  sarate0 = b[22], sarate1 = b[23], sarate2 = b[24], sarate3 = b[25];
  crc0 = b[26], crc1 = b[27], crc2 = b[28], crc3 = b[29];
  segment0 = b[30], segment1 = b[31];
  bsvforwave = b[33];
  bsize0 = b[34], bsize1 = b[35], bsize2 = b[36], bsize3 = b[37];
  bcrc0 = b[38], bcrc1 = b[39], bcrc2 = b[40], bcrc3 = b[41];
  // The two names lie back to back, bytes 42 to 57 and 58 to 73; the 182 bytes after them are not
  // kept.
  name = Name16(b + 42);
  sname = Name16(b + 58);
  return true;
}

bool cmi3_mpcmdhead_s::read(TReadStream& s) {
  uint8_t b[4];
  if (!s.ReadBytes(b, 4)) return false;
  size0 = b[0], size1 = b[1], id = b[2], sid = b[3];
  return true;
}

// The last entry, with id -1, marks the end, so size() is one more than the number of commands.
// Ids have gaps, so search by id and don't index by it: list[10] holds id 13. Names don't identify
// a command either, as "swap" stands for both 17 and 22.
const std::vector<cmi3_mpcmdid_s>& cmi3_mpcmdid_list() {
  static const std::vector<cmi3_mpcmdid_s> list = {
      {1, 0x206, "voice effect"}, {3, 0x100, "wave"}, {4, 0x100, "create"}, {5, 0x100, "current"},
      {6, 8, "subvoice map"}, {7, 0x101, "name"}, {8, 0x101, "load"}, {9, 0x207, "subvoice effect"},
      {10, 0x104, "tune"}, {11, 0x100, "reset"}, {13, 3, "subvoice loop A-side"}, {14, 0x100, "delete"},
      {15, 5, "nphony"}, {16, 9, "channel mask"}, {17, 0x100, "swap"}, {18, 3, "subvoice loop B-side"},
      {19, 0x100, "save"}, {20, 0x100, "update"}, {22, 0x100, "swap"}, {33, 2, "MIDI out map"},
      {34, 2, "MIDI in map"}, {35, 5, "CC command"}, {36, 5, "copy subvoice"}, {37, 0x100, "get name"},
      {38, 0x100, "match name"}, {39, 5, "load CC prog"}, {40, 5, "channel mask"}, {41, 5, "path"},
      {42, 5, "disk recorder CC mask"}, {43, 5, "sync"}, {44, 10, "MIDI control map"}, {45, 5, "channel levels"},
      {-1, -1, ""}};
  return list;
}

// Ends with a -1 entry as well, and sid 13 is absent, so list[12] holds sid 14.
const std::vector<cmi3_mpcmdentity_s>& cmi3_mpcmdentity_list() {
  static const std::vector<cmi3_mpcmdentity_s> list = {
      {1, "instrument"}, {2, "voice"}, {3, "subvoice"}, {4, "system"}, {5, "system w/o voices"},
      {6, "function"}, {7, "stereo voice"}, {8, "subvoice names"}, {9, "default voice"},
      {10, "default subvoice"}, {11, "CC page"}, {12, "function index"}, {14, "external voice"},
      {15, "keyboard split"}, {16, "current"}, {17, "system with any voices"}, {-1, ""}};
  return list;
}

namespace {

// Pads the names on a copy of the list and hands that back. Taking the larger of the two lengths
// means a name over 21 characters would be kept whole, not cut. "alternate loop switch" fits
// exactly, while "level" gains 16 spaces, which a comparison by name has to allow for. The end
// entry keeps its empty name.
std::vector<cmi3_mpcmdeffect_s> Effects(std::vector<cmi3_mpcmdeffect_s> list) {
  for (auto& e : list)
    if (e.nType != -1) e.name.resize(std::max<size_t>(e.name.size(), 21), ' ');
  return list;
}

}  // namespace

// Numbers mean something only together with their table: 5 is "attack" here but "fast attack" in
// the subvoice list.
const std::vector<cmi3_mpcmdeffect_s>& cmi3_mpcmdvceffect_list() {
  static const std::vector<cmi3_mpcmdeffect_s> list = Effects({
      {1, "vibrato rate"}, {2, "vibrato depth"}, {3, "vibrato delay"}, {4, "vibrato attack"}, {5, "attack"},
      {9, "level"}, {10, "release"}, {14, "resonance"}, {15, "filter0"}, {18, "tremolo rate"},
      {19, "tremolo depth"}, {20, "tremolo delay"}, {21, "tremolo attack"}, {22, "pitch bend"},
      {24, "tuning(oct,st,fine)"}, {25, "filter"}, {30, "kbd map switch"}, {31, "vibrato switch"},
      {32, "tremolo switch"}, {34, "level2"}, {35, "tuning(pu)"}, {36, "filter2"}, {37, "portamento"},
      {38, "balance"}, {39, "portamento switch"}, {40, "glissando switch"}, {41, "rate/time switch"}, {-1, ""}});
  return list;
}

const std::vector<cmi3_mpcmdeffect_s>& cmi3_mpcmdsveffect_list() {
  static const std::vector<cmi3_mpcmdeffect_s> list = Effects({
      {5, "fast attack"}, {6, "hold time"}, {7, "decay"}, {8, "sustain level"}, {9, "level"},
      {10, "fast release"}, {11, "key level"}, {12, "key attack"}, {13, "key release"}, {14, "resonance"},
      {15, "filter0"}, {16, "slow attack"}, {17, "slow release"}, {23, "loop decay"},
      {24, "tuning(oct,st,fine)"}, {25, "filter"}, {26, "linear attack switch"}, {27, "attack switch"},
      {28, "release switch"}, {29, "loop switch"}, {33, "slur switch"}, {42, "release loop switch"},
      {43, "alternate loop switch"}, {-1, ""}});
  return list;
}

// Unlike the other tables this one has no -1 entry at the end, so a loop must stop at size().
const std::vector<cmi3_mpcmdpatch_s>& cmi3_mpcmdpatch_list() {
  static const std::vector<cmi3_mpcmdpatch_s> list = {{1, 1}, {2, 3}, {3, 3}, {4, 2}};
  return list;
}

// Codes without a name, 0x74 among them, print as "CT" and the decimal number, here "CT 116".
int cmi3_printcontroller(int code) {
  switch (code) {
    case 0x70: Print("KEY NUM"); break;
    case 0x71: Print("KEY VEL"); break;
    case 0x72: Print("KEY PRESS"); break;
    case 0x73: Print("CONTROLLER PRESS"); break;
    case 0x75: Print("KEY RELEASE"); break;
    case 0x7D: Print("TIME"); break;
    default: Print("CT " + std::to_string(code)); break;
  }
  return 0;
}
