#pragma once

#include <string>

// Puts the program's icon, as SVG and in the usual PNG sizes, into the user's
// hicolor icon theme, where the desktop entry's "Icon=" finds it. Only icons
// that differ are written. False when one could not be written.
bool InstallHandlerIcons(const std::string& dataHome);
