#include "unpack/BatchScript.h"

#include "system/FileSystem.h"
#include "unpack/WorkFolderPath.h"

namespace {

constexpr int kMaxAttempts = 1000;

}  // namespace

std::string QuoteForShell(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

std::string ExtractorCommand(const std::string& extractor, const std::string& workFolder,
                             const std::string& archive) {
    // -spd turns the extractor's wildcards off: without it an archive named
    // "What?.cbz" would also unpack "WhatX.cbz" lying beside it. -y answers
    // its overwrite question with yes, so an archive holding a name twice
    // (appended to twice) unpacks whole, the later entry winning; a password
    // question still meets the end of its input and ends the run.
    return QuoteForShell(extractor) + " x -o" + QuoteForShell(workFolder) + " -spd -y " +
           QuoteForShell(archive);
}

std::string BatchScriptText(const std::string& command, const std::string& scriptPath) {
    // The extractor turns archive names into file names in the locale's
    // character set: UTF-8, whatever the user's own locale is. The script
    // deletes itself before the command runs, then becomes the command: the
    // child the program started, which the system ends with the program, is
    // then the extractor itself and not a shell waiting for it.
    return "export LC_ALL=C.UTF-8\n\nrm -f -- " + QuoteForShell(scriptPath) + "\n\nexec " + command;
}

std::string WriteBatchFile(const std::string& command) {
    // Like the work folders, a script name taken by an open in the same
    // millisecond moves on to the next candidate; the file is created
    // exclusively so that two runs never share or overwrite a script.
    const std::string base = MakeWorkFolderPath("tindlerun");
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        std::string path = UniqueNameCandidate(base, attempt) + ".sh";
        if (WriteNewFile(path, BatchScriptText(command, path))) return path;
        if (!PathExists(path)) break;
    }
    return {};
}
