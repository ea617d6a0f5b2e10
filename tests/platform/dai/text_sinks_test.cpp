// The writers' text sinks: the buffer that streams text out in pieces, and
// the pipe that hands those pieces from a writer thread to a reader.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "dai/vk_dai_text_out.h"
#include "dai/vk_dai_text_pipe.h"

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
}

std::string readAll(TextPipe& pipe, long long& last) {
  std::string text;
  char buffer[5];
  while ((last = pipe.read(buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(last));
  return text;
}

TEST(TextPipe, TheReaderGetsTheWritersTextThenItsEnd) {
  for (const bool failed : {false, true}) {
    TextPipe pipe;
    std::string written;
    std::thread writer([&] {
      for (int i = 0; i < 50; ++i) {
        const std::string piece(static_cast<std::size_t>(i % 7 + 1), static_cast<char>('a' + i % 26));
        written += piece;
        EXPECT_TRUE(pipe.push(piece.data(), piece.size()));
      }
      pipe.close(failed);
    });
    long long last = 0;
    const std::string text = readAll(pipe, last);
    writer.join();
    EXPECT_EQ(text, written);
    EXPECT_EQ(last, failed ? -1 : 0) << "a writer that failed ends the text with an error";
  }
}

// A reader that stops early (the archive failed) must not leave the writer
// waiting for room forever.
TEST(TextPipe, CancellingReleasesAWaitingWriter) {
  TextPipe pipe;
  std::vector<bool> accepted;
  std::thread writer([&] {
    for (std::size_t i = 0; i < 3 * TextPipe::kQueuedPieces; ++i) accepted.push_back(pipe.push("x", 1));
    pipe.close(false);
  });
  char c;
  EXPECT_EQ(pipe.read(&c, 1), 1);
  pipe.cancel();
  writer.join();
  ASSERT_EQ(accepted.size(), 3 * TextPipe::kQueuedPieces);
  EXPECT_FALSE(accepted.back());
}

}  // namespace
}  // namespace VkDAI::detail
