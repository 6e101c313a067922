#pragma once

#include <string>
#include <vector>

// What the association names and where it is written: for the program, the
// running executable and the user's own folders; for its tests, folders of
// their own.
struct AssociationSetting {
    std::string programPath;  // the absolute path of the executable to start
    std::string dataHome;     // the user's data folder ($XDG_DATA_HOME)
    std::string configHome;   // the user's settings folder ($XDG_CONFIG_HOME)
    // The system-wide data folders the desktop reads ($XDG_DATA_DIRS).
    std::vector<std::string> sharedDataFolders;
};

// The running executable and the user's folders.
AssociationSetting CurrentAssociationSetting();

// Makes the program the user's handler of comic archives, so that opening one
// in a file manager starts the program with the archive's path: a desktop
// entry with the program's icon, and the comic types in the user's list of
// file handlers. Done at every start, so a program that has moved is found at
// its new path; a file is written only when its content changes. Nothing is
// reported to the user: whatever cannot be written is skipped with a line on
// the debug channel.
void RegisterComicAssociation(const AssociationSetting& setting);

// The same for this run.
void RegisterComicAssociation();
