// Writers killed at any moment leave a settings file that reads whole, and
// copies writing at once lose none of each other's values.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "SettingsWriterProcess.h"
#include "support/FileBytes.h"
#include "support/ScratchHome.h"
#include "support/SettingsFile.h"
#include "support/Watchdog.h"
#include "system/RegistryKey.h"
#include "tools/SettingsWriterValue.h"

namespace {

using namespace registry_access;

// The number the writer's value holds in a freshly opened key; nothing when
// the key or value is missing or holds bytes the writer never wrote.
std::optional<uint32_t> StoredNumber(const std::string& name) {
    auto key = RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kRead);
    if (!key) return std::nullopt;
    std::optional<RegistryValueInfo> info = key->QueryValueInfo(name);
    if (!info || info->type != kRegBinary) return std::nullopt;
    std::optional<std::vector<uint8_t>> value = key->QueryValue(name);
    return value ? WriterNumber(*value) : std::nullopt;
}

TEST(SettingsCrashTest, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNew) {
    Watchdog watchdog("the settings writer kill loop", 120);
    ScratchHome home{ScratchHome::Folders::LeftToTheProgram};
    SettingsFile settings{home};
    {
        auto key = RegistryKey::Create(RegistryRoot::CurrentUser, kMakerKey, kReadWrite);
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->SetValue("Crash", kRegBinary, WriterValue(0)));
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);

    constexpr int kKills = 200;
    uint32_t lastSeen = 0;
    for (int cycle = 0; cycle < kKills; ++cycle) {
        SettingsWriterProcess writer("Crash", 0);
        ASSERT_TRUE(writer.Started());
        writer.Go();
        ASSERT_TRUE(writer.WaitForFirstWrite()) << ProcessStatusText(writer.Wait());
        // Only to spread the kills over every step of a write; nothing is timed.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        writer.Kill();
        const int status = writer.Wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "cycle " << cycle << ": the writer " << ProcessStatusText(status);

        std::optional<uint32_t> number = StoredNumber("Crash");
        ASSERT_TRUE(number) << "cycle " << cycle << ", file:\n" << settings.FileBytes();
        // An older file coming back would take the number backwards.
        ASSERT_GE(*number, lastSeen) << "cycle " << cycle;
        lastSeen = *number;
        ASSERT_TRUE(settings.AsideFiles().empty()) << "cycle " << cycle;
    }
    // Every writer finished one write before it was killed.
    EXPECT_GE(lastSeen, static_cast<uint32_t>(kKills));

    // What a writer killed before its rename leaves goes at the next write.
    WriteFileBytes(settings.MakerFolder() + "/settings.reg.tmp-Killed", "half a file");
    auto key = RegistryKey::Open(RegistryRoot::CurrentUser, kMakerKey, kReadWrite);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetValue("After", kRegDword, {1, 0, 0, 0}));
    EXPECT_TRUE(settings.TemporaryFiles().empty());
    EXPECT_EQ(StoredNumber("Crash"), lastSeen);
}

TEST(SettingsCrashTest, TwoWritersAtOnceKeepEachOthersValues) {
    Watchdog watchdog("two settings writers", 120);
    ScratchHome home{ScratchHome::Folders::LeftToTheProgram};
    SettingsFile settings{home};
    ASSERT_TRUE(RegistryKey::Create(RegistryRoot::CurrentUser, kMakerKey, kReadWrite));

    constexpr int kWrites = 200;
    SettingsWriterProcess alpha("Alpha", kWrites);
    SettingsWriterProcess beta("Beta", kWrites);
    ASSERT_TRUE(alpha.Started() && beta.Started());
    alpha.Go();
    beta.Go();
    // Each writer checks before every write that its value is still the one it
    // wrote last, so an update lost to the other shows as exit status 3.
    const int alphaStatus = alpha.Wait();
    const int betaStatus = beta.Wait();
    EXPECT_TRUE(WIFEXITED(alphaStatus) && WEXITSTATUS(alphaStatus) == 0)
        << "Alpha " << ProcessStatusText(alphaStatus);
    EXPECT_TRUE(WIFEXITED(betaStatus) && WEXITSTATUS(betaStatus) == 0)
        << "Beta " << ProcessStatusText(betaStatus);
    EXPECT_EQ(StoredNumber("Alpha"), static_cast<uint32_t>(kWrites));
    EXPECT_EQ(StoredNumber("Beta"), static_cast<uint32_t>(kWrites));
    EXPECT_TRUE(settings.TemporaryFiles().empty());
}

}  // namespace
