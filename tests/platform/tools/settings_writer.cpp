// Writes one value of the settings store again and again, for the tests that
// kill a writer mid-write and run writers side by side.
//
//   settings_writer NAME COUNT
//
// Opens Software\Marrowdale under $XDG_CONFIG_HOME, waits for one byte on
// standard input, then writes NAME COUNT times (0: until killed), each time
// with the next number after the one stored. After the first write it writes
// one byte to standard output. Before each later write it checks that its
// value still holds what it wrote last: no one else writes this name, so any
// other content is an update lost to another writer.
//
// Exit status: 0 done, 1 wrong arguments, 2 no key, 3 its value was changed
// by someone else, 4 a write failed.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "SettingsWriterValue.h"
#include "system/RegistryKey.h"

int main(int argc, char** argv) {
    if (argc != 3) return 1;
    const std::string name = argv[1];
    const long count = std::strtol(argv[2], nullptr, 10);
    auto key = RegistryKey::Create(RegistryRoot::CurrentUser, "Software\\Marrowdale",
                                   registry_access::kReadWrite);
    if (!key) return 2;
    char go = 0;
    if (read(STDIN_FILENO, &go, 1) < 0) return 1;

    uint32_t number = 0;
    if (std::optional<std::vector<uint8_t>> stored = key->QueryValue(name)) {
        std::optional<uint32_t> storedNumber = WriterNumber(*stored);
        if (!storedNumber) return 3;
        number = *storedNumber;
    }
    for (long written = 0; count == 0 || written < count; ++written) {
        if (written > 0) {
            std::optional<std::vector<uint8_t>> stored = key->QueryValue(name);
            if (!stored || WriterNumber(*stored) != number) return 3;
        }
        ++number;
        if (!key->SetValue(name, kRegBinary, WriterValue(number))) return 4;
        if (written == 0 && write(STDOUT_FILENO, "w", 1) != 1) return 1;
    }
    return 0;
}
