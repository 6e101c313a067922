#pragma once

#include <string>

// The program's desktop entry in the user's own folder.
namespace per_user_entry {

enum class Outcome {
    Current,  // the folder holds the entry for this program already
    Written,  // the entry was written or rewritten
    Failed,   // no entry for this program could be put there
};

// Writes the entry that starts `programPath`, unless it is there already.
Outcome Write(const std::string& dataHome, const std::string& programPath);

// Deletes the entry when the program wrote it (it carries the per-user
// mark); an entry the user made is kept. True when one was deleted.
bool RemoveOwn(const std::string& dataHome);

}  // namespace per_user_entry
