#pragma once

#include <functional>
#include <optional>
#include <string>

#include "unpack/ExtractionReport.h"
#include "unpack/WorkFolders.h"

class HiddenProcess;

// The extractor: "core/7z" in the folder of the running executable.
std::string ExtractorPath();

// Moves everything the child has written so far to the debug output, in
// chunks of at most 4096 bytes, until nothing is waiting. Never blocks.
void DrainChildOutput(HiddenProcess& child);

// Writes the command into a script, runs it hidden and waits for it to end,
// draining its output meanwhile; the script is deleted afterwards. Gives the
// child's exit status once it has ended, whatever it did; nothing when it
// could not be started (the script then stays on disk). `keepGoing` is asked
// every few tenths of a second while the child runs; when it answers false,
// the child is stopped.
std::optional<int> RunBatchHidden(const std::string& command,
                                  const std::function<bool()>& keepGoing);

// Unpacks the archive into a new work folder with the extractor at
// ExtractorPath(). The folder is remembered in `workFolders` before anything
// is extracted, so it is deleted at close even when extraction fails. Returns
// the work folder, whether or not the extractor succeeded; "" when the
// extractor could not be started. How it ended goes to `report` when given.
std::string UnpackArchive(const std::string& archive, WorkFolders& workFolders,
                          ExtractionReport* report = nullptr);

// As UnpackArchive, with the extractor given.
std::string UnpackArchiveWithExtractor(const std::string& extractor, const std::string& archive,
                                       WorkFolders& workFolders,
                                       ExtractionReport* report = nullptr);

// Starts unpacking the archive into a new work folder now, as UnpackArchive
// would, and keeps the run in `workFolders`: the UnpackArchive that follows
// for the same archive waits for this run instead of starting another. For a
// comic known before the program is ready to show it.
// `whenUnpacked`, when given, runs on a thread of its own with the work
// folder as soon as the extractor has ended (see UnpackingRun::WhenUnpacked).
void UnpackArchiveAhead(const std::string& archive, WorkFolders& workFolders,
                        std::function<void(const std::string& workFolder)> whenUnpacked = nullptr);
