#include "CloseTimeLibrary.h"

#include <memory>
#include <string>

#include "strings/Strings.h"
#include "system/DebugOutput.h"
#include "system/Places.h"
#include "system/SharedLibrary.h"
#include "zurari/zurari.h"

namespace {

constexpr const char* kLibraryFile = "libzurari.so";
constexpr const char* kEntryPoint = "zurari_show";

// The entry point, looked up once. The library stays loaded to the end of the
// run: what it leaves behind (threads, windows, handlers) may still need its code.
zurari_show_function EntryPoint() {
    static zurari_show_function entry = []() -> zurari_show_function {
        std::string folder = ExecutableFolder();
        if (folder.empty()) return nullptr;
        std::string path = folder + "/" + kLibraryFile;
        std::string error;
        std::unique_ptr<SharedLibrary> library = SharedLibrary::Load(path, &error);
        if (library == nullptr) {
            DebugOutput("close-time library not used: " + error);
            return nullptr;
        }
        auto found = reinterpret_cast<zurari_show_function>(library->Symbol(kEntryPoint));
        if (found == nullptr) {
            DebugOutput(std::string("close-time library has no ") + kEntryPoint + ": " + path);
            return nullptr;
        }
        library->StayLoaded();
        return found;
    }();
    return entry;
}

}  // namespace

int CloseTimeLibrary::Show(uintptr_t window) {
    zurari_show_function show = EntryPoint();
    if (show == nullptr) return 0;
    return show(window, strings::kAdvertAppName, strings::kAdvertUrl);
}
