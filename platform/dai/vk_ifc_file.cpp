/*
 * Creates IFC files around a schema's model and writes them by name or into a stream. Creation
 * from a schema goes through creation from a model, so a null at either step yields a null file.
 * Both writers combine the model, the shared header section and defaults stamped with the current
 * time, then record the outcome in m_lastError.
 */
#include "dai/vk_ifc_file.h"

#include <filesystem>

#include "dai/vk_dai_atomic_file.h"
#include "dai/vk_dai_file_writers.h"
#include "dai/vk_dai_text.h"
#include "kernel/vk_rx_object_impl.h"

VK_RX_DEFINE_MEMBERS(VkStepFile, VkRxObject)
VK_RX_DEFINE_MEMBERS(VkIfcFile, VkStepFile)

VkStepFile::VkStepFile() : m_header(VkRxObjectImpl<VkDAI::VkHeaderSection>::createObject()) {}

VkSmartPtr<VkIfcFile> VkIfcFile::createObject(const VkDAI::Schema* schema) {
  if (!schema) return nullptr;
  return createObject(VkDAI::Model::createObject(schema));
}

// Refusing a null model here is what lets both writeFile overloads dereference m_model without a
// test.
VkSmartPtr<VkIfcFile> VkIfcFile::createObject(VkDAI::ModelPtr model) {
  if (!model) return nullptr;
  return VkRxObjectImpl<VkIfcFile>::createObject(std::move(model));
}

VkDAI::ModelPtr VkIfcFile::getModel(int /*accessMode*/) const {
  return m_model;
}

namespace {

using Writer = VkResult (*)(const VkDAI::detail::WriteRequest&, std::string&);

// Only the last extension counts, in any case: "A.IFCZIP" gets the zip writer, "a.ifcxml.bak" gets
// STEP text.
Writer writerFor(const std::string& path) {
  const std::string extension = VkDAI::asciiLowerCopy(std::filesystem::path(path).extension().string());
  if (extension == ".ifcxml") return VkDAI::detail::writeXmlFile;
  if (extension == ".ifczip") return VkDAI::detail::writeZipFile;
  if (extension == ".h5") return VkDAI::detail::writeHdf5File;
  return VkDAI::detail::writeStepFile;
}

}  // namespace

VkResult VkIfcFile::writeFile(const VkString& fileName, bool fillFileName) {
  // File names are bytes: a raw byte of the name reaches the system unchanged.
  const std::string path = fileName.toFileName();
  VkDAI::detail::WriteRequest request{*m_model, *m_header, path, {}};
  request.defaults.timeStamp = VkDAI::detail::currentTimeStamp();
  // The name in the header is a text: a raw byte shows as U+FFFD there.
  if (fillFileName) request.defaults.name = VkString::fromUtf8(VkDAI::detail::baseName(path)).toUtf8();
  std::string error;
  const VkResult result = writerFor(path)(request, error);
  m_lastError =
      result == eOk ? VkString() : VkString::formatted(L"Cannot write %s: %s", path.c_str(), error.c_str());
  return result;
}

// The flag is ignored because a stream has no name to put into the header.
VkResult VkIfcFile::writeFile(const VkStreamBufPtr& stream, bool /*fillFileName*/) {
  if (!stream) {
    m_lastError = L"No stream to write to";
    return eNullObjectPointer;
  }
  VkDAI::detail::StepHeaderDefaults defaults;
  defaults.timeStamp = VkDAI::detail::currentTimeStamp();
  VkStreamBuf* sink = stream.get();
  VkDAI::detail::TextOut out(
      [sink](const char* data, std::size_t size) { return sink->putBytes(data, size); });
  // Flushing comes before the state test, so an error that shows only when buffered bytes go out
  // still fails the write.
  const bool ok =
      VkDAI::detail::writeStep(*m_model, *m_header, defaults, out) && sink->flush() && sink->good();
  m_lastError = ok ? VkString() : VkString(L"Writing to the stream failed");
  return ok ? eOk : eFileWriteError;
}
