// The recorded games kept in tests/replays, played back by the simulator:
// each comes to the end it was recorded with, and says so as it did when
// it was recorded (NAME.result). A change to how the game plays stops
// them out of step; a change that does not leaves them as they are.
#include <filesystem>

#include "sim_runner.h"
#include "test_support.h"

namespace {

// The report without its first line, which names the file as it was given.
std::string withoutFirstLine(const std::string& report) { return report.substr(report.find('\n') + 1); }

TEST(RecordedGames, EachPlaysBackToItsRecordedEnd) {
    int played = 0;
    for (const auto& entry : std::filesystem::directory_iterator(replaysDir())) {
        if (entry.path().extension() != ".pdr") continue;
        const std::string name = entry.path().stem().string();
        const std::string expected = readFile(replaysDir() + "/" + name + ".result");
        ASSERT_FALSE(expected.empty()) << name << ": no " << name << ".result beside it";
        const SimResult r = runReplay(entry.path().string());
        EXPECT_EQ(r.status, 0) << name << "\n" << r.out << r.err;
        EXPECT_EQ(withoutFirstLine(r.out), withoutFirstLine(expected)) << name << "\n" << r.err;
        ++played;
    }
    EXPECT_GT(played, 0) << "no replays in " << replaysDir();
}

}  // namespace
