// Rows written in the file's form, their texts and lists in heap collections
// laid out by the writer: the library must read back every value as it was,
// whatever the collections' sizes came to (a text larger than a collection,
// enough texts for many, a collection left with less free space than an
// object header).

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dai/vk_dai_atomic_file.h"
#include "dai/vk_dai_hdf5_file_driver.h"
#include "dai/vk_dai_hdf5_global_heap.h"
#include "dai/vk_dai_hdf5_written_rows.h"
#include "dai_test_support.h"

namespace VkDAI::detail {
namespace {

struct Row {
  std::optional<std::string> text;  // none: unset
  std::vector<std::uint32_t> list;
};

// The memory form: what a reader asks for, and the type the dataset is
// made of.
struct MemoryRow {
  std::uint32_t id;
  char* text;
  hvl_t list;
};
// The file's form: the text and list each grown to a heap reference.
constexpr std::size_t kFileRowSize = 8 + 2 * GlobalHeapBlock::kReferenceSize;
constexpr std::size_t kTextAt = 8;
constexpr std::size_t kListAt = kTextAt + GlobalHeapBlock::kReferenceSize;

hid_t newMemoryRowType() {
  const hid_t text = H5Tcopy(H5T_C_S1);
  H5Tset_size(text, H5T_VARIABLE);
  H5Tset_cset(text, H5T_CSET_UTF8);
  const hid_t list = H5Tvlen_create(H5T_NATIVE_UINT32);
  const hid_t row = H5Tcreate(H5T_COMPOUND, sizeof(MemoryRow));
  H5Tinsert(row, "id", HOFFSET(MemoryRow, id), H5T_NATIVE_UINT32);
  H5Tinsert(row, "text", HOFFSET(MemoryRow, text), text);
  H5Tinsert(row, "list", HOFFSET(MemoryRow, list), list);
  H5Tclose(text);
  H5Tclose(list);
  return row;
}

std::vector<std::byte> fileRows(const std::vector<Row>& rows, GlobalHeapBlock& heap) {
  std::vector<std::byte> bytes(rows.size() * kFileRowSize);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::byte* row = bytes.data() + i * kFileRowSize;
    const auto id = static_cast<std::uint32_t>(i + 1);
    std::memcpy(row, &id, sizeof id);
    if (rows[i].text) {
      const std::string& t = *rows[i].text;
      std::memcpy(heap.room(t.size()), t.data(), t.size());
      heap.add(t.size(), static_cast<std::uint32_t>(t.size()), row + kTextAt);
    }
    if (!rows[i].list.empty()) {
      const std::size_t size = rows[i].list.size() * sizeof(std::uint32_t);
      std::memcpy(heap.room(size), rows[i].list.data(), size);
      heap.add(size, static_cast<std::uint32_t>(rows[i].list.size()), row + kListAt);
    }
  }
  heap.finish();
  return bytes;
}

// Writes each table as a dataset "rows<k>" the way the .h5 writer does:
// each block placed whole, or with share, the small ones in shared
// collections. The first failure of H5Dwrite, else 0.
herr_t writeTables(const std::string& path, const std::vector<std::vector<Row>>& tables, bool share,
                   std::size_t rowTypeSize = kFileRowSize) {
  AtomicFile target;
  std::string error;
  EXPECT_TRUE(target.open(path, error)) << error;
  const WrittenRows written;
  EXPECT_TRUE(written.valid());
  const hid_t access = H5Pcreate(H5P_FILE_ACCESS);
  EXPECT_TRUE(useDirectFile(access, target));
  const hid_t file = H5Fcreate(target.tempPath().c_str(), H5F_ACC_TRUNC, H5P_DEFAULT, access);
  const hid_t memoryType = newMemoryRowType();
  SharedHeapCollection shared;
  herr_t result = 0;
  for (std::size_t k = 0; k < tables.size(); ++k) {
    GlobalHeapBlock heap;
    std::vector<std::byte> bytes = fileRows(tables[k], heap);
    haddr_t address = 0;
    std::uint32_t firstIndex = 0;
    if (share && heap.isOneSmallCollection()) {
      if (!shared.fits(heap)) {
        if (shared.begun()) {
          EXPECT_TRUE(writeInFile(file, shared.address(), shared.bytes().data(), 4096));
        }
        shared.begin(reserveInFile(file, 4096));
      }
      address = shared.address();
      firstIndex = shared.take(heap);
    } else if (!heap.empty()) {
      address = reserveInFile(file, heap.bytes().size());
      EXPECT_TRUE(writeInFile(file, address, heap.bytes().data(), heap.bytes().size()));
    }
    EXPECT_NE(address, HADDR_UNDEF);
    for (std::size_t at = 0; at < bytes.size(); at += kFileRowSize) {
      GlobalHeapBlock::placed(bytes.data() + at + kTextAt, address, firstIndex);
      GlobalHeapBlock::placed(bytes.data() + at + kListAt, address, firstIndex);
    }
    const hsize_t dims[1] = {tables[k].size()};
    const hid_t space = H5Screate_simple(1, dims, nullptr);
    const std::string name = "rows" + std::to_string(k);
    const hid_t data =
        H5Dcreate2(file, name.c_str(), memoryType, space, H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
    const hid_t rowType = newWrittenRowType(rowTypeSize);
    H5E_BEGIN_TRY {
      if (H5Dwrite(data, rowType, H5S_ALL, H5S_ALL, H5P_DEFAULT, bytes.data()) < 0) result = -1;
    }
    H5E_END_TRY;
    H5Tclose(rowType);
    H5Dclose(data);
    H5Sclose(space);
  }
  if (shared.begun()) {
    EXPECT_TRUE(writeInFile(file, shared.address(), shared.bytes().data(), 4096));
  }
  H5Tclose(memoryType);
  EXPECT_GE(H5Fclose(file), 0);
  H5Pclose(access);
  EXPECT_TRUE(target.commit(error)) << error;
  return result;
}

std::vector<Row> readRows(const std::string& path, const std::string& name) {
  const hid_t file = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
  EXPECT_GE(file, 0);
  const hid_t data = H5Dopen2(file, name.c_str(), H5P_DEFAULT);
  const hid_t space = H5Dget_space(data);
  std::vector<MemoryRow> memory(static_cast<std::size_t>(H5Sget_simple_extent_npoints(space)));
  const hid_t memoryType = newMemoryRowType();
  EXPECT_GE(H5Dread(data, memoryType, H5S_ALL, H5S_ALL, H5P_DEFAULT, memory.data()), 0);
  std::vector<Row> rows;
  for (std::size_t i = 0; i < memory.size(); ++i) {
    EXPECT_EQ(memory[i].id, i + 1);
    Row row;
    if (memory[i].text) row.text = memory[i].text;
    const auto* items = static_cast<const std::uint32_t*>(memory[i].list.p);
    row.list.assign(items, items + memory[i].list.len);
    rows.push_back(std::move(row));
  }
  H5Dvlen_reclaim(memoryType, space, H5P_DEFAULT, memory.data());
  H5Tclose(memoryType);
  H5Sclose(space);
  H5Dclose(data);
  H5Fclose(file);
  return rows;
}

std::vector<Row> manyTexts(int count) {
  std::vector<Row> rows;
  for (int i = 0; i < count; ++i) rows.push_back({"text number " + std::to_string(i), {}});
  return rows;
}

struct HeapCase {
  const char* name;
  std::vector<Row> rows;
};

void expectRows(const std::vector<Row>& back, const std::vector<Row>& rows, const char* name) {
  ASSERT_EQ(back.size(), rows.size()) << name;
  for (std::size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].text, rows[i].text) << name << ", row " << i;
    EXPECT_EQ(back[i].list, rows[i].list) << name << ", row " << i;
  }
}

