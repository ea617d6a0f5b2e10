// The HDF5 file image read where the library keeps it: its bytes must be
// the library's own copy of the file, for every superblock the library may
// write.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dai/vk_dai_hdf5_image.h"

namespace VkDAI::detail {
namespace {

// The library's image of a file with a dataset that grows the image many
// times over its increment, against the image the writer takes.
TEST(CoreImage, TheBytesAreTheLibrarysCopyOfTheFile) {
  for (const H5F_libver_t oldest : {H5F_LIBVER_EARLIEST, H5F_LIBVER_LATEST}) {
    CoreImage image;
    const hid_t access = H5Pcreate(H5P_FILE_ACCESS);
    ASSERT_TRUE(image.use(access, 4096));
    ASSERT_GE(H5Pset_libver_bounds(access, oldest, H5F_LIBVER_LATEST), 0);
    const hid_t file = H5Fcreate("in-memory.h5", H5F_ACC_TRUNC, H5P_DEFAULT, access);
    ASSERT_GE(file, 0);
    std::vector<double> values(20000);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = 0.5 * static_cast<double>(i);
    const hsize_t dims[1] = {values.size()};
    const hid_t space = H5Screate_simple(1, dims, nullptr);
    const hid_t data =
        H5Dcreate2(file, "values", H5T_NATIVE_DOUBLE, space, H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
    ASSERT_GE(H5Dwrite(data, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data()), 0);
    H5Dclose(data);
    H5Sclose(space);
    ASSERT_GE(H5Fflush(file, H5F_SCOPE_GLOBAL), 0);

    std::string head;
    std::string_view rest;
    ASSERT_TRUE(image.bytes(file, head, rest));
    std::string copy(static_cast<std::size_t>(H5Fget_file_image(file, nullptr, 0)), '\0');
    ASSERT_EQ(H5Fget_file_image(file, copy.data(), copy.size()), static_cast<ssize_t>(copy.size()));
    EXPECT_GT(copy.size(), values.size() * sizeof(double));
    EXPECT_TRUE(head + std::string(rest) == copy) << "superblock of the oldest version " << oldest;
    H5Fclose(file);
    H5Pclose(access);
  }
}

}  // namespace
}  // namespace VkDAI::detail
