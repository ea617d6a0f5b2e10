// .h5: the model in HDF5 (docs/ifc-formats.md gives the mapping). One group
// per entity type that has instances ("/IfcWall"), holding a compound dataset
// "instances" with one row per instance: "id", the instance number, then one
// member per explicit attribute that is not derived. References are instance
// numbers (0: unset); numbers, truth values and lists of references or
// numbers have native members; everything else (texts, enumerations,
// selects, other aggregates) is a UTF-8 string, in STEP form where it is not
// a plain text. The root carries the schema name, "/header" the STEP header.

#include <hdf5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <future>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "dai/vk_dai_atomic_file.h"
#include "dai/vk_dai_file_writers.h"
#include "dai/vk_dai_hdf5_file_driver.h"
#include "dai/vk_dai_hdf5_global_heap.h"
#include "dai/vk_dai_hdf5_made_ahead.h"
#include "dai/vk_dai_hdf5_placed_writes.h"
#include "dai/vk_dai_hdf5_written_rows.h"
#include "dai/vk_dai_live_handles.h"
#include "dai/vk_dai_model_store.h"
#include "dai/vk_dai_step_text.h"

namespace VkDAI::detail {

namespace {

// Closes an HDF5 identifier when it goes out of scope.
class H5Id {
 public:
  H5Id(hid_t id, herr_t (*close)(hid_t)) : m_id(id), m_close(close) {}
  H5Id(H5Id&& other) noexcept : m_id(std::exchange(other.m_id, -1)), m_close(other.m_close) {}
  H5Id(const H5Id&) = delete;
  H5Id& operator=(const H5Id&) = delete;
  ~H5Id() {
    if (m_id >= 0) m_close(m_id);
  }
  hid_t get() const { return m_id; }
  bool valid() const { return m_id >= 0; }
  // Closes now; false when closing failed (for a file: the final flush).
  bool close() {
    const herr_t r = m_id >= 0 ? m_close(m_id) : 0;
    m_id = -1;
    return r >= 0;
  }

 private:
  hid_t m_id;
  herr_t (*m_close)(hid_t);
};

// HDF5 prints its error stack by default; the writer reports failures itself.
class QuietErrors {
 public:
  QuietErrors() {
    H5Eget_auto2(H5E_DEFAULT, &m_func, &m_data);
    H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
  }
  ~QuietErrors() { H5Eset_auto2(H5E_DEFAULT, m_func, m_data); }

