// The writers' text sinks: the buffer that streams text out in pieces, the
// thread that puts those pieces in the file, and the pipe that deflates them
// on several threads for a reader.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "dai/vk_dai_deflate_pipe.h"
#include "dai/vk_dai_text_out.h"
#include "dai/vk_dai_write_behind.h"
#include "platform/dai/dai_test_support.h"

namespace VkDAI::detail {
namespace {

// Text of every size around the buffer's: what comes out is what went in,
// in pieces no larger than the buffer unless one append was larger.
TEST(TextOut, StreamsEveryByteInOrder) {
  const std::size_t sizes[] = {
      0, 1, 7, TextOut::kChunk - 1, TextOut::kChunk, TextOut::kChunk + 1, 3 * TextOut::kChunk + 5};
  for (const std::size_t size : sizes) {
    std::string expected, got;
    std::size_t largestPiece = 0;
    TextOut out([&](const char* data, std::size_t n) {
      got.append(data, n);
      largestPiece = std::max(largestPiece, n);
      return true;
    });
    for (std::size_t i = 0; i < size; ++i) {
      const char c = static_cast<char>('a' + i % 26);
      expected.push_back(c);
      if (i % 3 == 0) {
        out.put(c);
      } else {
        out.append(std::string_view(&c, 1));
      }
    }
    const std::string whole(2 * TextOut::kChunk + 3, 'x');  // more than a buffer at once
    out.append(whole);
    expected += whole;
    out.append("12");
    char* room = out.room(2);
    room[0] = '3';
    room[1] = '4';
    out.advance(room + 2);
    expected += "1234";
    ASSERT_TRUE(out.finish()) << size;
    EXPECT_EQ(got, expected) << size;
    EXPECT_LE(largestPiece, whole.size()) << size;
  }
}

// A flush that keeps every buffer it is handed and leaves a new one: the
// pieces kept are the text, so the sink never writes into a buffer it gave
// away.
TEST(TextOut, AHandedOverBufferIsNeverWrittenAgain) {
  std::vector<std::pair<std::unique_ptr<char[]>, std::size_t>> kept;
  TextOut out([&](std::unique_ptr<char[]>& piece, std::size_t size) {
    kept.emplace_back(std::move(piece), size);
    piece = std::make_unique<char[]>(TextOut::kChunk);
    return true;
  });
  std::string expected;
  for (int i = 0; expected.size() < 3 * TextOut::kChunk; ++i) {
    const std::string line = "#" + std::to_string(i) + "=X(" + std::string(i % 50, 'a') + ");\n";
    out.append(line);
    expected += line;
  }
  const std::string whole(TextOut::kChunk + 7, 'w');  // more than a buffer at once
  out.append(whole);
  expected += whole;
  ASSERT_TRUE(out.finish());
  std::string got;
  for (const auto& [piece, size] : kept) got.append(piece.get(), size);
  EXPECT_EQ(got, expected);
}

// A piece made in another sink's buffer comes out after the text put
// before it and before the text put after it, in each kind of sink; one
// that takes buffers gets that very buffer, not a copy.
TEST(TextOut, APieceHandedOnKeepsItsPlaceInTheText) {
  enum class Kind { kMemory, kCopies, kTakesBuffers };
  for (const Kind kind : {Kind::kMemory, Kind::kCopies, Kind::kTakesBuffers}) {
    std::string got;
    const char* takenBuffer = nullptr;
    const auto copy = [&](const char* data, std::size_t size) {
      got.append(data, size);
      return true;
    };
    const auto take = [&](std::unique_ptr<char[]>& piece, std::size_t size) {
      if (std::string_view(piece.get(), size) == "piece") takenBuffer = piece.get();
      got.append(piece.get(), size);
      piece = std::make_unique<char[]>(TextOut::kChunk);
      return true;
    };
    TextOut out = kind == Kind::kMemory   ? TextOut()
                  : kind == Kind::kCopies ? TextOut(TextOut::Flush(copy))
                                          : TextOut(TextOut::Handover(take));
    out.append("before ");
    auto piece = std::make_unique<char[]>(TextOut::kChunk);
    const char* pieceBuffer = piece.get();
    std::memcpy(piece.get(), "piece", 5);
    out.handOver(piece, 5);
    ASSERT_NE(piece, nullptr) << static_cast<int>(kind);
    out.append(" after");
    ASSERT_TRUE(out.finish()) << static_cast<int>(kind);
    EXPECT_EQ(kind == Kind::kMemory ? std::string(out.text()) : got, "before piece after")
        << static_cast<int>(kind);
    if (kind == Kind::kTakesBuffers) {
      EXPECT_EQ(takenBuffer, pieceBuffer);
    }
  }
}

TEST(TextOut, AFailedFlushFailsTheSinkAndDropsTheRest) {
  int calls = 0;
  TextOut out([&](const char*, std::size_t) {
    ++calls;
    return false;
  });
  out.append(std::string(TextOut::kChunk + 10, 'x'));
  out.append("more");
  EXPECT_FALSE(out.good());
  EXPECT_FALSE(out.finish());
  EXPECT_EQ(calls, 1);
}

TEST(TextOut, WithoutFlushTheTextStaysInMemory) {
  TextOut out;
  EXPECT_EQ(out.text(), "");
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    out.append("ab");
    out.put('c');
    expected += "abc";
  }
  EXPECT_TRUE(out.finish());
  EXPECT_EQ(out.text(), expected);
  // Emptied, it holds the next text alone, however short.
  out.clear();
  EXPECT_EQ(out.text(), "");
  out.put('x');
  EXPECT_EQ(out.text(), "x");
}

// More pieces than the thread has buffers, of every size, each its own
// bytes, written into whichever buffer the last push left: the file gets
// them all, in order, and no buffer is given back while it is queued.
TEST(WriteBehind, TheFileGetsEveryPieceInOrder) {
  const std::string dir = test::tempFolder("write_behind");
  AtomicFile file;
  std::string error;
  ASSERT_TRUE(file.open(dir + "/pieces.txt", error)) << error;
  std::string expected;
  {
    constexpr std::size_t kPieceSize = 70000;
    WriteBehind behind(file, kPieceSize);
    auto buffer = std::make_unique<char[]>(kPieceSize);
    for (std::size_t i = 0; i < 10 * WriteBehind::kQueuedPieces; ++i) {
      const std::string piece(i * 997 % kPieceSize + 1, static_cast<char>('a' + i % 26));
      expected += piece;
      std::copy(piece.begin(), piece.end(), buffer.get());
      ASSERT_TRUE(behind.push(buffer, piece.size()));
      ASSERT_TRUE(buffer);
    }
    ASSERT_TRUE(behind.finish());
  }
  ASSERT_TRUE(file.commit(error)) << error;
  EXPECT_EQ(test::readFileText(dir + "/pieces.txt"), expected);
  std::filesystem::remove_all(dir);
}

std::string readAll(DeflatePipe& pipe, long long& last) {
  std::string stream;
  char buffer[1000];
  while ((last = pipe.read(buffer, sizeof buffer)) > 0) stream.append(buffer, static_cast<std::size_t>(last));
  return stream;
}

// The raw deflate stream inflated; empty and a failure when it is not one
// whole stream.
::testing::AssertionResult inflatesTo(const std::string& stream, const std::string& expected) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return ::testing::AssertionFailure() << "inflateInit2";
  std::string text(expected.size() + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = reinterpret_cast<Bytef*>(text.data());
  z.avail_out = static_cast<uInt>(text.size());
  const int rc = inflate(&z, Z_FINISH);
  text.resize(text.size() - z.avail_out);
  const bool wholeStream = rc == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  if (!wholeStream) return ::testing::AssertionFailure() << "not one whole deflate stream: " << rc;
  if (text != expected) return ::testing::AssertionFailure() << "the text differs";
  return ::testing::AssertionSuccess();
}

// Text that deflate can reach back into: lines that repeat with changes.
std::string sampleText(std::size_t size) {
  std::string text;
  for (unsigned i = 0; text.size() < size; ++i)
    text += "#" + std::to_string(i) + "=IFCPOINT((" + std::to_string(i % 97) + ".));\n";
  text.resize(size);
  return text;
}

// The text comes in pieces of the given size.
std::string deflateThroughPipe(const std::string& text, std::size_t piece, unsigned threads,
                               std::size_t chunk) {
  DeflatePipe pipe(6, threads, chunk);
  std::thread writer([&] {
    for (std::size_t at = 0; at < text.size(); at += piece) {
      EXPECT_TRUE(pipe.push(text.data() + at, std::min(piece, text.size() - at)));
    }
    pipe.close(false);
  });
  long long last = 0;
  std::string stream = readAll(pipe, last);
  writer.join();
  EXPECT_EQ(last, 0);
  EXPECT_EQ(pipe.textSize(), text.size());
  EXPECT_EQ(pipe.textCrc(),
            crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
  return stream;
}

// Around the chunk's size, and many chunks: one stream that inflates to the
// text, with the text's CRC and size.
TEST(DeflatePipe, TheReaderGetsOneStreamOfTheWritersText) {
  constexpr std::size_t kChunk = 4096;
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{1}, kChunk - 1, kChunk, kChunk + 1, 3 * kChunk, 50 * kChunk + 17}) {
    const std::string text = sampleText(size);
    EXPECT_TRUE(inflatesTo(deflateThroughPipe(text, 1000, 3, kChunk), text)) << size;
  }
}

