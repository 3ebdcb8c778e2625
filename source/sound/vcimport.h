// The record types of Fairlight CMI voice files and the name tables of the
// Series III voice command vocabulary.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TReadStream;

// The 256-byte header of a Series III voice file.
struct cmi3_vc_id_s {
  uint8_t version0 = 0, version1 = 0;
  std::array<uint8_t, 14> dummy1{};
  uint8_t stereo = 0, dummy2 = 0;
  uint8_t psize0 = 0, psize1 = 0;
  uint8_t fsize0 = 0, fsize1 = 0;
  uint8_t funcsmax = 0;
  std::array<uint8_t, 233> dummy4{};
  // False when fewer than 256 bytes remain.
  bool read(TReadStream& s);
};

// One entry of the sub-voice index; the last four fields are found later.
struct cmi3_sv_index_s {
  uint8_t start0 = 0, start1 = 0, start2 = 0;
  uint8_t number = 0;  // 0 none; 255 once rejected
  int64_t sampleStart = 0;
  int64_t sampleLength = 0;  // -1 once rejected
  std::string name;
  int64_t samplebStart = 0;  // -1 for a mono voice
  bool Read(TReadStream& s);
};

// The 256-byte block of a sub-voice, 2304 bytes before its samples.
struct cmi3_sv_id_s {
  std::array<uint8_t, 16> dummy1{};
  uint8_t svforwave = 0, sasize = 0;
  uint8_t size0 = 0, size1 = 0, size2 = 0, size3 = 0;
  uint8_t sarate0 = 0, sarate1 = 0, sarate2 = 0, sarate3 = 0;
  uint8_t crc0 = 0, crc1 = 0, crc2 = 0, crc3 = 0;
  uint8_t segment0 = 0, segment1 = 0;
  uint8_t dummy2 = 0, bsvforwave = 0;
  uint8_t bsize0 = 0, bsize1 = 0, bsize2 = 0, bsize3 = 0;
  uint8_t bcrc0 = 0, bcrc1 = 0, bcrc2 = 0, bcrc3 = 0;
  std::string name, sname;
  std::array<uint8_t, 182> dummy3{};
  bool read(TReadStream& s);
};

// The head of one command of a voice's command area.
struct cmi3_mpcmdhead_s {
  uint8_t size0 = 0, size1 = 0, id = 0, sid = 0;
  bool read(TReadStream& s);
};

struct cmi3_mpcmdid_s {
  int id;
  int nType;
  std::string name;
};
struct cmi3_mpcmdentity_s {
  int sid;
  std::string name;
};
struct cmi3_mpcmdeffect_s {
  int nType;
  std::string name;
};
struct cmi3_mpcmdpatch_s {
  int nType;
  int size;
};

// Built once, at first use; the effect names are padded to 21 characters.
const std::vector<cmi3_mpcmdid_s>& cmi3_mpcmdid_list();
const std::vector<cmi3_mpcmdentity_s>& cmi3_mpcmdentity_list();
const std::vector<cmi3_mpcmdeffect_s>& cmi3_mpcmdvceffect_list();
const std::vector<cmi3_mpcmdeffect_s>& cmi3_mpcmdsveffect_list();
const std::vector<cmi3_mpcmdpatch_s>& cmi3_mpcmdpatch_list();

// Prints the name of a controller code; returns 0.
int cmi3_printcontroller(int code);