 private:
  H5E_auto2_t m_func = nullptr;
  void* m_data = nullptr;
};

// Creation properties of the file, a group or a table that keep no times:
// the library would otherwise stamp every object with the second it was
// made, and two writes of one model would differ in their bytes.
H5Id untimedCreation(hid_t listClass) {
  H5Id list(H5Pcreate(listClass), H5Pclose);
  if (list.valid() && H5Pset_obj_track_times(list.get(), false) < 0) list.close();
  return list;
}

enum class Column { kRef, kReal, kInteger, kTruth, kText, kRefList, kRealList, kIntegerList };

constexpr std::int64_t kUnsetInteger = std::numeric_limits<std::int64_t>::min();
// How far ahead of the row being filled its values are fetched.
constexpr std::size_t kRowsAhead = 8;
constexpr std::size_t kCacheLine = 64;
// Below this many instances, a thread to fill the next table costs more
// than it saves.
constexpr std::uint32_t kInstancesForAThread = 1000;
// Tables filled at once ahead of the one the library writes: most tables
// are small, and filling them one after another kept the library waiting.
constexpr unsigned kTablesAhead = 4;
// A table is filled in parts of at least this many rows, at most so many
// parts at a time.
constexpr std::size_t kRowsForAPart = 8192;
constexpr std::size_t kMostParts = 4;
// The library's own size of its conversion buffers, kept for large tables.
constexpr std::size_t kConversionBuffer = 1 << 20;
constexpr std::size_t kLeastConversionBuffer = 64 << 10;

// Selects of entities alone hold references only.
bool isReferenceType(const BaseType* final) {
  return final->form() == BaseType::kEntityForm ||
         (final->form() == BaseType::kSelectForm &&
          static_cast<const SelectType*>(final)->definedTypeClosure().empty());
}

Column columnFor(const BaseType* declared) {
  const BaseType* final = declared->finalType();
  if (isReferenceType(final)) return Column::kRef;
  switch (final->form()) {
    case BaseType::kSimpleForm:
      switch (static_cast<const SimpleType*>(final)->primitive()) {
        case SimpleType::kReal:
        case SimpleType::kNumber:
          return Column::kReal;
        case SimpleType::kInteger:
          return Column::kInteger;
        case SimpleType::kBoolean:
        case SimpleType::kLogical:
          return Column::kTruth;
        default:
          return Column::kText;
      }
    case BaseType::kAggregationForm: {
      const BaseType* element = static_cast<const AggregationType*>(final)->elementType()->finalType();
      if (isReferenceType(element)) return Column::kRefList;
      if (element->form() == BaseType::kSimpleForm) {
        const auto p = static_cast<const SimpleType*>(element)->primitive();
        if (p == SimpleType::kReal || p == SimpleType::kNumber) return Column::kRealList;
        if (p == SimpleType::kInteger) return Column::kIntegerList;
      }
      return Column::kText;
    }
    default:
      return Column::kText;
  }
}

hid_t newTextType() {
  const hid_t t = H5Tcopy(H5T_C_S1);
  H5Tset_size(t, H5T_VARIABLE);
  H5Tset_cset(t, H5T_CSET_UTF8);
  return t;
}

struct ColumnLayout {
  Column column;
  unsigned position;       // attribute position in the entity
  std::size_t offset;      // in the memory type the dataset's type is made of
  std::size_t fileOffset;  // in the row as the file holds it
};

// A member's size in the memory type: the type the library lays out the
// dataset's rows by.
std::size_t sizeOf(Column c) {
  switch (c) {
    case Column::kRef:
      return sizeof(std::uint32_t);
    case Column::kReal:
    case Column::kInteger:
      return 8;
    case Column::kTruth:
      return 1;
    case Column::kText:
      return sizeof(char*);
    default:
      return sizeof(hvl_t);
  }
}

bool isVariableLength(Column c) {
  return c == Column::kText || c >= Column::kRefList;
}

bool writeShared(hid_t file, SharedHeapCollection& shared) {
  return writeInFile(file, shared.address(), shared.bytes().data(), shared.bytes().size());
}

// One entity's rows as the file holds them, made in parts (of a table
// large enough, on threads of their own), each part's texts and lists in
// heap collections of its own.
class EntityTable {
 public:
  EntityTable(const Model& model, const LiveHandles& live, const Entity& entity, std::size_t rows)
      : m_model(model), m_live(live), m_entity(entity) {
    // The file's row is the memory type's with each variable-length member
    // grown to a heap reference, the members after it moved by as much:
    // the library lays out the dataset's type that way.
    std::size_t offset = sizeof(std::uint32_t);
    std::size_t grown = 0;
    for (unsigned i = 0; i < entity.attributeCount(); ++i) {
      if (entity.isDerived(i)) continue;
      const Column c = columnFor(entity.attribute(i).type());
      const std::size_t size = sizeOf(c);
      const std::size_t align = size >= 8 ? 8 : size;
      offset = (offset + align - 1) / align * align;
      m_columns.push_back({c, i, offset, offset + grown});
      offset += size;
      if (isVariableLength(c)) grown += GlobalHeapBlock::kReferenceSize - size;
    }
    m_rowSize = (offset + 7) / 8 * 8;
    m_fileRowSize = m_rowSize + grown;
    m_count = rows;
    m_rows.resize(rows * m_fileRowSize, std::byte{0});
    const std::size_t parts = std::clamp<std::size_t>(rows / kRowsForAPart, 1, kMostParts);
    m_partCount = parts;
    m_parts = std::make_unique<Part[]>(parts);
    for (std::size_t k = 0; k < parts; ++k) m_parts[k].end = rows * (k + 1) / parts;
    for (std::size_t k = 1; k < parts; ++k) m_parts[k].first = m_parts[k - 1].end;
  }