// The archive's bytes must not change with the machine or the moment: the
// same text gives the same stream whatever the threads and the writer's
// pieces, and the chunks reach back across their borders (the stream is no
// larger than a few per cent over one deflated whole).
TEST(DeflatePipe, TheStreamDependsOnTheTextAlone) {
  constexpr std::size_t kChunk = 4096;
  const std::string text = sampleText(40 * kChunk + 5);
  const std::string stream = deflateThroughPipe(text, 1000, 1, kChunk);
  EXPECT_TRUE(inflatesTo(stream, text));
  for (const unsigned threads : {2u, 8u}) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{777}, kChunk, 5 * kChunk}) {
      EXPECT_EQ(deflateThroughPipe(text, piece, threads, kChunk), stream)
          << threads << " threads, pieces of " << piece;
    }
  }
  uLongf whole = compressBound(static_cast<uLong>(text.size()));
  std::string once(whole, '\0');
  ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(once.data()), &whole,
                      reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 6),
            Z_OK);
  EXPECT_LT(stream.size(), whole + whole / 20);
}

TEST(DeflatePipe, AWriterThatFailedEndsTheStreamWithAnError) {
  DeflatePipe pipe(6, 2, 4096);
  std::thread writer([&] {
    const std::string text = sampleText(20000);
    EXPECT_TRUE(pipe.push(text.data(), text.size()));
    pipe.close(true);
  });
  long long last = 0;
  readAll(pipe, last);
  writer.join();
  EXPECT_EQ(last, -1);
}

// A reader that stops early (the archive failed) must not leave the writer
// waiting for room forever.
TEST(DeflatePipe, CancellingReleasesAWaitingWriter) {
  DeflatePipe pipe(6, 1, 16);
  std::vector<bool> accepted;
  std::thread writer([&] {
    for (int i = 0; i < 100; ++i) accepted.push_back(pipe.push("0123456789abcdef", 16));
    pipe.close(false);
  });
  char c;
  EXPECT_EQ(pipe.read(&c, 1), 1);
  pipe.cancel();
  writer.join();
  ASSERT_EQ(accepted.size(), 100u);
  EXPECT_FALSE(accepted.back());
}

}  // namespace
}  // namespace VkDAI::detail