TEST(GlobalHeapBlock, RowsInTheFilesFormReadBackAsWritten) {
  const std::string folder = test::tempFolder("h5-heap");
  const std::string path = folder + "/rows.h5";
  const HeapCase cases[] = {
      {"unset, empty and short values",
       {{std::nullopt, {}}, {"", {7}}, {"a", {1, 2, 3}}, {"UTF-8: \xC3\xA4\xE6\x97\xA5", {0, 4294967295u}}}},
      {"a text larger than a collection between small ones",
       {{"before", {1}}, {std::string(70000, 'x'), {}}, {"after", {2}}}},
      {"enough texts for several collections", manyTexts(20000)},
      // The object fills the least collection but for 8 bytes: no room for
      // the free space's header.
      {"a collection left with less than an object header", {{std::string(4056, 'y'), {}}}},
      {"nothing in the heap", {{std::nullopt, {}}, {std::nullopt, {}}}},
  };
  // Each table placed whole, and all in one file with the small heaps
  // shared.
  std::vector<std::vector<Row>> all;
  for (const HeapCase& c : cases) {
    ASSERT_GE(writeTables(path, {c.rows}, false), 0) << c.name;
    expectRows(readRows(path, "rows0"), c.rows, c.name);
    all.push_back(c.rows);
  }
  ASSERT_GE(writeTables(path, all, true), 0);
  for (std::size_t k = 0; k < all.size(); ++k)
    expectRows(readRows(path, "rows" + std::to_string(k)), all[k], cases[k].name);
  std::filesystem::remove_all(folder);
}

