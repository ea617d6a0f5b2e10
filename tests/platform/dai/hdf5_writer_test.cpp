// The .h5 writer's rows, read back through the library member by member:
// every kind of member holds the model's value wherever it lies in the row
// (the writer lays the rows out as the file holds them), unset values read
// as their marks, references to deleted instances as unset.

#include <gtest/gtest.h>
#include <hdf5.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/dai/dai_test_support.h"

namespace VkDAI {
namespace {

using test::add;

// One member of every row of an entity's table, read as memberType (T its
// memory form).
template <class T>
std::vector<T> readMember(hid_t file, const std::string& entity, const char* member, hid_t memberType) {
  // Each table is the dataset "instances" in a group named after its entity, so the path for
  // IfcWall is "IfcWall/instances".
  const hid_t data = H5Dopen2(file, (entity + "/instances").c_str(), H5P_DEFAULT);
  EXPECT_GE(data, 0) << entity;
  const hid_t space = H5Dget_space(data);
  // One value per row: the element count of the dataspace sizes the vector, which must be large
  // enough before H5Dread fills it.
  std::vector<T> values(static_cast<std::size_t>(H5Sget_simple_extent_npoints(space)));
  // The library matches compound members by name, so a memory type holding just this member reads
  // that column and skips the others. With the member at offset 0 and the compound as large as T,
  // the rows land back to back in the vector. T must therefore have exactly the size and layout of
  // memberType.
  const hid_t row = H5Tcreate(H5T_COMPOUND, sizeof(T));
  H5Tinsert(row, member, 0, memberType);
  EXPECT_GE(H5Dread(data, row, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data()), 0) << entity << "." << member;
  H5Tclose(row);
  H5Sclose(space);
  H5Dclose(data);
  return values;
}

// Texts read as they are; an unset one as "(null)".
std::vector<std::string> texts(hid_t file, const std::string& entity, const char* member) {
  // The predefined type is read-only, so a copy is changed. Variable length makes each value a
  // char* allocated by the library, and the character set must be the file's, as the library does
  // not convert between sets.
  const hid_t type = H5Tcopy(H5T_C_S1);
  H5Tset_size(type, H5T_VARIABLE);
  H5Tset_cset(type, H5T_CSET_UTF8);
  std::vector<std::string> result;
  for (char* t : readMember<char*>(file, entity, member, type)) {
    // A null pointer is an unset text and stays apart from an empty one, which reads as "".
    result.push_back(t ? t : "(null)");
    // The library allocated the characters, so it must release them, and only after the copy above
    // is made.
    H5free_memory(t);
  }
  H5Tclose(type);
  return result;
}

// T must be the memory form of itemType, because the raw pointer of each hvl_t is cast to it. An
// empty list has length 0 and gives an empty vector.
template <class T>
std::vector<std::vector<T>> lists(hid_t file, const std::string& entity, const char* member, hid_t itemType) {
  const hid_t type = H5Tvlen_create(itemType);
  std::vector<std::vector<T>> result;
  for (const hvl_t& list : readMember<hvl_t>(file, entity, member, type)) {
    const auto* items = static_cast<const T*>(list.p);
    result.emplace_back(items, items + list.len);
    // The items were copied into the result, so the library's buffer can go.
    H5free_memory(list.p);
  }
  H5Tclose(type);
  return result;
}

TEST(Hdf5Writer, EveryKindOfMemberReadsBackAsTheModelHoldsIt) {
  const std::string folder = test::tempFolder("h5-writer");
  const VkIfcFilePtr file = test::newFile(kIfc4);
  Model& m = *file->getModel();
  const VkDAIObjectId origin = add(m, "IfcCartesianPoint", {{"Coordinates", VkArray<double>{0., 0., 0.}}});
  const VkDAIObjectId corner = add(m, "IfcCartesianPoint", {{"Coordinates", VkArray<double>{1.5, -2., 3.}}});
  // Third instance made, so its id would be 3. It is referenced below by lists and by a single
  // attribute before being deleted.
  const VkDAIObjectId gone = add(m, "IfcCartesianPoint", {{"Coordinates", VkArray<double>{9., 9.}}});
  add(m, "IfcPolyline", {{"Points", VkArray<VkDAIObjectId>{origin, gone, corner}}});
  add(m, "IfcPolyline", {{"Points", VkArray<VkDAIObjectId>{gone, gone}}});
  add(m, "IfcAxis2Placement3D", {{"Location", gone}});
  add(m, "IfcAxis2Placement3D", {{"Location", corner}});
  add(m, "IfcMaterialLayer",
      {{"LayerThickness", 0.25},
       {"IsVentilated", TypedValue("IfcLogical", false)},
       {"Name", VkString(L"Layer \u00e4 \u6771")},
       {"Priority", 7}});
  // Leaves IsVentilated and Priority unset to show their marks, while Name is set but empty, which
  // must not read as unset.
  add(m, "IfcMaterialLayer", {{"LayerThickness", 0.1}, {"Name", VkAnsiString("")}});
  add(m, "IfcIndexedPolygonalFace", {{"CoordIndex", VkArray<int>{1, 2, 3}}});
  add(m, "IfcPropertySingleValue",
      {{"Name", VkAnsiString("FireRating")},
       {"NominalValue", TypedValue("IfcLabel", VkAnsiString("REI 60"))}});
  add(m, "IfcWall", {{"GlobalId", CompressedGUID::generate()}, {"PredefinedType", "STANDARD"}});
  // Deleted only after the polylines and the placement refer to it, so the writer meets references
  // that lead nowhere.
  ASSERT_EQ(m.deleteInstance(gone), eOk);
  const std::string path = folder + "/model.h5";
  ASSERT_EQ(file->writeFile(VkString::fromUtf8(path)), eOk) << file->lastError().toUtf8();

  const hid_t h5 = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
  ASSERT_GE(h5, 0);
  using Ids = std::vector<std::uint32_t>;
  // Ids follow the order of creation and the deletion closes no gap: points 1 and 2, the deleted
  // 3, then polylines 4 and 5.
  EXPECT_EQ(readMember<std::uint32_t>(h5, "IfcPolyline", "id", H5T_NATIVE_UINT32), (Ids{4, 5}));
  // A deleted item is dropped from a list and the rest keep their order: {1, 3, 2} reads as {1,
  // 2}, and {3, 3} as an empty list.
  EXPECT_EQ(lists<std::uint32_t>(h5, "IfcPolyline", "Points", H5T_NATIVE_UINT32),
            (std::vector<Ids>{{1, 2}, {}}));
  EXPECT_EQ(lists<double>(h5, "IfcCartesianPoint", "Coordinates", H5T_NATIVE_DOUBLE),
            (std::vector<std::vector<double>>{{0., 0., 0.}, {1.5, -2., 3.}}));
  // A single reference has no item to drop, so the one to the deleted point reads as 0, which is
  // no instance's id here; the other is the corner, 2.
  EXPECT_EQ(readMember<std::uint32_t>(h5, "IfcAxis2Placement3D", "Location", H5T_NATIVE_UINT32), (Ids{0, 2}));
  EXPECT_EQ(readMember<double>(h5, "IfcMaterialLayer", "LayerThickness", H5T_NATIVE_DOUBLE),
            (std::vector<double>{0.25, 0.1}));
  // False is 0 and unset is -1, so the two stay distinct.
  EXPECT_EQ(readMember<std::int8_t>(h5, "IfcMaterialLayer", "IsVentilated", H5T_NATIVE_INT8),
            (std::vector<std::int8_t>{0, -1}));
  // The wide characters U+00E4 and U+6771 come back as UTF-8, in two and three bytes.
  EXPECT_EQ(texts(h5, "IfcMaterialLayer", "Name"),
            (std::vector<std::string>{"Layer \xC3\xA4 \xE6\x9D\xB1", ""}));
  EXPECT_EQ(texts(h5, "IfcMaterialLayer", "Description"), (std::vector<std::string>{"(null)", "(null)"}));
  // An unset integer reads as the smallest 64-bit value, which leaves 0 and -1 free as real
  // priorities.
  EXPECT_EQ(readMember<std::int64_t>(h5, "IfcMaterialLayer", "Priority", H5T_NATIVE_INT64),
            (std::vector<std::int64_t>{7, std::numeric_limits<std::int64_t>::min()}));
  EXPECT_EQ(lists<std::int64_t>(h5, "IfcIndexedPolygonalFace", "CoordIndex", H5T_NATIVE_INT64),
            (std::vector<std::vector<std::int64_t>>{{1, 2, 3}}));
  // The value keeps its type name, in capitals around the quoted text, so a reader can tell which
  // type was chosen.
  EXPECT_EQ(texts(h5, "IfcPropertySingleValue", "NominalValue"),
            std::vector<std::string>{"IFCLABEL('REI 60')"});
  EXPECT_EQ(texts(h5, "IfcWall", "PredefinedType"), std::vector<std::string>{"STANDARD"});
  // The identifier is generated on the spot and not kept, so only its length is compared.
  EXPECT_EQ(texts(h5, "IfcWall", "GlobalId").front().size(), 22u);
  // Never set, this reads as 0, just like the reference to a deleted instance above.
  EXPECT_EQ(readMember<std::uint32_t>(h5, "IfcWall", "OwnerHistory", H5T_NATIVE_UINT32), Ids{0});
  H5Fclose(h5);
  std::filesystem::remove_all(folder);
}

// A large table is made in parts, each with a heap of its own: every row
// must still refer to its own texts and lists.
TEST(Hdf5Writer, ALargeTableReadsBackWholeInTheOrderOfTheModel) {
  const std::string folder = test::tempFolder("h5-writer-large");
  const VkIfcFilePtr file = test::newFile(kIfc4);
  Model& m = *file->getModel();
  constexpr int kRows = 30000;
  std::vector<std::string> names;
  std::vector<std::vector<double>> coordinates;
  for (int i = 0; i < kRows; ++i) {
    // Every row gets values of its own, such as "property 3" and {1.5, -3, 3} for i = 3, so a row
    // that refers to another's text or list shows up as a difference.
    names.push_back("property " + std::to_string(i));
    coordinates.push_back({0.5 * i, -1. * i, 3.});
    // The two entities alternate in the model, so each table has to gather its rows from every
    // second instance.
    add(m, "IfcCartesianPoint", {{"Coordinates", VkArray<double>(coordinates.back())}});
    add(m, "IfcPropertySingleValue", {{"Name", VkAnsiString(names.back().c_str())}});
  }
  const std::string path = folder + "/model.h5";
  ASSERT_EQ(file->writeFile(VkString::fromUtf8(path)), eOk) << file->lastError().toUtf8();
  const hid_t h5 = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
  ASSERT_GE(h5, 0);
  // Comparing whole vectors checks the number of rows and their order along with the values.
  EXPECT_TRUE(texts(h5, "IfcPropertySingleValue", "Name") == names);
  EXPECT_TRUE(lists<double>(h5, "IfcCartesianPoint", "Coordinates", H5T_NATIVE_DOUBLE) == coordinates);
  H5Fclose(h5);
  std::filesystem::remove_all(folder);
}

// The library stamps each object with the second it was made unless told
// not to: two writes of one model must give the same bytes.
TEST(Hdf5Writer, NoObjectOfTheFileKeepsATime) {
  const std::string folder = test::tempFolder("h5-writer-times");
  const VkIfcFilePtr file = test::newFile(kIfc4);
  Model& m = *file->getModel();
  add(m, "IfcCartesianPoint", {{"Coordinates", VkArray<double>({1., 2., 3.})}});
  add(m, "IfcPropertySingleValue", {{"Name", VkAnsiString("a property")}});
  const std::string path = folder + "/model.h5";
  ASSERT_EQ(file->writeFile(VkString::fromUtf8(path)), eOk) << file->lastError().toUtf8();
  const hid_t h5 = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
  ASSERT_GE(h5, 0);
  std::vector<std::string> timed;
  std::size_t objects = 0;
  // The visit calls back through a plain function pointer, so the lambda can capture nothing; what
  // it fills is reached through this struct, passed as the untyped data pointer.
  struct Visit {
    std::vector<std::string>* timed;
    std::size_t* objects;
  } visit{&timed, &objects};
  const H5O_iterate_t note = [](hid_t, const char* name, const H5O_info_t* info, void* data) -> herr_t {
    const auto& v = *static_cast<Visit*>(data);
    ++*v.objects;
    // An object without tracked times reports all four as 0, so one nonzero field is enough to
    // list it.
    if (info->atime || info->mtime || info->ctime || info->btime) v.timed->push_back(name);
    // Zero lets the visit go on; a positive value would end it early and leave objects unchecked.
    return 0;
  };
  // Only the time fields are requested, so the callback must not rely on any other field of the
  // info.
  ASSERT_GE(H5Ovisit2(h5, H5_INDEX_NAME, H5_ITER_INC, note, &visit, H5O_INFO_TIME), 0);
  H5Fclose(h5);
  // The root, the header, and a group with its table per entity.
  EXPECT_EQ(objects, 6u);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(timed.empty()) << timed.front();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace VkDAI
