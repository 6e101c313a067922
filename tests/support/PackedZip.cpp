/*
 * Packs a folder into a stored zip (-mx=0, no compression) by running 7zz from inside the folder,
 * so entry names are relative to it.
 */
#include "support/PackedZip.h"

#include <filesystem>
#include <stdexcept>

#include "support/ShellCommand.h"

std::string PackZip(const std::string& archive, const std::string& folder) {
    // 7zz a adds to an archive that already exists, so an old one is removed first.
    std::filesystem::remove(archive);
    std::string command = "cd " + ShellQuote(folder) + " && 7zz a -tzip -mx=0 -bd -bso0 -bsp0 -- " +
                          ShellQuote(archive) + " . >/dev/null";
    if (RunShell(command) != 0) throw std::runtime_error("7zz a failed for " + archive);
    return archive;
}
