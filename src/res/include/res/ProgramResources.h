#pragma once

#include "framework/ResourceModule.h"

// The program's menu, accelerators, toolbar, string table, icons and dialogs.
const ResourceModule& ProgramResources();
