#pragma once

#include <string>

// What an answer to the print dialog chose, as a test gives it in place of
// the user: the job is written to this PDF file (the file system's bytes);
// empty, it goes to the printer the dialog would have offered first.
struct PrintSetup {
    std::string outputFile;
};
