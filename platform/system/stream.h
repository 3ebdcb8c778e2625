// Little-endian binary and text streams.
//
// A read stream holds the whole file in memory: loaders then run at the
// speed of reading the file, and every read is checked against the bytes
// that remain. A read past the end never reads out of bounds: it returns
// zeros (or what was left), moves to the end and sets the sticky `Failed`
// flag that the caller tests.
//
// A file is read with one read into an uninitialised block, not mapped: a
// mapping dies with SIGBUS when another program shrinks the file under it,
// where a read just fails the load; and the block's 2 MB pages make the
// reader's pass over it faster than over a mapping of 4 KB pages.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/blocks.h"

class TReadStream {
 public:
  // Null when the file cannot be opened or read.
  static std::unique_ptr<TReadStream> Open(const std::string& path);
  // Streams over a copy of bytes already in memory.
  explicit TReadStream(const std::vector<uint8_t>& bytes);
  TReadStream(const uint8_t* data, size_t size);

  int64_t Pos() const { return int64_t(pos_); }
  int64_t Size() const { return int64_t(bytes_.size()); }
  int64_t Remaining() const { return int64_t(bytes_.size() - pos_); }
  bool Eof() const { return pos_ >= bytes_.size(); }
  // True once any read, skip or seek went past the end.
  bool Failed() const { return failed_; }
  // Moves to an absolute position; outside 0..Size() it fails and moves to the end.
  bool Seek(int64_t pos);
  bool Skip(int64_t count);

  // The primitives are inline: loaders call them once per field.
  uint8_t ReadByte() { return Read<uint8_t>(); }
  uint16_t ReadShort() { return Read<uint16_t>(); }
  int32_t ReadInt() { return Read<int32_t>(); }
  float ReadFloat() { return Read<float>(); }
  // n bytes as characters (fewer when the stream ends first).
  std::string ReadString(int64_t n);
  // Copies n bytes; false (and the rest zeroed) when fewer remain.
  bool ReadBytes(void* out, int64_t n);
  // As ReadBytes, with the two bytes of every pair swapped: big-endian
  // 16-bit values read straight into place.
  bool ReadBytesSwapped(void* out, int64_t n);
  // A text line: up to LF, NUL or the end, with CR dropped.
  std::string ReadLine();

  const uint8_t* Data() const { return bytes_.data(); }

 private:
  template <class T>
  T Read() {
    T v;
    if (sizeof(T) <= bytes_.size() - pos_) {
      std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
      pos_ += sizeof(T);
    } else {
      Take(&v, sizeof(T));
    }
    return v;
  }
  explicit TReadStream(TByteBlock bytes);
  bool Take(void* out, size_t n);
  TByteBlock bytes_;
  size_t pos_ = 0;
  bool failed_ = false;
};

class TWriteStream {
 public:
  // Null when the file cannot be created.
  static std::unique_ptr<TWriteStream> Create(const std::string& path);
  // A stream that collects its bytes in memory (Bytes()).
  TWriteStream();
  ~TWriteStream();
  TWriteStream(const TWriteStream&) = delete;
  TWriteStream& operator=(const TWriteStream&) = delete;

  void WriteByte(int v);
  void WriteShort(int v);
  void WriteInt(int32_t v);
  void WriteFloat(float v);
  // The characters' low 8 bits, no terminator, no length.
  void WriteString(std::string_view s);
  void WriteBytes(const void* data, size_t n);
  // The text followed by CR LF.
  void WriteLine(std::string_view s);

  int64_t Pos() const { return written_; }
  // Flushes and closes a file stream; false when any write failed.
  bool Close();
  bool Failed() const { return failed_; }
  const std::vector<uint8_t>& Bytes() const { return buffer_; }

 private:
  void Flush();
  FILE* file_ = nullptr;
  std::vector<uint8_t> buffer_;
  int64_t written_ = 0;
  bool failed_ = false;
};
