/*
 * Runs an export, writes its model to a stream or a named file, and turns the outcome into a
 * result code. The run and the write share one guarded body, whose code then goes to finishCall.
 * The write has to come before finishCall, because it takes the IFC file from the export-wide
 * state that is reset there.
 */
#include "module/vk_ifc_export_impl.h"

#include <memory>

#include "dai/vk_ifc_file.h"
#include "dai/vk_ifc_host_services.h"
#include "kernel/vk_perf_timer.h"
#include "module/export_failure.h"
#include "module/export_run.h"
#include "module/ifc_export_services.h"
#include "run/export_state.h"
#include "run/messages.h"

namespace WQ_IFCEXPORT {

namespace {

using TimerPtr = std::unique_ptr<VkPerfTimerBase, decltype(&VkPerfTimerBase::destroyTiming)>;

// Runs the call's body; an error escaping it is printed and becomes result 1.
template <class Body>
std::uint32_t guarded(Body body) {
  // ExportAborted is caught ahead of the general handler, which would otherwise print a second
  // message for a failure already reported.
  try {
    return body();
  } catch (const ExportAborted&) {
    // Reported where it happened.
  } catch (...) {
    printMessage(L"\nWQ_IfcExport Error: %ls\n", describeFailure());
  }
  return VkIfcExport::kFail;
}

// Every export call ends by emptying the export-wide state, on every path.
std::uint32_t finishCall(std::uint32_t result, bool shutDown) {
  // The reset is guarded as well, so an error in it becomes a result code and the shutdown below
  // still runs.
  const std::uint32_t resetResult = guarded([] {
    resetExportState();
    return VkIfcExport::kSuccess;
  });
  if (shutDown) vkIfcUninitialize();
  // The earlier failure wins: kBadFile from the write stays kBadFile, and a failed reset shows
  // only after a successful export.
  return result == VkIfcExport::kSuccess ? resetResult : result;
}

// A write that failed: the library's reason, when it gives one, and result 2.
std::uint32_t writeFailed(const VkIfcFile& file) {
  if (!file.lastError().isEmpty()) printMessage(L"\nWQ_IfcExport Error: %ls\n", file.lastError());
  return VkIfcExport::kBadFile;
}

}  // namespace

VkIfcExportImpl::VkIfcExportImpl() : m_options(IfcProperties::createObject()) {}

VkIfcExportImpl::~VkIfcExportImpl() {
  m_definitions.reset();
  m_options = nullptr;
}

VkRxDictionaryPtr VkIfcExportImpl::properties() {
  // Callers fill the same record that options() gives the run, so values put into it before the
  // export take effect.
  return m_options;
}

// Expects a stopped and reset timer, so that the printed time covers the write alone; it is
// printed after a failed write too.
std::uint32_t VkIfcExportImpl::writeModelFile(VkPerfTimerBase& timer) {
  if (m_options->m_IfcFilePath.isEmpty()) {
    printMessage(L"\nWQ_IfcExport Error: %ls\n", L"No file name given (option IfcFilePath)");
    return kBadFile;
  }
  const VkIfcFilePtr file = getIfcFile();
  timer.start();
  const VkResult written =
      file->writeFile(vkIfcExportFileName(m_options->m_IfcFilePath, m_options->m_FileType), true);
  timer.stop();
  // The reason of a failed write comes first, where it is seen.
  const std::uint32_t result = written == eOk ? kSuccess : writeFailed(*file);
  printMessage(L"IFC file write time: %0.3f sec\n", timer.elapsedSeconds());
  timer.reset();
  return result;
}

std::uint32_t VkIfcExportImpl::exportToStream(const VkStreamBufPtr& stream, bool shutDown) {
  const VkStaticRxObject<IfcExportServices> services;
  if (stream.isNull()) return kBadFile;
  const std::uint32_t result = guarded([&] {
    std::uint32_t r = runExport(*this, services);
    if (r == kSuccess && getIfcFile()->writeFile(stream, false) != eOk) r = writeFailed(*getIfcFile());
    return r;
  });
  return finishCall(result, shutDown);
}

std::uint32_t VkIfcExportImpl::exportAndWriteFile(bool shutDown) {
  const VkStaticRxObject<IfcExportServices> services;
  const TimerPtr timer(VkPerfTimerBase::createTiming(), &VkPerfTimerBase::destroyTiming);
  const std::uint32_t result = guarded([&] {
    timer->start();
    std::uint32_t r = runExport(*this, services);
    // A run that returns a failure code still gets its time printed; one that throws leaves the
    // body before this point.
    timer->stop();
    printMessage(L"Export time:         %0.3f sec\n", timer->elapsedSeconds());
    timer->reset();
    if (r == kSuccess) r = writeModelFile(*timer);
    return r;
  });
  return finishCall(result, shutDown);
}

}  // namespace WQ_IFCEXPORT