  std::size_t partCount() const { return m_partCount; }

  // Fills the part's rows from the instances, in the order of the table's
  // handles; the parts may be filled at the same time.
  void fillPart(std::size_t part, const std::vector<std::uint32_t>& handles) {
    Part& p = m_parts[part];
    const ModelStore& store = m_model.store();
    const std::size_t valueBytes = m_entity.attributeCount() * sizeof(Value);
    for (std::size_t k = p.first; k < p.end; ++k) {
      // The rows' values lie apart in the model's memory, one entity's
      // between the others': asked for a few rows ahead of their use, and
      // their records, which say where the values are, as far again ahead.
      if (k + 2 * kRowsAhead < p.end) __builtin_prefetch(store.record(handles[k + 2 * kRowsAhead]));
      if (k + kRowsAhead < p.end) {
        const auto* ahead = reinterpret_cast<const char*>(store.record(handles[k + kRowsAhead])->attributes);
        for (std::size_t line = 0; line < valueBytes; line += kCacheLine) __builtin_prefetch(ahead + line);
      }
      std::byte* row = m_rows.data() + k * m_fileRowSize;
      std::memcpy(row, &handles[k], sizeof handles[k]);
      const Value* values = store.record(handles[k])->attributes;
      for (const ColumnLayout& c : m_columns) fill(p, row + c.fileOffset, c.column, values[c.position]);
    }
    p.heap.finish();
  }

  bool write(hid_t file, SharedHeapCollection& shared, PlacedWrites& heaps) {
    for (std::size_t k = 0; k < m_partCount; ++k) {
      if (!m_parts[k].heap.empty() && !placeHeap(file, m_parts[k], shared, heaps)) return false;
    }
    H5Id memType(H5Tcreate(H5T_COMPOUND, m_rowSize), H5Tclose);
    H5Id textType(newTextType(), H5Tclose);
    H5Id refList(H5Tvlen_create(H5T_NATIVE_UINT32), H5Tclose);
    H5Id realList(H5Tvlen_create(H5T_NATIVE_DOUBLE), H5Tclose);
    H5Id integerList(H5Tvlen_create(H5T_NATIVE_INT64), H5Tclose);
    if (!memType.valid() || H5Tinsert(memType.get(), "id", 0, H5T_NATIVE_UINT32) < 0) return false;
    for (const ColumnLayout& c : m_columns) {
      const hid_t types[] = {H5T_NATIVE_UINT32, H5T_NATIVE_DOUBLE, H5T_NATIVE_INT64, H5T_NATIVE_INT8,
                             textType.get(),    refList.get(),     realList.get(),   integerList.get()};
      const char* name = m_entity.attribute(c.position).name().c_str();
      if (H5Tinsert(memType.get(), name, c.offset, types[static_cast<int>(c.column)]) < 0) return false;
    }
    const hsize_t dims[1] = {m_count};
    H5Id space(H5Screate_simple(1, dims, nullptr), H5Sclose);
    const H5Id groupCreation = untimedCreation(H5P_GROUP_CREATE);
    const H5Id dataCreation = untimedCreation(H5P_DATASET_CREATE);
    if (!groupCreation.valid() || !dataCreation.valid()) return false;
    H5Id group(H5Gcreate2(file, m_entity.name().c_str(), H5P_DEFAULT, groupCreation.get(), H5P_DEFAULT),
               H5Gclose);
    if (!space.valid() || !group.valid()) return false;
    H5Id data(H5Dcreate2(group.get(), "instances", memType.get(), space.get(), H5P_DEFAULT,
                         dataCreation.get(), H5P_DEFAULT),
              H5Dclose);
    H5Id rowType(newWrittenRowType(m_fileRowSize), H5Tclose);
    // The library copies the rows through buffers of 1 MiB by default,
    // zeroed for every dataset: far more than most tables hold, and for a
    // small model the larger part of the time.
    H5Id transfer(H5Pcreate(H5P_DATASET_XFER), H5Pclose);
    const std::size_t buffer = std::min(kConversionBuffer, std::max(m_rows.size(), kLeastConversionBuffer));
    return data.valid() && rowType.valid() && transfer.valid() &&
           H5Pset_buffer(transfer.get(), buffer, nullptr, nullptr) >= 0 &&
           H5Dwrite(data.get(), rowType.get(), H5S_ALL, H5S_ALL, transfer.get(), m_rows.data()) >= 0;
  }

