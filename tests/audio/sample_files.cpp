/*
 * Builds audio files in memory as byte vectors: a RIFF WAV put together chunk by chunk, and an Ogg
 * Vorbis stream encoded with libvorbis and paged with libogg. The WAV parts are finished innermost
 * first, because each header holds the size of what follows it. The Ogg side feeds a sine to the
 * encoder in blocks and drains packets and pages after each one. WAV header values are written as
 * given and not checked against the data, so a test can ask for layouts that do not fit.
 */
#include "tests/audio/sample_files.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <algorithm>

namespace {

// Shifting makes the order independent of the host: 0x01020304 is written as 04 03 02 01.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int k = 0; k < 4; k++) b.push_back(uint8_t(v >> (8 * k)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
// The size leaves out the pad byte that keeps the next chunk on an even offset: a body of 3 bytes
// is recorded as 3 but takes 4. The id must have four characters, which is not checked here.
void Chunk(std::vector<uint8_t>& b, const std::string& id, const std::vector<uint8_t>& body) {
  b.insert(b.end(), id.begin(), id.end());
  Put32(b, uint32_t(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
}

}  // namespace

std::vector<uint8_t> LittleEndian(const std::vector<int16_t>& values) {
  std::vector<uint8_t> b;
  for (int16_t v : values) Put16(b, uint16_t(v));
  return b;
}

std::vector<uint8_t> WavBytes(int channels, int bits, int hertz, const std::vector<uint8_t>& data, int tag,
                              const std::vector<std::pair<std::string, std::vector<uint8_t>>>& extra) {
  std::vector<uint8_t> fmt;
  Put16(fmt, uint16_t(tag));
  Put16(fmt, uint16_t(channels));
  Put32(fmt, uint32_t(hertz));
  // Bytes per second, then bytes per frame: 44100 Hz in 16-bit stereo gives 176400 and 4.
  Put32(fmt, uint32_t(hertz * channels * bits / 8));
  Put16(fmt, uint16_t(channels * bits / 8));
  Put16(fmt, uint16_t(bits));
  std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
  Chunk(body, "fmt ", fmt);
  for (const auto& [id, bytes] : extra) Chunk(body, id, bytes);
  Chunk(body, "data", data);
  std::vector<uint8_t> file = {'R', 'I', 'F', 'F'};
  // The size counts from "WAVE" onwards, without the 8 bytes of this header: with no data and no
  // extra chunks it is 4 + 24 + 8 = 36.
  Put32(file, uint32_t(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

std::vector<uint8_t> OggBytes(int channels, int hertz, int frames) {
  std::vector<uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  // Settings the encoder refuses give an empty vector, which callers can test for.
  if (vorbis_encode_init_vbr(&info, channels, hertz, 0.3f) != 0) return out;
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1234);  // a fixed serial: the same bytes every run
  ogg_page page;
  ogg_packet header, commentPacket, codebook, packet;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codebook);
  // Unforced, a page comes out once enough data has gathered; forced, whatever is waiting is
  // written as a short page.
  auto flush = [&](bool force) {
    while (force ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
      out.insert(out.end(), page.header, page.header + page.header_len);
      out.insert(out.end(), page.body, page.body + page.body_len);
    }
  };
  // The three header packets get pages of their own, since Vorbis audio must begin on a fresh
  // page.
  flush(true);
  auto encode = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        flush(false);
      }
    }
  };
  for (int at = 0; at < frames; at += 1024) {
    // The last block may be short: 2500 frames go in as 1024, 1024 and 452.
    const int n = std::min(1024, frames - at);
    float** buffer = vorbis_analysis_buffer(&dsp, n);
    // Using at + i keeps the sine unbroken across blocks, and the second channel runs at twice the
    // frequency of the first.
    for (int i = 0; i < n; i++)
      for (int c = 0; c < channels; c++) buffer[c][i] = 0.25f * float(std::sin((at + i) * 0.05 * (c + 1)));
    vorbis_analysis_wrote(&dsp, n);
    encode();
  }
  vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
  encode();
  flush(true);
  // The block and the encoder state refer to the info structure, so they are cleared before it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}
