#pragma once

#include <string>

// The names of the program's files in the user's data folder.
namespace desktop_files {

// The user's folder of desktop entries.
std::string ApplicationsFolder(const std::string& dataHome);
// The program's desktop entry in it.
std::string EntryPath(const std::string& dataHome);
// The user's copy of the hicolor icon theme.
std::string IconThemeFolder(const std::string& dataHome);
// The user's list of file handlers.
std::string HandlerListPath(const std::string& configHome);

}  // namespace desktop_files
