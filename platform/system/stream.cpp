/*
 * Reads binary and text data through a checked cursor over one memory block, and writes it through
 * a buffer kept in memory or sent to a file. A file larger than kHead starts with only its head in
 * the block: unread_ lists the ranges still in the file, and ready_ tells the inline reads how far
 * they may go. Past that mark they reach Take, which has Load fill the block, while large and
 * swapped reads use CopyOut. On the write side every value passes through WriteBytes, and a file
 * needs Close to take its place.
 */
#include "platform/system/stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/system/files.h"
#include "platform/system/files_save.h"

// Reads and writes are little-endian whatever the host; on the x86-64 hosts
// we build for, memcpy is the whole conversion.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "little-endian host expected");

// ---- TReadStream ---------------------------------------------------------------

namespace {

// Reads up to n bytes at `offset`; fewer at the file's end or on an error.
size_t ReadAt(int fd, uint8_t* out, size_t n, size_t offset) {
  size_t done = 0;
  while (done < n) {
    // pread takes its own offset, so ranges can be read in any order without a shared file
    // position. Each call asks for at most 1 GB, since one call may return less than asked anyway;
    // the loop collects the rest.
    const ssize_t got = ::pread(fd, out + done, std::min(n - done, size_t(1) << 30), off_t(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += size_t(got);
  }
  return done;
}

void SwapPair(uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  v = __builtin_bswap16(v);
  std::memcpy(p, &v, 2);
}

// Swaps the bytes of every pair in place (a last odd byte stays). Blocks of
// a fixed count are what the compiler vectorises at -O2.
void SwapPairs(uint8_t* p, size_t n) {
  // With n = 131, one block covers bytes 0 to 127, the second loop swaps 128 and 129, and byte 130
  // stays.
  size_t i = 0;
  for (; i + 128 <= n; i += 128)
    for (size_t k = 0; k < 64; k++) SwapPair(p + i + 2 * k);
  for (; i + 2 <= n; i += 2) SwapPair(p + i);
}

}  // namespace

std::unique_ptr<TReadStream> TReadStream::Open(const std::string& path, int64_t limit, std::string* problem) {
  // Only a regular file is opened: a FIFO or a device in a file's place
  // fails the load, never holds it up.
  FileRead why = FileRead::Read;
  const int fd = OpenRegularFile(path, &why);
  auto refuse = [&](int error) {
    if (problem) *problem = FileReadText(path, why, error, limit);
    // Set last, because the close in `fail` and the building of the text may change errno.
    errno = error;
    return nullptr;
  };
  if (fd < 0) return refuse(errno);
  auto fail = [&](int error) {
    ::close(fd);
    why = FileRead::Unreadable;
    return refuse(error);
  };
  struct stat st;
  if (::fstat(fd, &st) != 0) return fail(errno);
  // The block is sized by the file: one past its kind's ceiling, or more
  // than can be had now, fails this load and leaves the program running.
  if (!FitsInMemory(st.st_size, limit)) return fail(EFBIG);
  TByteBlock bytes;
  try {
    bytes.resize(size_t(st.st_size));
  } catch (const std::bad_alloc&) {
    return fail(ENOMEM);
  }
  const size_t head = std::min(bytes.size(), kHead);
  if (ReadAt(fd, bytes.data(), head, 0) != head) return fail(EIO);
  std::unique_ptr<TReadStream> s(new TReadStream(std::move(bytes)));
  // A 100 KB file has 65536 bytes read here and {65536, 102400} left unread, and the stream then
  // owns the descriptor. The constructor took the whole block as read, so ready_ is brought back
  // to the head.
  if (head < s->bytes_.size()) {
    s->fd_ = fd;
    s->unread_.push_back({head, s->bytes_.size()});
    s->ready_ = head;
  } else {
    ::close(fd);
  }
  return s;
}

// bytes_ is declared before ready_, so the size is taken after the move has filled it.
TReadStream::TReadStream(TByteBlock bytes) : bytes_(std::move(bytes)), ready_(bytes_.size()) {}

TReadStream::TReadStream(const std::vector<uint8_t>& bytes) : TReadStream(bytes.data(), bytes.size()) {}

TReadStream::TReadStream(const uint8_t* data, size_t size) : bytes_(data, data + size), ready_(size) {}

TReadStream::~TReadStream() {
  if (fd_ >= 0) ::close(fd_);
}

// Relies on unread_ being in ascending order. Inside an unread range it returns `at` itself, which
// leaves no ready bytes and sends the next inline read to Take.
size_t TReadStream::ReadyFrom(size_t at) const {
  for (const Range& r : unread_) {
    if (at < r.from) return r.from;
    if (at < r.to) return at;
  }
  return bytes_.size();
}

void TReadStream::Load(size_t from, size_t to) {
  if (unread_.empty() || from >= to) return;
  for (size_t i = 0; i < unread_.size();) {
    Range& r = unread_[i];
    if (r.to <= from || r.from >= to) {
      i++;
      continue;
    }
    const size_t start = std::max(r.from, from);
    // Reads to the end of the range, not just to `to`, so small reads in sequence cost one file
    // read. With {65536, 102400} unread, a read at 70000 fetches 70000 to 102400 and leaves
    // {65536, 70000}.
    const size_t got = ReadAt(fd_, bytes_.data() + start, r.to - start, start);
    if (got < r.to - start) {
      // The missing bytes become zeros and the range still counts as read, so it is not tried
      // again.
      std::memset(bytes_.data() + start + got, 0, r.to - start - got);
      failed_ = true;
    }
    if (start > r.from) {
      r.to = start;
      i++;
    } else {
      // The next range moves into slot i, so i must not advance here.
      unread_.erase(unread_.begin() + long(i));
    }
  }
  if (unread_.empty()) {
    ::close(fd_);
    fd_ = -1;
  }
  ready_ = ReadyFrom(pos_);
}

// The caller makes sure that n fits in what remains. Bytes taken from the file bypass the block,
// so unread_ stays as it is and a later read of the same place goes to the file again.
bool TReadStream::CopyOut(uint8_t* out, size_t n) {
  const size_t end = pos_ + n;
  size_t at = pos_;
  uint8_t* o = out;
  for (const Range& r : unread_) {
    if (r.to <= at) continue;
    if (r.from >= end) break;
    if (r.from > at) {
      std::memcpy(o, bytes_.data() + at, r.from - at);
      o += r.from - at;
      at = r.from;
    }
    const size_t k = std::min(r.to, end) - at;
    const size_t got = ReadAt(fd_, o, k, at);
    if (got < k) {
      // Clears the whole rest of the output, not only this range's share.
      std::memset(o + got, 0, size_t(out + n - (o + got)));
      failed_ = true;
      MoveTo(bytes_.size());
      return false;
    }
    o += k;
    at += k;
  }
  if (at < end) std::memcpy(o, bytes_.data() + at, end - at);
  MoveTo(end);
  return true;
}

bool TReadStream::Take(void* out, size_t n) {
  const size_t left = bytes_.size() - pos_;
  // Clamping n to what is left also keeps the sum from overflowing.
  Load(pos_, pos_ + std::min(n, left));
  if (n > left) {
    if (left > 0) std::memcpy(out, bytes_.data() + pos_, left);
    std::memset(static_cast<uint8_t*>(out) + left, 0, n - left);
    MoveTo(bytes_.size());
    failed_ = true;
    return false;
  }
  if (n > 0) std::memcpy(out, bytes_.data() + pos_, n);
  pos_ += n;
  return true;
}

const uint8_t* TReadStream::Data() {
  Load(0, bytes_.size());
  return bytes_.data();
}

bool TReadStream::Seek(int64_t pos) {
  if (pos < 0 || pos > Size()) {
    MoveTo(bytes_.size());
    failed_ = true;
    return false;
  }
  MoveTo(size_t(pos));
  return true;
}

bool TReadStream::Skip(int64_t count) {
  // Comparing with Remaining avoids adding a huge count to the position. Seek(-1) is the shared
  // way to fail: it moves to the end and sets failed_.
  if (count < 0 || count > Remaining()) return Seek(-1);
  MoveTo(pos_ + size_t(count));
  return true;
}

std::string TReadStream::ReadString(int64_t n) {
  if (n < 0) return Seek(-1), std::string();
  // Clamped before the string is built, so a corrupt length cannot ask for more memory than the
  // stream holds.
  size_t take = size_t(std::min<int64_t>(n, Remaining()));
  Load(pos_, pos_ + take);
  std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), take);
  pos_ += take;
  if (int64_t(take) < n) Seek(-1);
  return s;
}

