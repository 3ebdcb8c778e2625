/*
 * Checks the binary streams from both ends: what a write stream puts in a file, and what a read
 * stream gives back, also when the data is short, large, cut off or refused. A write stream
 * gathers fields and puts the file in place at Close, so each round trip closes before it opens
 * the path for reading. A read stream keeps a position and a failure flag; reads past the end
 * yield zeros and set the flag, so callers may check once after a group of reads. SaveWatch makes
 * a chosen step of a save fail.
 */
#include "platform/system/stream.h"

#include <gtest/gtest.h>

#include "platform/system/file_limits.h"
#include "platform/system/files.h"
#include "platform/system/readable.h"
#include "save_watch.h"
#include "support/temp_dir.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

TEST(Stream, BinaryRoundTripThroughAFile) {
  std::string path = TestTempDir() + "round_trip.bin";
  auto out = TWriteStream::Create(path);
  ASSERT_TRUE(out);
  out->WriteByte(0x1ff);  // low 8 bits
  out->WriteShort(-2);
  out->WriteInt(-123456789);
  out->WriteFloat(3.5f);
  out->WriteString("RIFF");
  out->WriteBytes("\x01\x02", 2);
  // 1 + 2 + 4 + 4 + 4 + 2 bytes: WriteString adds neither a length nor a final zero, so the reader
  // has to know the 4.
  EXPECT_EQ(out->Pos(), 17);
  ASSERT_TRUE(out->Close());

  auto in = TReadStream::Open(path, file_limit::kModel);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->Size(), 17);
  // Bytes on disk are little-endian.
  EXPECT_EQ(in->Data()[1], 0xfe);
  // The int starts at offset 3, after the byte and the short; -123456789 is 0xf8a432eb, so its low
  // byte comes first.
  EXPECT_EQ(in->Data()[3], 0xeb);
  EXPECT_EQ(in->ReadByte(), 0xff);
  // ReadShort does not extend the sign: the -2 written comes back as 65534.
  EXPECT_EQ(in->ReadShort(), 0xfffe);
  EXPECT_EQ(in->ReadInt(), -123456789);
  EXPECT_EQ(in->ReadFloat(), 3.5f);
  EXPECT_EQ(in->ReadString(4), "RIFF");
  uint8_t two[2];
  EXPECT_TRUE(in->ReadBytes(two, 2));
  EXPECT_EQ(two[1], 2);
  EXPECT_TRUE(in->Eof());
  EXPECT_FALSE(in->Failed());
  std::remove(path.c_str());
  EXPECT_FALSE(TReadStream::Open(path, file_limit::kModel));
}

TEST(Stream, ShortReadsAreReportedNeverOutOfBounds) {
  const uint8_t bytes[] = {1, 2, 3};
  struct Case {
    const char* what;
    bool (*read)(TReadStream&);
  } cases[] = {
      {"int", [](TReadStream& s) { return s.ReadInt() == 0x030201; }},
      {"string", [](TReadStream& s) { return s.ReadString(5) == std::string("\1\2\3"); }},
      {"negative string", [](TReadStream& s) { return s.ReadString(-1).empty(); }},
      {"skip", [](TReadStream& s) { return !s.Skip(4); }},
      {"seek", [](TReadStream& s) { return !s.Seek(4); }},
      {"bytes", [](TReadStream& s) {
         uint8_t b[8] = {9, 9, 9, 9, 9, 9, 9, 9};
         // The buffer starts as nines, so the zero at the end proves that the missing part was
         // cleared and not just left alone.
         return !s.ReadBytes(b, 8) && b[2] == 3 && b[7] == 0;
       }},
      {"swapped bytes", [](TReadStream& s) {
         uint8_t b[6] = {9, 9, 9, 9, 9, 9};
         // The missing bytes count as zeros before the swap: 1 2, 3 0, 0 0 becomes 2 1, 0 3, 0 0.
         return !s.ReadBytesSwapped(b, 6) && b[0] == 2 && b[1] == 1 && b[2] == 0 && b[3] == 3 && b[5] == 0;
       }},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh stream, since the one before it has ended in failure.
    TReadStream s(bytes, sizeof bytes);
    EXPECT_TRUE(c.read(s)) << c.what;
    EXPECT_TRUE(s.Failed()) << c.what;
    // Even a refused seek, skip or negative length leaves the stream at its end, so whatever is
    // read next is zero.
    EXPECT_TRUE(s.Eof()) << c.what;
    EXPECT_EQ(s.ReadByte(), 0) << c.what;
  }
  TReadStream ok(bytes, sizeof bytes);
  // The end itself is a valid position: 3 of 3 is allowed, where the 4 above fails.
  EXPECT_TRUE(ok.Seek(3));
  EXPECT_TRUE(ok.Eof());
  EXPECT_FALSE(ok.Failed());
}

