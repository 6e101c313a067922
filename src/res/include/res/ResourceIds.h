#pragma once

// Resource and command ids, in the numbering the program's resources are written in.
constexpr int IDR_MAINFRAME = 128;
