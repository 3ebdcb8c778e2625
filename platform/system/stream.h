// Little-endian binary and text streams.
//
// A read stream holds the file in memory (read as its bytes are wanted,
// below): loaders then run at the speed of reading the file, and every read
// is checked against the bytes that remain. A read past the end never reads
// out of bounds: it returns zeros (or what was left), moves to the end and
// sets the sticky `Failed` flag that the caller tests.
//
// A file is read into an uninitialised block, not mapped: a mapping dies
// with SIGBUS when another program shrinks the file under it, where a read
// just fails the load; and the block's 2 MB pages make the reader's pass
// over it faster than over a mapping of 4 KB pages. A file larger than
// kHead is read as its bytes are wanted: its head at once, then from the
// first byte wanted past what has been read on to the end. A large
// ReadBytes of bytes not read yet takes them straight from the file into
// its output, so a sample's data goes from the file into the sample in one
// copy, not two. Bytes the file no longer has when they are read (another
// program shrank it) come as zeros and set `Failed`.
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
  // Null when the file cannot be opened or read, errno telling why: EFBIG
  // for a file larger than `limit`, the ceiling of its kind (file_limits.h),
  // told before anything is read or allocated; ENOMEM when its bytes cannot
  // be had now. `problem`, when given, gets the reason in words (FileReadText).
  static std::unique_ptr<TReadStream> Open(const std::string& path, int64_t limit, std::string* problem = nullptr);
  // Streams over a copy of bytes already in memory.
  explicit TReadStream(const std::vector<uint8_t>& bytes);
  TReadStream(const uint8_t* data, size_t size);
  ~TReadStream();
  TReadStream(const TReadStream&) = delete;
  TReadStream& operator=(const TReadStream&) = delete;

  // What Open reads at once; a ReadBytes of this many bytes or more takes
  // those still in the file straight from it.
  static constexpr size_t kHead = size_t(64) << 10;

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
  // Copies n bytes; false (and the rest zeroed) when fewer remain or the
  // file no longer has them.
  bool ReadBytes(void* out, int64_t n);
  // As ReadBytes, with the two bytes of every pair swapped: big-endian
  // 16-bit values read straight into place.
  bool ReadBytesSwapped(void* out, int64_t n);
  // A text line: up to LF, NUL or the end, with CR dropped.
  std::string ReadLine();

  // Every byte of the stream (a file's are all read first).
  const uint8_t* Data();

 private:
  template <class T>
  T Read() {
    T v;
    if (sizeof(T) <= ready_ - pos_) {
      std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
      pos_ += sizeof(T);
    } else {
      Take(&v, sizeof(T));
    }
    return v;
  }
  struct Range {
    size_t from, to;
  };
  explicit TReadStream(TByteBlock bytes);
  bool Take(void* out, size_t n);
  // Reads from the file what [from, to) still lacks, each unread range from
  // `from` on to its end; then recomputes ready_.
  void Load(size_t from, size_t to);
  // Copies [pos_, pos_ + n) to out, bytes still in the file straight from
  // it; false (the rest zeroed) when the file no longer has them.
  bool CopyOut(uint8_t* out, size_t n);
  // The end of the read bytes from `at` on.
  size_t ReadyFrom(size_t at) const;
  void MoveTo(size_t pos) {
    pos_ = pos;
    ready_ = ReadyFrom(pos);
  }
  TByteBlock bytes_;
  size_t pos_ = 0;
  size_t ready_ = 0;  // bytes [pos_, ready_) are read
  bool failed_ = false;
  int fd_ = -1;                // the file, while some of it is unread
  std::vector<Range> unread_;  // ascending, apart
};

class TFileSave;

class TWriteStream {
 public:
  // Null when the file cannot be created. The file is saved as SaveFile
  // saves it: what stood at path is replaced only by a successful Close; a
  // stream destroyed unclosed, or closed after a failed write, leaves it as
  // it was.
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
  // Flushes a file stream and puts its file in place; false when any
  // write failed (the file at path then stays as it was).
  bool Close();
  bool Failed() const { return failed_; }
  const std::vector<uint8_t>& Bytes() const { return buffer_; }

 private:
  void Flush();
  std::unique_ptr<TFileSave> file_;
  std::vector<uint8_t> buffer_;
  int64_t written_ = 0;
  bool failed_ = false;
};