// Many small tables share collections: their file does not grow by a
// collection per table, and each reads back its own values.
TEST(GlobalHeapBlock, SmallTablesShareCollections) {
  const std::string folder = test::tempFolder("h5-heap-shared");
  const std::string path = folder + "/rows.h5";
  std::vector<std::vector<Row>> tables;
  for (int k = 0; k < 200; ++k)
    tables.push_back({{"table " + std::to_string(k), {static_cast<std::uint32_t>(k)}}});
  ASSERT_GE(writeTables(path, tables, false), 0);
  const auto apart = std::filesystem::file_size(path);
  ASSERT_GE(writeTables(path, tables, true), 0);
  const auto shared = std::filesystem::file_size(path);
  EXPECT_LT(shared + 150 * 4096, apart);
  for (std::size_t k = 0; k < tables.size(); ++k)
    expectRows(readRows(path, "rows" + std::to_string(k)), tables[k], "shared");
  std::filesystem::remove_all(folder);
}

// Rows laid out unlike the dataset's type would be garbage in the file: the
// library finds no conversion for them.
TEST(GlobalHeapBlock, RowsOfAnotherSizeThanTheFilesAreRefused) {
  const std::string folder = test::tempFolder("h5-heap-size");
  for (const std::size_t size : {kFileRowSize - 8, kFileRowSize + 8}) {
    EXPECT_LT(writeTables(folder + "/rows.h5", {{{"a", {1}}}}, false, size), 0) << size;
  }
  std::filesystem::remove_all(folder);
}

// Two files written at once on two threads: the first writer done must not
// take the conversion from under the other's writes.
TEST(GlobalHeapBlock, TheConversionStaysWhileAnyWriterNeedsIt) {
  const auto findsConversion = [] {
    const hid_t rows = newWrittenRowType(kFileRowSize);
    const hid_t file = H5Tcreate(H5T_COMPOUND, kFileRowSize);
    H5Tinsert(file, "id", 0, H5T_NATIVE_UINT32);
    H5T_cdata_t* data = nullptr;
    H5T_conv_t found = nullptr;
    H5E_BEGIN_TRY { found = H5Tfind(rows, file, &data); }
    H5E_END_TRY;
    H5Tclose(file);
    H5Tclose(rows);
    return found != nullptr;
  };
  std::optional<WrittenRows> first;
  first.emplace();
  {
    const WrittenRows second;
    ASSERT_TRUE(first->valid() && second.valid());
    first.reset();
    EXPECT_TRUE(findsConversion()) << "the second writer lost the conversion when the first ended";
  }
  EXPECT_FALSE(findsConversion()) << "the conversion outlived its writers";
}

}  // namespace
}  // namespace VkDAI::detail
