/*
 * Scans the arguments for the first file name; when there is none, shellCommand stays FileNew.
 */
#include "framework/CCommandLineInfo.h"

void CCommandLineInfo::Parse(int argc, const char* const* argv) {
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        std::string argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is not treated as an option, so it is taken as a file name.
        if (!optionsEnded && argument.size() > 1 && argument[0] == '-') continue;
        // Empty arguments are skipped, also after "--".
        if (argument.empty()) continue;
        shellCommand = FileOpen;
        fileName = argument;
        return;
    }
}
