// The driver that writes the library's HDF5 file straight into the writer's
// temporary file: the bytes must be the file the library's own driver for
// one file writes, for every superblock version it may write, with tables
// larger than the library's buffers, texts in its global heap and zeros at
// the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dai/vk_dai_atomic_file.h"
#include "dai/vk_dai_hdf5_file_driver.h"
#include "dai_test_support.h"

namespace VkDAI::detail {
namespace {

// Files and tables that keep no times: the two files are written a moment
// apart, and a second that ends between them would show in the library's
// time stamps.
hid_t untimed(hid_t listClass) {
  const hid_t creation = H5Pcreate(listClass);
  H5Pset_obj_track_times(creation, false);
  return creation;
}

void writeNumbers(hid_t file, const char* name, const std::vector<double>& values) {
  const hsize_t dims[1] = {values.size()};
  const hid_t space = H5Screate_simple(1, dims, nullptr);
  const hid_t creation = untimed(H5P_DATASET_CREATE);
  const hid_t data = H5Dcreate2(file, name, H5T_NATIVE_DOUBLE, space, H5P_DEFAULT, creation, H5P_DEFAULT);
  ASSERT_GE(H5Dwrite(data, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data()), 0);
  H5Dclose(data);
  H5Pclose(creation);
  H5Sclose(space);
}

// A table of numbers several times the library's sieve and metadata
// buffers, one of texts, which the library keeps in its global heap (and
// fills with zeros before it writes them), and a large one of zeros last,
// which the driver need not write where nothing was before: the file must
// hold them all the same.
void writeTables(hid_t file) {
  std::vector<double> values(200000);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = 0.5 * static_cast<double>(i);
  writeNumbers(file, "values", values);

  std::vector<std::string> texts;
  for (int i = 0; i < 5000; ++i) texts.push_back("text number " + std::to_string(i));
  std::vector<const char*> pointers;
  for (const std::string& t : texts) pointers.push_back(t.c_str());
  const hid_t type = H5Tcopy(H5T_C_S1);
  H5Tset_size(type, H5T_VARIABLE);
  const hsize_t count[1] = {pointers.size()};
  const hid_t textSpace = H5Screate_simple(1, count, nullptr);
  const hid_t creation = untimed(H5P_DATASET_CREATE);
  const hid_t textData = H5Dcreate2(file, "texts", type, textSpace, H5P_DEFAULT, creation, H5P_DEFAULT);
  ASSERT_GE(H5Dwrite(textData, type, H5S_ALL, H5S_ALL, H5P_DEFAULT, pointers.data()), 0);
  H5Dclose(textData);
  H5Pclose(creation);
  H5Sclose(textSpace);
  H5Tclose(type);

  writeNumbers(file, "zeros", std::vector<double>(300000, 0.0));
}

TEST(DirectFileDriver, WritesTheFileTheLibrarysOwnDriverWrites) {
  const std::string folder = test::tempFolder("h5-driver");
  for (const H5F_libver_t oldest : {H5F_LIBVER_EARLIEST, H5F_LIBVER_LATEST}) {
    const std::string own = folder + "/own.h5";
    const std::string direct = folder + "/direct.h5";
    {
      const hid_t access = H5Pcreate(H5P_FILE_ACCESS);
      ASSERT_GE(H5Pset_fapl_sec2(access), 0);
      ASSERT_GE(H5Pset_libver_bounds(access, oldest, H5F_LIBVER_LATEST), 0);
      const hid_t creation = untimed(H5P_FILE_CREATE);
      const hid_t file = H5Fcreate(own.c_str(), H5F_ACC_TRUNC, creation, access);
      ASSERT_GE(file, 0);
      writeTables(file);
      ASSERT_GE(H5Fclose(file), 0);
      H5Pclose(creation);
      H5Pclose(access);
    }
    {
      AtomicFile target;
      std::string error;
      ASSERT_TRUE(target.open(direct, error)) << error;
      const hid_t access = H5Pcreate(H5P_FILE_ACCESS);
      ASSERT_TRUE(useDirectFile(access, target));
      ASSERT_GE(H5Pset_libver_bounds(access, oldest, H5F_LIBVER_LATEST), 0);
      const hid_t creation = untimed(H5P_FILE_CREATE);
      const hid_t file = H5Fcreate(target.tempPath().c_str(), H5F_ACC_TRUNC, creation, access);
      ASSERT_GE(file, 0);
      writeTables(file);
      ASSERT_GE(H5Fclose(file), 0);
      H5Pclose(creation);
      H5Pclose(access);
      ASSERT_TRUE(target.commit(error)) << error;
    }
    const std::string expected = test::readFileText(own);
    EXPECT_GT(expected.size(), 500000 * sizeof(double));
    EXPECT_TRUE(test::readFileText(direct) == expected) << "superblock of the oldest version " << oldest;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace VkDAI::detail
