#pragma once

#include "platform/ResourceModule.h"

// The program's menu, accelerators, toolbar, string table and icons.
const ResourceModule& ProgramResources();