// Files of 2 MB and more are read into blocks of their own; every byte and
// the byte-swapped read must come through as in a small one.
TEST(Stream, LargeFiles) {
  for (size_t size : {size_t(2) << 20, (size_t(5) << 20) + 3}) {
    std::vector<uint8_t> bytes(size);
    // i * 7 alone repeats every 256 bytes; the second term shifts the pattern, so a block landing
    // in the wrong place shows.
    for (size_t i = 0; i < size; i++) bytes[i] = uint8_t(i * 7 + i / 251);
    const std::string path = TestTempDir() + "large.bin";
    auto out = TWriteStream::Create(path);
    ASSERT_TRUE(out);
    out->WriteBytes(bytes.data(), bytes.size());
    ASSERT_TRUE(out->Close());
    auto in = TReadStream::Open(path, file_limit::kModel);
    ASSERT_TRUE(in);
    ASSERT_EQ(in->Size(), int64_t(size));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), in->Data())) << size;
    std::vector<uint8_t> swapped(size);
    EXPECT_TRUE(in->ReadBytesSwapped(swapped.data(), int64_t(size)));
    EXPECT_EQ(swapped[0], bytes[1]);
    // With an odd size the last byte has no partner and stays where it is, so the last swapped
    // pair ends one byte earlier.
    EXPECT_EQ(swapped[size - 2], size % 2 ? bytes[size - 3] : bytes[size - 1]);
    EXPECT_EQ(swapped[size - 1], size % 2 ? bytes[size - 1] : bytes[size - 2]);
    EXPECT_TRUE(in->Eof());
    EXPECT_FALSE(in->Failed());
  }
}

// A large file is read as its bytes are wanted: a large run straight from
// the file across the end of the head, fields after it and back inside it,
// and swapped pairs all give the file's bytes. A file cut short under an
// open stream gives zeros and Failed, never bytes left unset.
TEST(Stream, LargeFileReadAsWanted) {
  const size_t head = TReadStream::kHead, size = 5 * head + 3;
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; i++) bytes[i] = uint8_t(i * 13 + i / 509);
  auto at = [&](size_t i) { return int32_t(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | bytes[i + 3] << 24); };
  const std::string path = TestTempDir() + "wanted.bin";
  auto out = TWriteStream::Create(path);
  ASSERT_TRUE(out);
  out->WriteBytes(bytes.data(), size);
  ASSERT_TRUE(out->Close());

  auto in = TReadStream::Open(path, file_limit::kModel);
  ASSERT_TRUE(in);
  ASSERT_TRUE(in->Seek(100));
  std::vector<uint8_t> run(2 * head);
  // Starts inside the head and ends beyond it; the ReadInt that follows checks that the position
  // moved by the whole run, to 100 + 2 * head.
  EXPECT_TRUE(in->ReadBytes(run.data(), int64_t(run.size())));
  EXPECT_TRUE(std::equal(run.begin(), run.end(), bytes.begin() + 100));
  EXPECT_EQ(in->ReadInt(), at(100 + 2 * head));
  ASSERT_TRUE(in->Seek(int64_t(head) + 7));
  EXPECT_EQ(in->ReadInt(), at(head + 7));
  // The int took head + 7 to head + 10, so the string starts at head + 11.
  EXPECT_EQ(in->ReadString(3), std::string(bytes.begin() + long(head) + 11, bytes.begin() + long(head) + 14));
  ASSERT_TRUE(in->Seek(int64_t(3 * head) + 1));
  std::vector<uint8_t> swapped(head + 3);
  EXPECT_TRUE(in->ReadBytesSwapped(swapped.data(), int64_t(swapped.size())));
  for (size_t i = 0; i + 1 < swapped.size(); i += 2) {
    // Pairs are counted from where the read starts, not from the start of the file: the first
    // holds bytes 3 * head + 1 and 3 * head + 2.
    ASSERT_EQ(swapped[i], bytes[3 * head + 2 + i]) << i;
    ASSERT_EQ(swapped[i + 1], bytes[3 * head + 1 + i]) << i;
  }
  // The odd byte out, at 3 * head + 1 + head + 2, is copied as it is.
  EXPECT_EQ(swapped.back(), bytes[4 * head + 3]);
  // Data gives the whole file from its first byte, wherever the position stands and whichever
  // parts were read before.
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), in->Data()));
  EXPECT_FALSE(in->Failed());

  // Both are opened before the cut, so both go by the full size: one meets the cut in the middle
  // of a large run, the other in a single field past it.
  auto large = TReadStream::Open(path, file_limit::kModel), small = TReadStream::Open(path, file_limit::kModel);
  ASSERT_TRUE(large && small);
  std::filesystem::resize_file(path, 2 * head);
  EXPECT_EQ(large->Size(), int64_t(size));
  std::vector<uint8_t> all(size, 9);
  EXPECT_FALSE(large->ReadBytes(all.data(), int64_t(size)));
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + long(2 * head), all.begin()));
  EXPECT_TRUE(std::all_of(all.begin() + long(2 * head), all.end(), [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(large->Failed());
  EXPECT_TRUE(large->Eof());
  // The seek succeeds because 3 * head lies within the size noted at opening; only the read finds
  // the bytes gone.
  ASSERT_TRUE(small->Seek(int64_t(3 * head)));
  EXPECT_EQ(small->ReadInt(), 0);
  EXPECT_TRUE(small->Failed());
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + long(2 * head), small->Data()));
  // Data still spans the old size, with zeros after the cut, so an index below Size stays valid.
  EXPECT_EQ(small->Data()[size - 1], 0);
}

