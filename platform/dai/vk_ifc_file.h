#pragma once
// An IFC file: a model of one schema together with its STEP header. The file
// writes its model in the format its name asks for: ".ifc" ISO 10303-21,
// ".ifcxml" ISO 10303-28 XML, ".ifczip" a zip archive holding the ".ifc",
// ".h5" HDF5 (see docs/ifc-formats.md); any other name gets STEP text. A
// failed write returns a non-zero code, leaves no file and an old file
// untouched, and says why in lastError().

#include "dai/vk_dai_header.h"
#include "dai/vk_dai_model.h"
#include "dai/vk_dai_schema.h"
#include "kernel/vk_stream_buf.h"

class VkStepFile : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkStepFile);

 public:
  VkSmartPtr<VkDAI::VkHeaderSection> getHeaderSection() const { return m_header; }

 protected:
  VkStepFile();
  VkSmartPtr<VkDAI::VkHeaderSection> m_header;
};

class VkIfcFile : public VkStepFile {
  VK_RX_DECLARE_MEMBERS(VkIfcFile);

 public:
  // A file with an empty model of the schema; null without a schema.
  static VkSmartPtr<VkIfcFile> createObject(const VkDAI::Schema* schema);
  // A file around an existing model (the reader's).
  static VkSmartPtr<VkIfcFile> createObject(VkDAI::ModelPtr model);

  // The model; the access mode is accepted for callers that pass one.
  VkDAI::ModelPtr getModel(int accessMode = 2) const;

  // Writes the model under the name. fillFileName puts the file's own name
  // into an empty FILE_NAME name; an empty time stamp always gets the
  // current time. eOk, or eFileOpenError (folder missing or not writable),
  // eFileWriteError (writing failed).
  VkResult writeFile(const VkString& fileName, bool fillFileName = true);
  // Writes STEP text into the stream; eFileWriteError when the stream failed,
  // eNullObjectPointer for a null stream.
  VkResult writeFile(const VkStreamBufPtr& stream, bool fillFileName = false);
  // Why the last write failed; empty after a successful one.
  const VkString& lastError() const { return m_lastError; }

  // The library's resolved form of an instance (see vk_ifc_resolved.h): for
  // a placement its absolute matrix, for a point its coordinates, for a
  // direction its vector; null for other instances and ids.
  VkRxObjectPtr get(const VkDAIObjectId& id) const;

 protected:
  explicit VkIfcFile(VkDAI::ModelPtr model) : m_model(std::move(model)) {}

 private:
  VkDAI::ModelPtr m_model;
  VkString m_lastError;
};
using VkIfcFilePtr = VkSmartPtr<VkIfcFile>;
