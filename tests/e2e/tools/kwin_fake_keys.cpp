// Presses keys in a KWin session, for the desktop checks: KWin offers no
// virtual keyboard to clients, but its fake input, which it grants without
// asking when KWIN_WAYLAND_NO_PERMISSION_CHECKS is set. Each key goes down
// and up; in a combination the keys go down in order and up in reverse.
//   kwin_fake_keys <key>...    keys such as Right, f, Escape, ctrl+o
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fake-input-client-protocol.h"

namespace {

// The keys the checks press, by the names the checks give them.
const std::map<std::string, unsigned> kKeyCodes = {
    {"Escape", KEY_ESC},  {"Right", KEY_RIGHT},
    {"Left", KEY_LEFT},   {"f", KEY_F},
    {"o", KEY_O},         {"x", KEY_X},
    {"F4", KEY_F4},       {"ctrl", KEY_LEFTCTRL},
    {"alt", KEY_LEFTALT}, {"shift", KEY_LEFTSHIFT},
};

// keyboard_key came with the fourth version of the interface.
constexpr uint32_t kKeyboardVersion = 4;

struct Globals {
    org_kde_kwin_fake_input* fakeInput = nullptr;
    uint32_t version = 0;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) != 0) return;
    globals->version = version;
    if (version < kKeyboardVersion) return;
    globals->fakeInput = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, kKeyboardVersion));
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// The codes of "ctrl+o", in the order they go down; empty for a name not known.
std::vector<unsigned> Combination(const std::string& keys) {
    std::vector<unsigned> codes;
    std::istringstream names(keys);
    std::string name;
    while (std::getline(names, name, '+')) {
        auto found = kKeyCodes.find(name);
        if (found == kKeyCodes.end()) return {};
        codes.push_back(found->second);
    }
    return codes;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::vector<unsigned>> combinations;
    for (int i = 1; i < argc; ++i) {
        combinations.push_back(Combination(argv[i]));
        if (combinations.back().empty()) {
            std::fprintf(stderr, "kwin_fake_keys: no key named %s\n", argv[i]);
            return 2;
        }
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "kwin_fake_keys: no Wayland display to connect to\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (globals.fakeInput == nullptr) {
        std::fprintf(stderr, "kwin_fake_keys: the compositor offers no fake input%s\n",
                     globals.version > 0 ? " with keys" : "");
        wl_display_disconnect(display);
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(globals.fakeInput, "Panelvue desktop check",
                                         "presses keys in the reader's window");
    for (const auto& codes : combinations) {
        for (unsigned code : codes)
            org_kde_kwin_fake_input_keyboard_key(globals.fakeInput, code,
                                                 WL_KEYBOARD_KEY_STATE_PRESSED);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            org_kde_kwin_fake_input_keyboard_key(globals.fakeInput, *code,
                                                 WL_KEYBOARD_KEY_STATE_RELEASED);
    }
    // Every request handled before the connection goes.
    int status = wl_display_roundtrip(display) < 0 ? 1 : 0;
    org_kde_kwin_fake_input_destroy(globals.fakeInput);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return status;
}