// A written file takes the place of the old one only on a successful Close:
// a stream dropped unclosed, or one whose write failed, leaves it as it was.
TEST(Stream, AWrittenFileReplacesTheOldOneOnlyWhenClosed) {
  const std::string dir = TestTempDir(), path = dir + "model.3do";
  ASSERT_TRUE(SaveFile(path, {"old"}));
  auto read = [&] {
    std::string text;
    ReadRegularFile(path, file_limit::kIni, text);
    return text;
  };
  {
    auto out = TWriteStream::Create(path);
    ASSERT_TRUE(out);
    out->WriteString("dropped");
  }
  EXPECT_EQ(read(), "old");
  SaveWatch watch;
  // Only the write step fails, as on a full disk; the other steps return 0 and go ahead.
  watch.onStep = [](SaveStep step, const std::string&) { return step == SaveStep::Write ? ENOSPC : 0; };
  auto full = TWriteStream::Create(path);
  ASSERT_TRUE(full);
  full->WriteString("no room");
  EXPECT_FALSE(full->Close());
  EXPECT_EQ(read(), "old");
  watch.onStep = nullptr;
  auto out = TWriteStream::Create(path);
  ASSERT_TRUE(out);
  out->WriteString("new");
  // Written but not yet closed: the path must still show the old text.
  EXPECT_EQ(read(), "old");
  EXPECT_TRUE(out->Close());
  EXPECT_EQ(read(), "new");
  // None of the three streams, dropped, failed or closed, may leave a temporary file behind.
  EXPECT_EQ(ReadDir(dir), std::vector<std::string>{"model.3do"});
}

// A file past the ceiling of its kind, or larger than memory, is refused
// before anything is read or allocated for it, whatever reads it, with
// "too large" and the bound that refused it as its reason: sparse files
// take no room on the disk.
TEST(Stream, AFilePastItsKindsCeilingIsRefused) {
  const std::string path = TestTempDir() + "huge.ini";
  ASSERT_TRUE(SaveFile(path, {"[a]"}));
  const int64_t memory = int64_t(sysconf(_SC_PHYS_PAGES)) * int64_t(sysconf(_SC_PAGESIZE));
  // Makes sure that the terabyte case is refused by the memory bound, as its own limit of
  // INT64_MAX lets it pass.
  ASSERT_LT(memory, int64_t(1) << 40);
  const struct {
    int64_t size, limit;
    bool read;
    std::string reason;
  } cases[] = {
      {file_limit::kIni, file_limit::kIni, true, ""},
      {file_limit::kIni + 1, file_limit::kIni, false, "too large (over 16 MB)"},
      // Larger than any machine's memory here: the memory refuses it.
      {int64_t(1) << 40, INT64_MAX, false, "too large (over " + std::to_string(memory >> 20) + " MB)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // Growing a file by truncate stores no data, which is how a terabyte fits here.
    ASSERT_EQ(truncate(path.c_str(), off_t(c.size)), 0);
    errno = 0;
    std::string problem;
    auto stream = TReadStream::Open(path, c.limit, &problem);
    EXPECT_EQ(bool(stream), c.read);
    // Old contents show that a refused read empties the string, so a caller cannot take them for
    // the file's.
    std::string text = "old";
    EXPECT_EQ(ReadRegularFile(path, c.limit, text), c.read ? FileRead::Read : FileRead::Unreadable);
    if (c.read) {
      EXPECT_EQ(stream->Size(), c.size);
      EXPECT_EQ(int64_t(text.size()), c.size);
      continue;
    }
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(text, "");
    EXPECT_EQ(problem, c.reason);
    EXPECT_EQ(ReadProblem(path, c.limit), c.reason);
    EXPECT_EQ(FileReadText(path, FileRead::Unreadable, EFBIG, c.limit), c.reason);
  }
  // A negative size is refused too, though it is below the limit.
  EXPECT_FALSE(FitsInMemory(-1, file_limit::kIni));
}

TEST(Stream, TextLines) {
  const char text[] = "one\r\ntwo\nthree\0four\rx";
  TReadStream s(reinterpret_cast<const uint8_t*>(text), sizeof text - 1);
  EXPECT_EQ(s.ReadLine(), "one");
  EXPECT_EQ(s.ReadLine(), "two");
  EXPECT_EQ(s.ReadLine(), "three");
  // A line feed or a zero byte ends a line; a carriage return is dropped wherever it stands, so
  // "four\rx" reads as "fourx".
  EXPECT_EQ(s.ReadLine(), "fourx");
  EXPECT_TRUE(s.Eof());
  EXPECT_EQ(s.ReadLine(), "");

  // Without a path the stream keeps its bytes in memory, to be had from Bytes.
  TWriteStream w;
  w.WriteLine("a=1");
  w.WriteLine("");
  EXPECT_EQ(std::string(w.Bytes().begin(), w.Bytes().end()), "a=1\r\n\r\n");
}
