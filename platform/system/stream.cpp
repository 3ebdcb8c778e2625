#include "platform/system/stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/system/files.h"

// Reads and writes are little-endian whatever the host; on the x86-64 hosts
// we build for, memcpy is the whole conversion.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "little-endian host expected");

// ---- TReadStream ---------------------------------------------------------------

std::unique_ptr<TReadStream> TReadStream::Open(const std::string& path) {
  // Only a regular file is opened: a FIFO or a device in a file's place
  // fails the load, never holds it up.
  const int fd = OpenRegularFile(path);
  if (fd < 0) return nullptr;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0;
  TByteBlock bytes;
  if (ok) {
    bytes.resize(size_t(st.st_size));
    size_t done = 0;
    while (ok && done < bytes.size()) {
      ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) done += size_t(n);
    }
  }
  ::close(fd);
  if (!ok) return nullptr;
  return std::unique_ptr<TReadStream>(new TReadStream(std::move(bytes)));
}

TReadStream::TReadStream(TByteBlock bytes) : bytes_(std::move(bytes)) {}

TReadStream::TReadStream(const std::vector<uint8_t>& bytes) : bytes_(bytes.begin(), bytes.end()) {}

TReadStream::TReadStream(const uint8_t* data, size_t size) : bytes_(data, data + size) {}

bool TReadStream::Take(void* out, size_t n) {
  size_t left = bytes_.size() - pos_;
  if (n > left) {
    if (left > 0) std::memcpy(out, bytes_.data() + pos_, left);
    std::memset(static_cast<uint8_t*>(out) + left, 0, n - left);
    pos_ = bytes_.size();
    failed_ = true;
    return false;
  }
  if (n > 0) std::memcpy(out, bytes_.data() + pos_, n);
  pos_ += n;
  return true;
}

bool TReadStream::Seek(int64_t pos) {
  if (pos < 0 || pos > Size()) {
    pos_ = bytes_.size();
    failed_ = true;
    return false;
  }
  pos_ = size_t(pos);
  return true;
}

bool TReadStream::Skip(int64_t count) {
  if (count < 0 || count > Remaining()) return Seek(-1);
  pos_ += size_t(count);
  return true;
}

std::string TReadStream::ReadString(int64_t n) {
  if (n < 0) return Seek(-1), std::string();
  size_t take = size_t(std::min<int64_t>(n, Remaining()));
  std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), take);
  pos_ += take;
  if (int64_t(take) < n) Seek(-1);
  return s;
}

bool TReadStream::ReadBytes(void* out, int64_t n) {
  if (n < 0) return Seek(-1);
  return Take(out, size_t(n));
}

bool TReadStream::ReadBytesSwapped(void* out, int64_t n) {
  uint8_t* o = static_cast<uint8_t*>(out);
  if (n < 0 || n > Remaining()) {
    // Short: what is there and zeros, as ReadBytes gives them, then swapped.
    const bool ok = ReadBytes(out, n);
    for (int64_t i = 0; i + 1 < n; i += 2) std::swap(o[i], o[i + 1]);
    return ok;
  }
  const uint8_t* in = bytes_.data() + pos_;
  const size_t pairs = size_t(n) / 2;
  for (size_t i = 0; i < pairs; i++) {
    uint16_t v;
    std::memcpy(&v, in + 2 * i, 2);
    v = __builtin_bswap16(v);
    std::memcpy(o + 2 * i, &v, 2);
  }
  if (n % 2 != 0) o[n - 1] = in[n - 1];
  pos_ += size_t(n);
  return true;
}

std::string TReadStream::ReadLine() {
  std::string line;
  while (pos_ < bytes_.size()) {
    char c = char(bytes_[pos_++]);
    if (c == '\n' || c == '\0') break;
    if (c != '\r') line += c;
  }
  return line;
}

// ---- TWriteStream --------------------------------------------------------------

namespace {
constexpr size_t kFlushAt = 1 << 16;
}

std::unique_ptr<TWriteStream> TWriteStream::Create(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return nullptr;
  auto stream = std::make_unique<TWriteStream>();
  stream->file_ = f;
  return stream;
}

TWriteStream::TWriteStream() = default;

TWriteStream::~TWriteStream() { Close(); }

void TWriteStream::Flush() {
  if (!file_ || buffer_.empty()) return;
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
  buffer_.clear();
}

void TWriteStream::WriteBytes(const void* data, size_t n) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  buffer_.insert(buffer_.end(), p, p + n);
  written_ += int64_t(n);
  if (file_ && buffer_.size() >= kFlushAt) Flush();
}

void TWriteStream::WriteByte(int v) {
  uint8_t b = uint8_t(v);
  WriteBytes(&b, 1);
}

void TWriteStream::WriteShort(int v) {
  uint16_t s = uint16_t(v);
  WriteBytes(&s, 2);
}

void TWriteStream::WriteInt(int32_t v) { WriteBytes(&v, 4); }

void TWriteStream::WriteFloat(float v) { WriteBytes(&v, 4); }

void TWriteStream::WriteString(std::string_view s) { WriteBytes(s.data(), s.size()); }

void TWriteStream::WriteLine(std::string_view s) {
  WriteString(s);
  WriteBytes("\r\n", 2);
}

bool TWriteStream::Close() {
  if (file_) {
    Flush();
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
  }
  return !failed_;
}
