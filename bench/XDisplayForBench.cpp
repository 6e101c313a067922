/*
 * Finds an X display the benchmark can drive with xdotool. It first checks that xdotool is on
 * PATH. It then tries the inherited DISPLAY by asking xdotool for its geometry. Failing that, it
 * scans :20 to :99 for a number with no lock file or socket, starts Xvfb there and waits until it
 * answers. It then starts openbox, with its own scratch home, and waits until xdotool can read the
 * desktop. description_ gathers each reason along the way. display_ is set only on full success.
 */
#include "XDisplayForBench.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/CommandOutput.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each wait has its own limit: one for the server, then one for the window manager.
constexpr std::chrono::seconds kReadyTimeout{10};
constexpr int kFirstPrivateDisplay = 20;
constexpr int kLastPrivateDisplay = 99;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    // When PATH is unset, only /usr/bin and /bin are searched. Empty entries are skipped.
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

std::vector<std::string> OnDisplay(const std::string& display) {
    return InheritedEnvironment({"DISPLAY="}, {"DISPLAY=" + display});
}

// Whether a client can open the display.
bool Answers(const std::string& display) {
    return CommandOutput({"xdotool", "getdisplaygeometry"}, OnDisplay(display),
                         std::chrono::seconds(5))
        .has_value();
}

// Whether a window manager runs there: openbox publishes the desktops.
bool IsManaged(const std::string& display) {
    return CommandOutput({"xdotool", "get_desktop"}, OnDisplay(display), std::chrono::seconds(5))
        .has_value();
}

// Polls `ready` until it holds, `process` has ended, or the timeout passed.
template <typename Ready>
bool WaitUntil(Ready ready, ChildProcess& process) {
    const Clock::time_point deadline = Clock::now() + kReadyTimeout;
    while (Clock::now() < deadline) {
        // Checked before readiness, so a server that exited because another took its display ends
        // the wait at once instead of running out the ten seconds.
        if (process.WaitForExit(std::chrono::milliseconds(0))) return false;
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// A display number no server holds: neither its lock nor its socket is there.
bool LooksFree(int number) {
    // Another starter can still take the number after this check; the exit check in WaitUntil
    // catches that case.
    const std::string name = std::to_string(number);
    return !std::filesystem::exists("/tmp/.X" + name + "-lock") &&
           !std::filesystem::exists("/tmp/.X11-unix/X" + name);
}

}  // namespace

XDisplayForBench::XDisplayForBench() {
    if (!OnPath("xdotool")) {
        description_ = "xdotool is not installed";
        return;
    }
    const char* inherited = std::getenv("DISPLAY");
    if (inherited != nullptr && *inherited != '\0') {
        if (Answers(inherited)) {
            display_ = inherited;
            description_ = "the X server at " + display_ + " ($DISPLAY)";
            return;
        }
        // Later appends extend this text into one sentence, for example "$DISPLAY (:0) does not
        // answer; Xvfb and openbox are not both installed".
        description_ = std::string("$DISPLAY (") + inherited + ") does not answer; ";
    }
    if (!OnPath("Xvfb") || !OnPath("openbox")) {
        description_ += "Xvfb and openbox are not both installed";
        return;
    }
    // On failure display_ stays empty, so Available() is false.
    if (!StartPrivateServer()) description_ += "a private Xvfb with openbox did not start";
}

XDisplayForBench::~XDisplayForBench() {
    // The window manager is stopped before the server it is connected to.
    windowManager_.reset();
    server_.reset();
}

bool XDisplayForBench::StartPrivateServer() {
    for (int number = kFirstPrivateDisplay; number <= kLastPrivateDisplay; ++number) {
        if (!LooksFree(number)) continue;
        std::string display = ":";
        display += std::to_string(number);
        try {
            server_.emplace(
                std::vector<std::string>{"Xvfb", display, "-screen", "0", "1280x1024x24"},
                InheritedEnvironment({}, {}));
        } catch (const std::runtime_error&) {
            // A program that cannot be started is not a busy display, so the scan stops here.
            return false;
        }
        // A server that ends at once lost the display to another: try the next.
        if (!WaitUntil([&] { return Answers(display); }, *server_)) {
            // Stops this server before trying the next number.
            server_.reset();
            continue;
        }
        // openbox gets the scratch home's settings in place of the inherited HOME and XDG_ ones,
        // so its files go there.
        std::vector<std::string> managerEnvironment = windowManagerHome_.Environment();
        managerEnvironment.push_back("DISPLAY=" + display);
        try {
            windowManager_.emplace(
                std::vector<std::string>{"openbox"},
                InheritedEnvironment({"DISPLAY=", "HOME=", "XDG_"}, managerEnvironment));
        } catch (const std::runtime_error&) {
            server_.reset();
            return false;
        }
        // A manager that never publishes desktops ends the whole search, unlike a server that did
        // not answer.
        if (!WaitUntil([&] { return IsManaged(display); }, *windowManager_)) {
            windowManager_.reset();
            server_.reset();
            return false;
        }
        display_ = display;
        description_ += "a private Xvfb " + display + " (1280x1024x24) with openbox";
        return true;
    }
    // Every number from :20 to :99 was taken or lost.
    return false;
}