 private:
  struct Part {
    std::size_t first = 0, end = 0;  // its rows
    GlobalHeapBlock heap;
    TextOut stepText;  // a cell's STEP form, made in the same memory each time
  };

  // A part's heap gets its place in the file before the table's group and
  // dataset (a small one in the collection tables share), and the part's
  // rows learn its address; its bytes go there on the heaps' thread.
  bool placeHeap(hid_t file, Part& p, SharedHeapCollection& shared, PlacedWrites& heaps) {
    haddr_t address;
    std::uint32_t firstIndex = 0;
    if (p.heap.isOneSmallCollection()) {
      if (!shared.fits(p.heap)) {
        if (shared.begun() && !writeShared(file, shared)) return false;
        address = reserveInFile(file, p.heap.bytes().size());
        if (address == HADDR_UNDEF) return false;
        shared.begin(address);
      }
      address = shared.address();
      firstIndex = shared.take(p.heap);
    } else {
      address = reserveInFile(file, p.heap.bytes().size());
      if (address == HADDR_UNDEF || !heaps.write(static_cast<off_t>(address), p.heap.takeBytes()))
        return false;
    }
    for (std::size_t row = p.first; row < p.end; ++row) {
      std::byte* cells = m_rows.data() + row * m_fileRowSize;
      for (const ColumnLayout& c : m_columns) {
        if (isVariableLength(c.column)) GlobalHeapBlock::placed(cells + c.fileOffset, address, firstIndex);
      }
    }
    return true;
  }

  // A text as the library stores one: up to its first NUL.
  static void keepText(GlobalHeapBlock& heap, std::byte* cell, std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::memcpy(heap.room(text.size()), text.data(), text.size());
    heap.add(text.size(), static_cast<std::uint32_t>(text.size()), cell);
  }

  // The list's items but references to deleted instances; none left is
  // no list (as an empty one reads).
  template <class T, class F>
  void keepList(GlobalHeapBlock& heap, std::byte* cell, const Value& v, F convert) const {
    if (v.count == 0) return;
    auto* items = heap.room(v.count * sizeof(T));
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < v.count; ++i) {
      const Value& item = v.items[i];
      if (item.kind == ValueKind::kRef && !m_live.has(item.ref)) continue;
      const T converted = convert(item);
      std::memcpy(items + kept++ * sizeof(T), &converted, sizeof(T));
    }
    if (kept) heap.add(kept * sizeof(T), kept, cell);
  }

