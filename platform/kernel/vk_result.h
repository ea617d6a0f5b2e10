#pragma once
// Result codes of the platform. A VkError carries one of them; functions that
// report success or failure without throwing return one.

enum VkResult : int {
  eOk = 0,
  eNotImplemented = 1,
  eNotApplicable = 3,
  eInvalidInput = 4,
  eInvalidArgument = 5,
  eKeyNotFound = 6,
  eOutOfMemory = 9,
  eInvalidIndex = 12,
  eInvalidObjectId = 16,
  eNotInRegistry = 20,
  eNullObjectPointer = 21,
  eNotThatKindOfClass = 24,
  eNegativeValue = 34,
  eDuplicateKey = 186,
  eDegenerateGeometry = 191,
  eNotInList = 205,
  eClassNotRegistered = 255,
  eWrongEntityType = 303,
  eNullElement = 420,
  eMissingValue = 484,
  eFileOpenError = 600,
  eFileReadError = 601,
  eFileWriteError = 602,
  eModuleNotFound = 610,
  eCommandNotFound = 611,
  eUserCancelled = 612,
};

// A short English name of the code ("eInvalidInput" reads as "Invalid input").
const char* vkResultName(VkResult code);
