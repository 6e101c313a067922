/*
 * Builds a throwaway association home inside a temporary folder: the constructor points every path
 * of the setting into it and creates the program file, and the helpers derive the entry, list and
 * icon paths from the two homes.
 */
#include "shell/AssociationTree.h"

#include <filesystem>
#include <fstream>

AssociationTree::AssociationTree() {
    setting_.programPath = root / "my programs/panelvue";
    setting_.dataHome = root / "data";
    setting_.configHome = root / "config";
    setting_.sharedDataFolders = {root / "system/share"};
    MakeProgram(setting_.programPath);
}

std::string AssociationTree::EntryPath() const {
    return setting_.dataHome + "/applications/panelvue.desktop";
}

std::string AssociationTree::ListPath() const {
    return setting_.configHome + "/mimeapps.list";
}

std::string AssociationTree::IconPath(const std::string& place) const {
    return setting_.dataHome + "/icons/hicolor/" + place;
}

void AssociationTree::MakeProgram(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    // The owner gets read, write and execute permission; group and others get none.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}