  void fill(Part& p, std::byte* cell, Column column, const Value& v) const {
    switch (column) {
      case Column::kRef: {
        const std::uint32_t ref = v.kind == ValueKind::kRef && m_live.has(v.ref) ? v.ref : 0;
        std::memcpy(cell, &ref, sizeof ref);
        break;
      }
      case Column::kReal: {
        const double d = v.kind == ValueKind::kReal      ? v.real
                         : v.kind == ValueKind::kInteger ? static_cast<double>(v.integer)
                                                         : std::nan("");
        std::memcpy(cell, &d, sizeof d);
        break;
      }
      case Column::kInteger: {
        const std::int64_t i = v.kind == ValueKind::kInteger ? v.integer : kUnsetInteger;
        std::memcpy(cell, &i, sizeof i);
        break;
      }
      case Column::kTruth: {
        const std::int8_t t = v.kind == ValueKind::kBoolean || v.kind == ValueKind::kLogical
                                  ? static_cast<std::int8_t>(v.truth)
                                  : std::int8_t{-1};
        std::memcpy(cell, &t, sizeof t);
        break;
      }
      case Column::kText: {
        // Unset stays a reference to nothing: the rows start zeroed.
        if (v.kind == ValueKind::kString && !v.isTyped()) {
          keepText(p.heap, cell, v.textView());
        } else if (v.kind == ValueKind::kEnum && !v.isTyped()) {
          keepText(p.heap, cell,
                   m_model.underlyingSchema()->enumerationAt(v.type)->literal(v.literal).view());
        } else if (v.isSet()) {
          p.stepText.clear();
          appendStepValue(p.stepText, m_model, v);
          keepText(p.heap, cell, p.stepText.text());
        }
        break;
      }
      case Column::kRefList:
      case Column::kRealList:
      case Column::kIntegerList: {
        if (v.kind != ValueKind::kAggregate) break;
        if (column == Column::kRefList) {
          keepList<std::uint32_t>(p.heap, cell, v,
                                  [](const Value& i) { return i.kind == ValueKind::kRef ? i.ref : 0u; });
        } else if (column == Column::kRealList) {
          keepList<double>(p.heap, cell, v, [](const Value& i) {
            return i.kind == ValueKind::kReal ? i.real : static_cast<double>(i.integer);
          });
        } else {
          keepList<std::int64_t>(p.heap, cell, v, [](const Value& i) { return i.integer; });
        }
        break;
      }
    }
  }

  const Model& m_model;
  const LiveHandles& m_live;  // a reference to any other instance is unset
  const Entity& m_entity;
  std::vector<ColumnLayout> m_columns;
  std::size_t m_rowSize = 0;
  std::size_t m_fileRowSize = 0;
  std::vector<std::byte> m_rows;
  hsize_t m_count = 0;
  std::unique_ptr<Part[]> m_parts;  // a part's text is not moved
  std::size_t m_partCount = 0;
};

bool writeTextAttribute(hid_t owner, const char* name, const std::vector<std::string>& texts, bool asList) {
  H5Id type(newTextType(), H5Tclose);
  const hsize_t dims[1] = {texts.size()};
  H5Id space(asList ? H5Screate_simple(1, dims, nullptr) : H5Screate(H5S_SCALAR), H5Sclose);
  H5Id attribute(H5Acreate2(owner, name, type.get(), space.get(), H5P_DEFAULT, H5P_DEFAULT), H5Aclose);
  std::vector<const char*> pointers;
  for (const std::string& t : texts) pointers.push_back(t.c_str());
  if (pointers.empty()) pointers.push_back("");
  return attribute.valid() && H5Awrite(attribute.get(), type.get(), pointers.data()) >= 0;
}

bool writeHeader(hid_t file, const Model& model, const VkHeaderSection& header, const StepHeaderDefaults& d) {
  if (!writeTextAttribute(file, "schema", {model.underlyingSchemaName().str()}, false)) return false;
  const H5Id creation = untimedCreation(H5P_GROUP_CREATE);
  H5Id group(creation.valid() ? H5Gcreate2(file, "header", H5P_DEFAULT, creation.get(), H5P_DEFAULT) : -1,
             H5Gclose);
  if (!group.valid()) return false;
  for (int type = kFileDescription; type < kFileSchema; ++type) {
    const HeaderEntity& entity = *header.getEntityByType(type);
    for (unsigned i = 0; i < entity.attributeCount(); ++i) {
      std::vector<std::string> texts;
      for (const VkAnsiString& t : entity.texts(i)) texts.push_back(t.str());
      if (type == kFileName && i <= 1 && (texts.empty() || texts.front().empty())) {
        texts = {i == 0 ? d.name : d.timeStamp};
      }
      if (!writeTextAttribute(group.get(), entity.attributeName(i), texts, entity.isList(i))) return false;
    }
  }
  return true;
}

// One entity's table, its rows in the order of the handles; the parts but
// the first are filled on threads of their own.
std::unique_ptr<EntityTable> fillTable(const Model& model, const LiveHandles& live,
                                       const std::vector<std::uint32_t>& ofEntity) {
  const ModelStore& store = model.store();
  const Entity& entity = store.entityOf(*store.record(ofEntity.front()));
  auto table = std::make_unique<EntityTable>(model, live, entity, ofEntity.size());
  std::vector<std::future<void>> others;
  for (std::size_t part = 1; part < table->partCount(); ++part) {
    others.push_back(std::async(std::launch::async, [&, part] { table->fillPart(part, ofEntity); }));
  }
  table->fillPart(0, ofEntity);
  for (std::future<void>& other : others) other.get();
  return table;
}

}  // namespace

