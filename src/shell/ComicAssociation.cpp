#include "shell/ComicAssociation.h"

#include "DesktopDatabase.h"
#include "DesktopFiles.h"
#include "HandlerIcons.h"
#include "HandlerList.h"
#include "InstalledCopy.h"
#include "PerUserEntry.h"
#include "system/DebugOutput.h"
#include "system/FileSystem.h"
#include "system/Places.h"

AssociationSetting CurrentAssociationSetting() {
    return {ExecutablePath(), UserDataFolder(), UserConfigFolder(), SharedDataFolders()};
}

void RegisterComicAssociation() {
    RegisterComicAssociation(CurrentAssociationSetting());
}

void RegisterComicAssociation(const AssociationSetting& setting) {
    // A program file replaced while it runs has no path to give a launcher.
    if (setting.programPath.empty() || setting.programPath[0] != '/' ||
        !PathExists(setting.programPath)) {
        DebugOutput("association: skipped, the program's own path is unknown");
        return;
    }
    if (setting.dataHome.empty() || setting.configHome.empty()) {
        DebugOutput("association: skipped, there is no home folder");
        return;
    }

    bool entryReady = false;
    bool applicationsChanged = false;
    // A copy installed into the user's own data folder (a prefix of
    // ~/.local) has its entry where the per-user one goes: it writes that
    // entry like any other copy, so that it cannot clear its own away.
    if (InstalledEntryVisible(setting.programPath, setting.sharedDataFolders)) {
        // The installed entry names this program; a per-user one that an
        // earlier start of another copy (a build folder) wrote would hide it.
        entryReady = true;
        applicationsChanged = per_user_entry::RemoveOwn(setting.dataHome);
    } else {
        // The icon first, so that the entry never shows without it.
        InstallHandlerIcons(setting.dataHome);
        per_user_entry::Outcome outcome =
            per_user_entry::Write(setting.dataHome, setting.programPath);
        entryReady = outcome != per_user_entry::Outcome::Failed;
        applicationsChanged = outcome == per_user_entry::Outcome::Written;
    }
    if (applicationsChanged)
        RefreshDesktopDatabase(desktop_files::ApplicationsFolder(setting.dataHome));
    // Naming a handler that does not exist would only hide the next one.
    if (entryReady) ListProgramAsHandler(setting.configHome);
}
