/*
 * Drives the question chain of the export command with scripted answers and checks the options it
 * fills in. askFileVersion must run first and askExportOptions second, because both take their
 * answers from the same script in the order the questions come. A script therefore encodes which
 * questions are reached: one question more or fewer shifts the later answers onto the wrong
 * options. The number of prompts is checked as well, to catch such a shift.
 */
#include <gtest/gtest.h>

#include "module/command_questions.h"
#include "run/ifc_properties.h"
#include "scripted_user_io.h"

using namespace WQ_IFCEXPORT;

namespace {

// The options after the user gave these answers to the version question
// and then to the chain.
IfcPropertiesPtr answer(const std::vector<std::wstring>& answers, ScriptedUserIO* io = nullptr) {
  // Used only when no io is passed. A test that wants to look at the prompts or the shown text
  // passes its own io, and the answers argument then has no effect.
  ScriptedUserIO own(answers);
  ScriptedUserIO& user = io ? *io : own;
  IfcPropertiesPtr options = IfcProperties::createObject();
  askFileVersion(user, *options);
  askExportOptions(user, *options);
  return options;
}

// Answers "no" to every gate of the chain after the first yes.
std::vector<std::wstring> withOptions(std::vector<std::wstring> first) {
  // The leading 0 answers the version question and y opens the chain, so the caller's list starts
  // at the file format question.
  std::vector<std::wstring> answers = {L"0", L"y"};
  answers.insert(answers.end(), first.begin(), first.end());
  return answers;
}

TEST(IfcExportQuestions, VersionAnswersMapToFileVersions) {
  // 259 gives the same version as 3, which is its low byte (259 - 256). 7 and -1 match no choice
  // and fall back to 4.
  const std::pair<const wchar_t*, int> cases[] = {{L"0", 4}, {L"1", 9},    {L"2", 10}, {L"3", 11},
                                                  {L"7", 4}, {L"259", 11}, {L"-1", 4}};
  for (const auto& [answerText, fileVersion] : cases) {
    EXPECT_EQ(answer({answerText, L"n"})->m_FileVersion, fileVersion) << VkString(answerText).toUtf8();
  }
}

TEST(IfcExportQuestions, OnlyAYAnswerCountsAsYes) {
  ScriptedUserIO io({L"1", L"yes"});
  const IfcPropertiesPtr options = answer({}, &io);
  EXPECT_EQ(io.prompts.size(), 2u);  // "yes" is no: the chain stops
  EXPECT_EQ(options->m_FileVersion, 9);
  EXPECT_EQ(options->m_FileType, 1);
}

TEST(IfcExportQuestions, WithAllGatesOpenEverySixtyThreeQuestionsAreAsked) {
  // The parts add up to the expected count: 10 general answers, 15 for the address, 11 for the
  // header, 13 additional, 7 for the classification and 7 for georeferencing make 63. Upper and
  // lower case Y are mixed on purpose, as both open a gate.
  std::vector<std::wstring> answers = {L"2", L"Y", L"3", L"3", L"y", L"y", L"y", L"y", L"y", L"y"};
  const std::vector<std::wstring> address = {L"y",       L"9",      L"Desc", L"Own",  L"Line 1",
                                             L"Line 2",  L"Box",    L"City", L"1234", L"State",
                                             L"Country", L"Inside", L"y",    L"n",    L"y"};
  const std::vector<std::wstring> header = {L"y",    L"fd",  L"fn",  L"",       L"mail", L"org",
                                            L"auth", L"app", L"1.0", L"schema", L"2"};
  const std::vector<std::wstring> additional = {
      L"y", L"y", L"-1", L"y", L"y", L"y", L"y", L"y", L"y", L"12;13;", L"y", L"map.txt", L"IfcWall;IfcSlab"};
  const std::vector<std::wstring> classification = {L"y",          L"Uniclass", L"NBS", L"2015",
                                                    L"31.12.2020", L"docs",     L"Code"};
  const std::vector<std::wstring> geo = {L"Y", L"4", L"CRS", L"Desc", L"EPSG:31467", L"ETRS89", L"METRE"};
  for (const auto* part : {&address, &header, &additional, &classification, &geo}) {
    answers.insert(answers.end(), part->begin(), part->end());
  }
  ScriptedUserIO io(answers);
  const IfcPropertiesPtr o = answer({}, &io);
  EXPECT_EQ(io.prompts.size(), 63u);
  EXPECT_EQ(o->m_FileVersion, 10);
  // The menu counts from 0 and the option from 1, so answer 3 is stored as 4. The header exchange
  // (2 to 3) and the project origin (4 to 5) shift the same way, but the level of detail is stored
  // as typed.
  EXPECT_EQ(o->m_FileType, 4);
  EXPECT_EQ(o->m_LevelOfDetail, 3);
  EXPECT_TRUE(o->m_IfcCommonPropSets && o->m_BaseQuantities && o->m_HalvoPropSets && o->m_MaterialPropSets);
  EXPECT_TRUE(o->m_Schedules && o->m_SchedFilter);
  EXPECT_EQ(o->m_PaPurpose, 6);  // 9 is no choice
  EXPECT_EQ(o->m_PaCity, L"City");
  EXPECT_TRUE(o->m_PaOverrideAddress);
  EXPECT_FALSE(o->m_PaAddrToBuild);  // a no replaces the default of true
  EXPECT_TRUE(o->m_PaAddrToSite);
  EXPECT_EQ(o->m_FhAuthName, L"");  // an empty answer replaces the default
  EXPECT_EQ(o->m_FhExchange, 3);
  EXPECT_TRUE(o->m_VisibleOnly);
  EXPECT_EQ(o->m_FilterViewId, 18446744073709551615ull);  // -1 widened with its sign
  EXPECT_EQ(o->m_ElementsToExport.asVector(), (std::vector<std::uint64_t>{12, 13}));
  EXPECT_EQ(o->m_CategoryMappingFile, L"map.txt");
  EXPECT_EQ(o->m_ExcludeList.asVector(), (std::vector<VkString>{L"IfcWall", L"IfcSlab"}));
  EXPECT_EQ(o->m_ClName, L"Uniclass");
  // Only tells that a date arrived; its exact packed value is covered by the ParseEditionDate
  // test.
  EXPECT_NE(o->m_ClEditTime, 0);
  EXPECT_EQ(o->m_ProjOrigin, 5);
  EXPECT_EQ(o->m_GeoRefMapUnit, L"METRE");
  // The last prompt being the last georeferencing question shows that the answers stayed in step
  // to the end.
  EXPECT_TRUE(io.prompts.back().starts_with(L"Enter Geo Reference Map Unit:"));
}

TEST(IfcExportQuestions, ClosedGatesSkipTheirQuestions) {
  // Address, header, additional, classification and georeferencing all declined.
  ScriptedUserIO io(withOptions({L"0", L"0", L"n", L"n", L"n", L"n", L"n", L"n", L"n", L"n", L"n", L"n"}));
  const IfcPropertiesPtr o = answer({}, &io);
  // Two questions come from the version and the chain gate. The twelve after them are two menus,
  // five yes/no options and five section gates; the schedule filter is not asked once schedules
  // are declined.
  EXPECT_EQ(io.prompts.size(), 2u + 12u);
  EXPECT_EQ(o->m_FileType, 1);
  EXPECT_EQ(o->m_LevelOfDetail, 0);
  EXPECT_FALSE(o->m_Schedules);
  EXPECT_TRUE(o->m_PaAddrToBuild);  // not asked: the default stays
  EXPECT_EQ(o->m_FhAuthName, L"User");
}

TEST(IfcExportQuestions, ChoicesOutsideTheListTakeTheirFallback) {
  // File format 4, level of detail 9 and purpose -1 (255) are no choices.
  const IfcPropertiesPtr o =
      answer(withOptions({L"4", L"9", L"n", L"n", L"n", L"n", L"n", L"y", L"-1", L"",  L"",  L"",  L"",
                          L"",  L"",  L"",  L"",  L"",  L"",  L"n", L"n", L"n",  L"n", L"n", L"n", L"n"}));
  EXPECT_EQ(o->m_FileType, 1);
  EXPECT_EQ(o->m_LevelOfDetail, 0);
  EXPECT_EQ(o->m_PaPurpose, 6);
}

TEST(IfcExportQuestions, AnIdListWithJunkIsAskedAgain) {
  // "5x" is refused and the same question then takes "5;6". Without the repeat, "5;6" would go to
  // the next question and the remaining answers would be one place off.
  ScriptedUserIO io(withOptions({L"0", L"0", L"n", L"n", L"n", L"n",  L"n",   L"n", L"n", L"y", L"n",
                                 L"n", L"n", L"n", L"n", L"y", L"5x", L"5;6", L"n", L"",  L"n", L"n"}));
  const IfcPropertiesPtr o = answer({}, &io);
  EXPECT_EQ(o->m_ElementsToExport.asVector(), (std::vector<std::uint64_t>{5, 6}));
  EXPECT_NE(io.shown.find(L"\"5x\" is not an element ID"), std::wstring::npos);
}

TEST(IfcExportQuestions, ACancelledQuestionEndsTheChainWithItsError) {
  ScriptedUserIO io({L"0", L"y", L"1"});
  // The options are created here and not through answer(), because they must outlive the exception
  // to be inspected.
  IfcPropertiesPtr options = IfcProperties::createObject();
  // This takes the first answer. The chain gets y and the file format 1, and its next question
  // finds the script used up.
  askFileVersion(io, *options);
  try {
    askExportOptions(io, *options);
    FAIL() << "no error";
  } catch (const VkError& e) {
    EXPECT_EQ(e.code(), eUserCancelled);
  }
  EXPECT_EQ(options->m_FileType, 2);  // answers before the cancel are kept
}

}  // namespace
