#pragma once

#include <functional>
#include <optional>
#include <string>

#include "system/FileContent.h"
#include "system/SettingsDocument.h"

// One maker's settings file on disk, read fresh on every call: other copies
// of the program may have written it since.
//
// A file that is not a settings file (a damaged or foreign one) is moved
// aside, never written over, and the store reads as empty from then on. The
// move is made under the folder's lock, after a second reading under the lock
// still finds the file unreadable, so that a copy never moves aside the fresh
// file another copy has just renamed into place.
class SettingsFile {
  public:
    SettingsFile(std::string folder, std::string fileName);

    // The document, empty when there is no file yet. Nothing when the store
    // is unusable: the file cannot be read, is not a regular file, or could
    // not be understood nor moved aside.
    std::optional<SettingsDocument> Read() const;

    // True when a change could be written now: the folder takes new files and
    // the file, if there is one, is readable and writable by us. A file with
    // no write permission is respected as read-only even by the superuser.
    bool CanWrite() const;

    // Reads the file under the folder's lock, lets `change` edit the document
    // and, when it reports a change, replaces the file with the result. False
    // when the store cannot be read or written; the old file is then as it was.
    bool Update(const std::function<bool(SettingsDocument&)>& change) const;

  private:
    FileContent ReadText(int folderFd) const;
    // The document a reading holds: empty for no file, nothing for a file
    // that is not a settings file or could not be read.
    static std::optional<SettingsDocument> Understood(const FileContent& text);

    std::string folder_;
    std::string fileName_;
};
