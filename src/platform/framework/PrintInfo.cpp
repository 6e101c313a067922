#include "framework/PrintInfo.h"

#include "framework/qt/JobPrinter.h"

// Out of line: only here is the printer a complete type that can be deleted.
PrintInfo::PrintInfo() = default;

PrintInfo::~PrintInfo() = default;