VkResult writeHdf5File(const WriteRequest& request, std::string& error) {
  AtomicFile file;
  if (!file.open(request.path, error)) return eFileOpenError;
  const QuietErrors quiet;
  // The library writes into the temporary file through a driver of ours,
  // which keeps a failed write's reason for this writer to report (see its
  // header): the library never sees a write fail.
  // The tables' rows are made in the file's form, their texts and lists in
  // heaps of their own (the library's conversion of each row, one text at a
  // time and on one thread, took most of the time).
  const WrittenRows written;
  bool ok;
  {
    H5Id access(H5Pcreate(H5P_FILE_ACCESS), H5Pclose);
    const H5Id creation = untimedCreation(H5P_FILE_CREATE);
    ok = written.valid() && access.valid() && creation.valid() && useDirectFile(access.get(), file);
    H5Id h5(ok ? H5Fcreate(file.tempPath().c_str(), H5F_ACC_TRUNC, creation.get(), access.get()) : -1,
            H5Fclose);
    ok = ok && h5.valid() && writeHeader(h5.get(), request.model, request.header, request.defaults);
    const Model& model = request.model;
    const ModelStore& store = model.store();
    const Schema& schema = *model.underlyingSchema();
    {
      // The instances are sorted by entity in one pass; then the entities'
      // tables are made on threads of their own, a few at a time, while the
      // library writes them in their order, each let go once written, so
      // that no more than a few tables' rows are held beside the file. A
      // failed write ends the making.
      std::vector<std::vector<std::uint32_t>> handles(schema.entityCount());
      LiveHandles live(store.lastHandle());
      for (std::uint32_t handle = 1; handle <= store.lastHandle(); ++handle) {
        const Record& r = *store.record(handle);
        if (r.state != RecordState::kLive) continue;
        handles[r.entity].push_back(handle);
        live.add(handle);
      }
      std::erase_if(handles, [](const std::vector<std::uint32_t>& ofEntity) { return ofEntity.empty(); });
      const bool onThreads = store.lastHandle() >= kInstancesForAThread;
      SharedHeapCollection shared;
      PlacedWrites heaps(file, onThreads);
      MadeAhead<EntityTable> tables(
          handles.size(),
          [&](std::size_t k) {
            const std::vector<std::uint32_t> ofEntity = std::move(handles[k]);
            return fillTable(model, live, ofEntity);
          },
          onThreads ? kTablesAhead : 0);
      while (ok) {
        const std::unique_ptr<EntityTable> table = tables.next();
        if (!table) break;
        ok = table->write(h5.get(), shared, heaps) && !file.failed();
      }
      ok = ok && (!shared.begun() || writeShared(h5.get(), shared));
      // Every heap is in the file before the library ends it.
      ok = heaps.finish() && ok;
    }
    if (!h5.close()) ok = false;
  }
  // A failed write comes first: what the library did after it is moot.
  if (file.failed()) {
    error = file.writeError();
    return eFileWriteError;
  }
  if (!ok) {
    error = "building the HDF5 file failed";
    return eFileWriteError;
  }
  return file.commit(error) ? eOk : eFileWriteError;
}

}  // namespace VkDAI::detail
