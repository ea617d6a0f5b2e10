/*
 * Drives the command-line dialogue that fills the exporter's option dictionary from typed answers.
 * The questions are data: a record holds the prompt, the way to read the answer, the option key
 * and the conversion, and one routine interprets them all. Control walks a fixed table from front
 * to back, and a "no" to a gating question jumps over the records that follow it, so the order of
 * the table is part of the logic. Answers are stored as they come, so those given before an error
 * stay in the dictionary.
 */
#include "module/command_questions.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "kernel/vk_error.h"
#include "kernel/vk_variant.h"
#include "module/command_answers.h"

namespace WQ_IFCEXPORT {

namespace {

// Selects the reader: kInteger goes through getInt, while kText and kYesNo both read a string,
// which kYesNo then reduces to a bool.
enum class Ask { kText, kInteger, kYesNo };

// How an answer becomes an option value.
enum class Put {
  kNothing,   // a gate only
  kText,      // the text as it is
  kFlag,      // yes or no
  kChoice,    // an integer choice mapped to a byte
  // -5 becomes the unsigned 64-bit number whose bits are those of a signed -5, so negative handles
  // survive the widening.
  kHandle,    // an integer widened with its sign to a 64-bit handle
  kIdList,    // element ids separated by ';'
  kTextList,  // texts separated by ';'
  kTime,      // "day.month.year"
};

// Aggregate filled by position, so a new field belongs at the end or the initializers below shift.
// The ask and put values must fit together: kChoice and kHandle take effect only with kInteger,
// and the list and time conversions only with kText. The option key may be null only with
// kNothing, because it is otherwise used as a dictionary key.
struct Question {
  const wchar_t* prompt;
  Ask ask;
  const wchar_t* option;
  Put put;
  // A yes/no question gates this many following questions (nested gates included).
  int gated = 0;
  // kChoice: the byte for answer 0, 1, ... and the byte for any other answer
  // (the answer is judged by its low 8 bits read as an unsigned number).
  std::vector<std::uint8_t> choices = {};
  std::uint8_t otherChoice = 0;
};

// Kept out of the table so that it can be asked on its own, whether or not the user sets up the
// other options. Answer 2 stores 10; an answer outside 0 to 3, such as 7, stores 4, the same as
// answer 0.
const Question kFileVersion{
    L"Choose IFC version:\n 0 - IFC2X3 Coordination View 2.0.\n 1 - IFC4 Reference View.\n 2 - IFC4 Design "
    L"Transfer View.\n 3 - IFC4X3.",
    Ask::kInteger,
    L"FileVersion",
    Put::kChoice,
    0,
    {4, 9, 10, 11},
    4};

const wchar_t* const kSetupOptions = L"Do you want to setup export options? y/n";

// The gate counts depend on position. A question added inside a gated block must raise the count
// of each gate around it: one more after ExportBoundBox turns the 12 of the additional options
// into 13. A nested gate counts itself and its own questions towards the outer one, as VisibleOnly
// and its two followers do.
const std::vector<Question>& exportOptionQuestions() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<Question> questions = {
      {L"Choose IFC file format:\n 0 - IFC\n 1 - IFC XML\n 2 - zipped IFC\n 3 - HDF5",
       Ask::kInteger,
       L"FileType",
       Put::kChoice,
       0,
       {1, 2, 3, 4},
       1},
      {L"Choose level of detail:\n 0 - Extra low.\n 1 - Low. \n 2 - Medium.\n 3 - High.",
       Ask::kInteger,
       L"LevelOfDetail",
       Put::kChoice,
       0,
       {0, 1, 2, 3},
       0},
      {L"Export IFC Common property sets? y/n", Ask::kYesNo, L"IfcCommonPropSets", Put::kFlag},
      {L"Export IFC Base quantities? y/n", Ask::kYesNo, L"BaseQuantities", Put::kFlag},
      {L"Export Halvo parameters as IFC Property sets? y/n", Ask::kYesNo, L"HalvoPropSets", Put::kFlag},
      {L"Export material property sets? y/n", Ask::kYesNo, L"MaterialPropSets", Put::kFlag},
      {L"Export schedules as IFC Property sets? y/n", Ask::kYesNo, L"Schedules", Put::kFlag, 1},
      {L"Export schedules containing IFC, PSet, or Common in the title? y/n", Ask::kYesNo, L"SchedFilter",
       Put::kFlag},
      {L"Do you want to setup project address? y/n", Ask::kYesNo, nullptr, Put::kNothing, 14},
      {L"Choose purpose:\n 0 - Office\n 1 - Site\n 2 - Home\n 3 - Distribution Point\n 4 - User Defined",
       Ask::kInteger,
       L"PaPurpose",
       Put::kChoice,
       0,
       {2, 3, 4, 5, 6},
       6},
      {L"Enter project description:", Ask::kText, L"PaProjDesc", Put::kText},
      {L"Enter user defined purpose:", Ask::kText, L"PaUserDefPurpose", Put::kText},
      {L"Enter address line 1:", Ask::kText, L"PaAddrLine1", Put::kText},
      {L"Enter address line 2:", Ask::kText, L"PaAddrLine2", Put::kText},
      {L"Enter P. O. Box:", Ask::kText, L"PaPOBox", Put::kText},
      {L"Enter City:", Ask::kText, L"PaCity", Put::kText},
      {L"Enter Postal code:", Ask::kText, L"PaPostCode", Put::kText},
      {L"Enter State:", Ask::kText, L"PaState", Put::kText},
      {L"Enter Country:", Ask::kText, L"PaCountry", Put::kText},
      {L"Enter Internal Location:", Ask::kText, L"PaIntLoc", Put::kText},
      {L"Override address from project information? y/n", Ask::kYesNo, L"PaOverrideAddress", Put::kFlag},
      {L"Assign address to building? y/n", Ask::kYesNo, L"PaAddrToBuild", Put::kFlag},
      {L"Assign address to site? y/n", Ask::kYesNo, L"PaAddrToSite", Put::kFlag},
      {L"Do you want to setup IFC file header? y/n", Ask::kYesNo, nullptr, Put::kNothing, 10},
      {L"Enter file description:", Ask::kText, L"FhFileDesc", Put::kText},
      {L"Enter source file name:", Ask::kText, L"FhFileName", Put::kText},
      {L"Enter authors's name:", Ask::kText, L"FhAuthName", Put::kText},
      {L"Enter authors e-mail:", Ask::kText, L"FhAuthEmail", Put::kText},
      {L"Enter organization:", Ask::kText, L"FhOrganiz", Put::kText},
      {L"Enter authorization:", Ask::kText, L"FhAuthoriz", Put::kText},
      {L"Enter application name:", Ask::kText, L"FhAppName", Put::kText},
      {L"Enter version number:", Ask::kText, L"FhVersion", Put::kText},
      {L"Enter file schema:", Ask::kText, L"FhFSchema", Put::kText},
      {L"Choose exchange requirement:\n 0 - None\n 1 - Architectural Reference Exchange\n 2 - MEP Reference "
       L"Exchange\n 3 - Structural Reference Exchange",
       Ask::kInteger,
       L"FhExchange",
       Put::kChoice,
       0,
       {1, 2, 3, 4},
       1},
      {L"Do you want to setup additional options? y/n", Ask::kYesNo, nullptr, Put::kNothing, 12},
      {L"Export only visible elements in 3d view? y/n", Ask::kYesNo, L"VisibleOnly", Put::kFlag, 2},
      {L"Enter 3D view ID to filter elements: ", Ask::kInteger, L"FilterViewId", Put::kHandle},
      {L"Export rooms in 3D view? y/n", Ask::kYesNo, L"RoomsIn3D", Put::kFlag},
      {L"Export 2D plan view elements? y/n", Ask::kYesNo, L"2DPlanViewEl", Put::kFlag},
      {L"Use 2D room boundaries for room value? y/n", Ask::kYesNo, L"2DRoomBound", Put::kFlag},
      {L"Export bounding box representations? y/n", Ask::kYesNo, L"ExportBoundBox", Put::kFlag},
      {L"Keep Tessellated Geometry as Triangulation? y/n", Ask::kYesNo, L"KeepTesGeomAsTriangl", Put::kFlag},
      {L"Set list of IDs to export? y/n", Ask::kYesNo, nullptr, Put::kNothing, 1},
      {L"Enter element IDs using \";\" to separate: ", Ask::kText, L"ElementsToExport", Put::kIdList},
      {L"Use external export table? y/n", Ask::kYesNo, nullptr, Put::kNothing, 1},
      {L"Enter export table filename: ", Ask::kText, L"CategoryMappingFile", Put::kText},
      {L"Enter IFC types to exclude using \";\" to separate: ", Ask::kText, L"ExcludeList", Put::kTextList},
      {L"Do you want to setup classifications export? y/n", Ask::kYesNo, nullptr, Put::kNothing, 6},
      {L"Enter Name:", Ask::kText, L"ClName", Put::kText},
      {L"Enter Source (Publisher):", Ask::kText, L"ClSource", Put::kText},
      {L"Enter Edition:", Ask::kText, L"ClEdition", Put::kText},
      {L"Enter Edition date:", Ask::kText, L"ClEditTime", Put::kTime},
      {L"Enter Documentation location:", Ask::kText, L"ClDocLocation", Put::kText},
      {L"Enter Classification field name:", Ask::kText, L"ClFieldName", Put::kText},
      {L"Do you want to setup geografic reference? y/n", Ask::kYesNo, nullptr, Put::kNothing, 6},
      {L"Choose project origin:\n 0 - Current shared coordinates\n 1 - Site survey point\n 2 - Project base "
       L"point\n 3 - Internal coordinates\n 4 - Project base point oriented in True North\n 5 - Internal "
       L"coordinates oriented in True North",
       Ask::kInteger,
       L"ProjOrigin",
       Put::kChoice,
       0,
       {1, 2, 3, 4, 5, 6},
       1},
      {L"Enter Geo Reference Coordinate System Name:", Ask::kText, L"GeoRefCRSName", Put::kText},
      {L"Enter Geo Reference Coordinate System Description:", Ask::kText, L"GeoRefCRSDesc", Put::kText},
      {L"Enter Geo Reference EPSG Code:", Ask::kText, L"GeoRefEPSGCode", Put::kText},
      {L"Enter Geo Reference Geodetic Datum:", Ask::kText, L"GeoRefGeodeticDatum", Put::kText},
      {L"Enter Geo Reference Map Unit:", Ask::kText, L"GeoRefMapUnit", Put::kText},
  };
  return questions;
}

void putVariant(VkRxDictionary& options, const wchar_t* key, const VkVariant& value) {
  VkSmartPtr<VkRxVariant> variant = VkRxVariant::createObject();
  // The cast picks the assignment of the VkVariant base, which takes a plain variant and fills
  // only the value part of the new object.
  static_cast<VkVariant&>(*variant) = value;
  options.putAt(key, variant.get());
}

std::uint8_t choiceOf(const Question& q, int answer) {
  // The cut to 8 bits comes before the range test: -1 becomes 255 and gets otherChoice, but 256
  // becomes 0 and gets the first choice.
  const auto low = static_cast<std::uint8_t>(answer);
  return low < q.choices.size() ? q.choices[low] : q.otherChoice;
}

VkString askText(VkEdUserIO& io, const Question& q) {
  return io.getString(q.prompt, 0, VkString(), VkString());
}

// Asks until the answer is a list of element ids; a piece that is not one is
// shown to the user and the question comes again.
VkArray<std::uint64_t> askIdList(VkEdUserIO& io, const Question& q) {
  for (;;) {
    try {
      // An empty answer parses to an empty list, so it ends the loop as a valid answer.
      return parseIdList(askText(io, q));
    } catch (const VkError& e) {
      io.putString(e.description() + L"\n");
    }
  }
}

// Asks one question and puts its answer; returns whether a yes/no question
// was answered yes.
bool askAndPut(VkEdUserIO& io, VkRxDictionary& options, const Question& q) {
  VkVariant value;
  bool yes = false;
  switch (q.ask) {
    case Ask::kInteger: {
      const int answer = io.getInt(q.prompt, 0, 0, VkString());
      if (q.put == Put::kChoice) {
        value.setUInt8(choiceOf(q, answer));
      } else {
        // The step through int64_t spells out the sign extension before the value turns unsigned.
        value.setUInt64(static_cast<std::uint64_t>(static_cast<std::int64_t>(answer)));
      }
      break;
    }
    case Ask::kYesNo:
      // Kept beside the variant because the caller needs the answer to decide on the jump, even
      // for a gate that stores nothing.
      yes = isYes(askText(io, q));
      value.setBool(yes);
      break;
    case Ask::kText:
      if (q.put == Put::kIdList) {
        value.setUInt64Array(askIdList(io, q));
      } else {
        const VkString answer = askText(io, q);
        if (q.put == Put::kTextList) {
          value.setStringArray(splitExcludeList(answer));
        } else if (q.put == Put::kTime) {
          // An answer without a '.' still stores a value, the packed form of the default date.
          value.setInt64(parseEditionDate(answer));
        } else {
          // An empty answer is stored too, as an empty string; the key is not left out.
          value.setString(answer);
        }
      }
      break;
  }
  // Gate-only questions have a null key, so they must not reach putVariant.
  if (q.put != Put::kNothing) putVariant(options, q.option, value);
  return yes;
}

}  // namespace

// The whole answer is compared, so "yes" counts as no.
bool isYes(const VkString& answer) {
  return answer.iEquals(L"y");
}

void askFileVersion(VkEdUserIO& io, VkRxDictionary& options) {
  askAndPut(io, options, kFileVersion);
}

void askExportOptions(VkEdUserIO& io, VkRxDictionary& options) {
  // Asked directly, since it has no option key and its "no" skips the whole table, leaving the
  // options untouched.
  if (!isYes(io.getString(kSetupOptions, 0, VkString(), VkString()))) return;
  const std::vector<Question>& questions = exportOptionQuestions();
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const bool yes = askAndPut(io, options, questions[i]);
    // The loop's own ++i adds the last step. A "no" to the address gate at index 8 gives 8 + 14 =
    // 22, and the next pass starts at 23, the file header gate. Skipped questions put nothing, so
    // their keys keep whatever the dictionary already held.
    if (questions[i].gated > 0 && !yes) i += questions[i].gated;
  }
}

}  // namespace WQ_IFCEXPORT
