// Opens one comic as the reader does on start-up, then reports on standard
// output what the user was shown and what the open left in the data folder:
//   pages <count>
//   message <text>          (one line for each message box, in order)
//   entry <relative path>   (each entry below $XDG_DATA_HOME/Tindlework)
// For tests that must run the open where the test program itself cannot be,
// such as inside a mount namespace with a small data disk.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ReaderSession.h"
#include "support/EntryNames.h"
#include "view/CPanelvueView.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: open_comic_report COMIC\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    const std::string comic = argv[1];
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome == nullptr) return 2;
    {
        ReaderSession session;
        if (!session.Start({comic})) return 1;
        std::printf("pages %zu\n", session.View()->Pages().size());
        for (const MessageBoxRequest& message : session.messages)
            std::printf("message %s\n", message.text.c_str());
        for (const std::string& entry : EntryNamesBelow(std::string(dataHome) + "/Tindlework"))
            std::printf("entry %s\n", entry.c_str());
        std::fflush(stdout);
    }
    return 0;
}
