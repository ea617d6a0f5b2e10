// The STEP text of a model formatted on several threads: the same bytes as
// one thread makes, whatever the blocks and the gaps in the numbers, handed
// to the sink on the calling thread alone, and a failing sink stops it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "dai/vk_dai_step_writer.h"
#include "platform/dai/dai_test_support.h"

namespace VkDAI::detail {
namespace {

// Several buildings (texts with quotes, backslashes and characters beyond
// ASCII, typed values, enumerations, lists), a run of points to make the
// text longer than a buffer, and deleted instances: gaps in the numbers, a
// block with no instance at all, references written as '$'.
VkIfcFilePtr modelWithGaps(SchemaId schema, int points) {
  VkIfcFilePtr file = test::newFile(schema);
  Model& model = *file->getModel();
  for (int i = 0; i < 3; ++i) {
    const test::BuildingModel b = test::buildBuilding(*file);
    model.deleteInstance(b.storeyPlacement);
    model.deleteInstance(b.propertySet);
  }
  for (int i = 0; i < points; ++i) {
    const VkDAIObjectId point =
        test::add(model, "IfcCartesianPoint", {{"Coordinates", VkArray<double>{i * 0.25, -1.5e-7 * i, 3.}}});
    if (i % 5 == 0 || (i >= 100 && i < 140)) model.deleteInstance(point);
  }
  return file;
}

struct Written {
  bool ok = false;
  std::string text;
  bool otherThreadWrote = false;
};

// A sink that copies each piece, or one that takes each buffer (as the
// file's thread does) and leaves a new one, freeing the one taken once its
// text is read: a buffer written after it was handed on is a use after
// free for the sanitizers.
enum class Sink { kCopies, kTakesBuffers };

Written write(VkIfcFile& file, const StepDataThreads& threads, Sink sink = Sink::kCopies,
              std::size_t failAfter = 0) {
  Written w;
  const std::thread::id caller = std::this_thread::get_id();
  std::size_t flushes = 0;
  const auto copy = [&](const char* data, std::size_t size) {
    if (std::this_thread::get_id() != caller) w.otherThreadWrote = true;
    if (failAfter && ++flushes >= failAfter) return false;
    w.text.append(data, size);
    return true;
  };
  const auto take = [&](std::unique_ptr<char[]>& piece, std::size_t size) {
    if (!copy(piece.get(), size)) return false;
    const std::unique_ptr<char[]> taken = std::move(piece);
    piece = std::make_unique_for_overwrite<char[]>(TextOut::kChunk);
    return true;
  };
  TextOut out = sink == Sink::kCopies ? TextOut(TextOut::Flush(copy)) : TextOut(TextOut::Handover(take));
  w.ok = writeStep(*file.getModel(), *file.getHeaderSection(), {"model.ifc", "2024-01-01T00:00:00"}, out,
                   threads);
  return w;
}

class StepData : public ::testing::TestWithParam<SchemaId> {};

TEST_P(StepData, ThreadsWriteTheBytesOneThreadWrites) {
  const VkIfcFilePtr file = modelWithGaps(GetParam(), 30000);
  const Written alone = write(*file, {0, 1});
  ASSERT_TRUE(alone.ok);
  ASSERT_GT(alone.text.size(), TextOut::kChunk);
  // Blocks of one instance (every deleted one an empty block), of a few,
  // of an odd size that ends inside a line of the text's buffer, and more
  // threads than blocks.
  const StepDataThreads cases[] = {{3, 1}, {2, 7}, {4, 1000}, {1, 4096}, {4, 100000}};
  for (const Sink sink : {Sink::kCopies, Sink::kTakesBuffers}) {
    for (const StepDataThreads& threads : cases) {
      const Written together = write(*file, threads, sink);
      const std::string where = std::to_string(threads.workers) + " threads, blocks of " +
                                std::to_string(threads.blockInstances) +
                                (sink == Sink::kCopies ? ", copied" : ", buffers taken");
      EXPECT_TRUE(together.ok) << where;
      EXPECT_FALSE(together.otherThreadWrote) << where;
      EXPECT_EQ(together.text, alone.text) << where;
    }
  }
}

// The sink fails at its first piece: the write says so and returns (the
// threads stopped and joined), with nothing after the failure handed on.
TEST_P(StepData, AFailingSinkStopsTheThreads) {
  const VkIfcFilePtr file = modelWithGaps(GetParam(), 30000);
  for (const Sink sink : {Sink::kCopies, Sink::kTakesBuffers}) {
    for (const StepDataThreads& threads : {StepDataThreads{0, 1}, StepDataThreads{3, 16}}) {
      const Written failed = write(*file, threads, sink, 1);
      EXPECT_FALSE(failed.ok) << threads.workers;
      EXPECT_TRUE(failed.text.empty()) << threads.workers;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllSchemas, StepData, ::testing::ValuesIn(test::kAllSchemas));

}  // namespace
}  // namespace VkDAI::detail