bool TReadStream::ReadBytes(void* out, int64_t n) {
  if (n < 0) return Seek(-1);
  if (fd_ >= 0 && size_t(n) >= kHead && n <= Remaining()) return CopyOut(static_cast<uint8_t*>(out), size_t(n));
  return Take(out, size_t(n));
}

bool TReadStream::ReadBytesSwapped(void* out, int64_t n) {
  uint8_t* o = static_cast<uint8_t*>(out);
  if (n < 0 || n > Remaining()) {
    // Short: what is there and zeros, as ReadBytes gives them, then swapped.
    const bool ok = ReadBytes(out, n);
    if (n > 0) SwapPairs(o, size_t(n));
    return ok;
  }
  // A piece at a time, swapped while it is in the cache; bytes still in the
  // file come straight from it.
  for (size_t done = 0; done < size_t(n); done += kHead) {
    const size_t piece = std::min(size_t(n) - done, kHead);
    const bool ok = CopyOut(o + done, piece);
    SwapPairs(o + done, piece);
    if (!ok) return false;
  }
  return true;
}

std::string TReadStream::ReadLine() {
  std::string line;
  while (pos_ < bytes_.size()) {
    // Loads through the end of the unread range, so this runs once per range, not once per
    // character.
    if (pos_ >= ready_) Load(pos_, pos_ + 1);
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
  auto file = std::make_unique<TFileSave>(path);
  if (!file->Ok()) return nullptr;
  auto stream = std::make_unique<TWriteStream>();
  stream->file_ = std::move(file);
  return stream;
}

TWriteStream::TWriteStream() = default;

// Defined here, where TFileSave is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TWriteStream::~TWriteStream() = default;

void TWriteStream::Flush() {
  if (!file_ || buffer_.empty()) return;
  const auto* bytes = reinterpret_cast<const char*>(buffer_.data());
  if (!file_->Write({bytes, buffer_.size()})) failed_ = true;
  // Cleared even after a failed write; failed_ remembers the failure for Close.
  buffer_.clear();
}

void TWriteStream::WriteBytes(const void* data, size_t n) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  buffer_.insert(buffer_.end(), p, p + n);
  // Counted apart from the buffer, so Pos stays right after a flush empties it.
  written_ += int64_t(n);
  if (file_ && buffer_.size() >= kFlushAt) Flush();
}

void TWriteStream::WriteByte(int v) {
  uint8_t b = uint8_t(v);
  WriteBytes(&b, 1);
}

void TWriteStream::WriteShort(int v) {
  // Keeps the low 16 bits: 70000 is written as 4464, and -1 as 65535.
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
    // After a failed write Commit is not called at all. A second Close finds no file and returns
    // the same result.
    if (failed_ || !file_->Commit()) failed_ = true;
    file_.reset();
  }
  return !failed_;
}
