#pragma once

#include <string>

#include "unpack/DiskRoom.h"

// What the user is told when a comic does not fit on the disk, the sizes in
// MB (a million bytes, as file managers count). What is needed is rounded up
// and what is free rounded down, so that the figures never read as if the
// comic fitted: freeing their difference is always enough.
std::string NotEnoughDiskSpaceText(const DiskRoom& room);
