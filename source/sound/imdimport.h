// Floppy images of two sampling instruments, browsed like folders: Fairlight
// CMI disks stored as ImageDisk images, decoded into one flat RAM disk with
// a directory of their voice files, and E-mu Emulator I images, of which
// only the range of the sample data is found.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TReadStream;

// One voice file of the open CMI image.
struct TCMISample {
  std::string Name;       // "PIANO.VC"
  std::string Extension;  // always "VC"
  int StartSectorHi = 0;
  int StartSectorLo = 0;
  int vcStart = 0;     // offset of the first sample byte in CMIRamDisk
  int LoopEnable = 0;
  int LoopEnd = 0;     // in sample bytes, a multiple of 128
  int LoopStart = 0;
  int SampleRate = 0;  // not filled
  int PCMLength = 0;   // not filled
};

constexpr int kCMIRamDiskSize = 512512;  // 4,004 sectors of 128 bytes
constexpr int kCMIMaxFiles = 160;

// The open image's state; it exists from program start. Entries 0 to
// CMIFileCount - 1 are valid; the RAM disk is never cleared.
extern std::vector<std::shared_ptr<TCMISample>> CMIFileStructure;
extern std::vector<uint8_t> CMIRamDisk;
extern int CMIFileCount;
extern std::string CMIDisk;  // path of the open image; "" = none
extern int CMIDiskSize;
extern int CMIDataStart;
extern int CMIDataEnd;

// 1 when the image was listed and decoded; 0 (and no image open) otherwise.
int OpenIMD(const std::string& path);
int OpenIMD(TReadStream& s, const std::string& path);
// Decodes every track into CMIRamDisk: 0 for a sector size other than 128,
// a record type other than 1 and 2, a sector numbered 0 or placed outside
// the RAM disk, or a track record cut short.
int ConvertIMDToBinary(const std::string& path);
int ConvertIMDToBinary(TReadStream& s);
// The length of the next run of at least three bytes within low..high.
int GetFileChrCount(TReadStream& s, uint8_t low, uint8_t high);
// Finds the sample range of an E-mu image into CMIDataStart and CMIDataEnd.
int OpenEMU1(const std::string& path);
int OpenEMU1(TReadStream& s, const std::string& path);
int ResetIMDDisk();
