#pragma once

#include <string>

#include "shell/ComicAssociation.h"
#include "support/TempFolder.h"

// A temporary home for the association: a stand-in program file at a path
// with a blank in it, and data, settings and system-wide data folders that
// are all empty at first.
class AssociationTree {
  public:
    AssociationTree();

    // The setting that names the stand-in and the tree's folders.
    const AssociationSetting& Setting() const { return setting_; }
    AssociationSetting& Setting() { return setting_; }

    std::string EntryPath() const;
    std::string ListPath() const;
    std::string IconPath(const std::string& place) const;

    // Makes an executable file at `path` (its folders too).
    static void MakeProgram(const std::string& path);

    TempFolder root;

  private:
    AssociationSetting setting_;
};
