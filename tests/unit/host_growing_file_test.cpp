// A file kept as it is made: it starts whole, as the safe writer saves
// every file, then grows at its end, each write there at once for any
// reader (and any kill) and what came before never touched.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "host/growing_file.h"
#include "sim_runner.h"

namespace fs = std::filesystem;

namespace {

class GrowingFile : public ::testing::Test {
protected:
    ScratchDir scratch;
    const std::string dir = scratch.path();
    std::string at(const std::string& name) const { return dir + "/" + name; }
};

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(GrowingFile, StartsWholeAndGrowsAtItsEnd) {
    writeFile(at("run.pdr"), "an older run, longer than the start");
    host::GrowingFile grown;
    std::string reason;
    ASSERT_TRUE(host::startGrowingFile(at("run.pdr"), "start", grown, reason)) << reason;
    EXPECT_EQ(readFile(at("run.pdr")), "start");  // the old file is gone whole
    ASSERT_TRUE(host::growFile(grown, "+one", reason)) << reason;
    EXPECT_EQ(readFile(at("run.pdr")), "start+one");  // there before any flush
    ASSERT_TRUE(host::flushGrowingFile(grown, reason)) << reason;
    ASSERT_TRUE(host::growFile(grown, "+two", reason)) << reason;
    ASSERT_TRUE(host::closeGrowingFile(grown, reason)) << reason;
    EXPECT_FALSE(grown.file.isOpen());
    EXPECT_EQ(readFile(at("run.pdr")), "start+one+two");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"run.pdr"});
    // Let go, it takes no more.
    EXPECT_FALSE(host::growFile(grown, "+three", reason));
    EXPECT_NE(reason.find("run.pdr"), std::string::npos) << reason;
}

TEST_F(GrowingFile, WhatCannotBeWrittenIsSaidAtTheStart) {
    fs::create_directory(at("folder"));
    for (const std::string& path : {at("no/such/folder/run.pdr"), at("folder")}) {
        host::GrowingFile grown;
        std::string reason;
        EXPECT_FALSE(host::startGrowingFile(path, "start", grown, reason)) << path;
        EXPECT_FALSE(grown.file.isOpen()) << path;
        EXPECT_FALSE(reason.empty()) << path;
    }
}

#ifndef _WIN32
// A link the player made is written through, as every save is: the file it
// leads to grows and the link stays.
TEST_F(GrowingFile, GrowsWhereThePlayersLinkLeads) {
    fs::create_directory(at("elsewhere"));
    fs::create_symlink("elsewhere/kept.pdr", at("run.pdr"));
    host::GrowingFile grown;
    std::string reason;
    ASSERT_TRUE(host::startGrowingFile(at("run.pdr"), "start", grown, reason)) << reason;
    ASSERT_TRUE(host::growFile(grown, "+more", reason)) << reason;
    ASSERT_TRUE(host::closeGrowingFile(grown, reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(at("run.pdr")));
    EXPECT_EQ(readFile(at("elsewhere/kept.pdr")), "start+more");
}

// A full disk: the write that does not fit fails and says so; what was
// written before stays.
TEST_F(GrowingFile, AWriteThatDoesNotFitFailsAndKeepsWhatCameBefore) {
    host::GrowingFile grown;
    std::string reason;
    ASSERT_TRUE(host::startGrowingFile(at("run.pdr"), "start", grown, reason)) << reason;
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{1000, limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool fits = host::growFile(grown, std::string(100, 'a'), reason);
    const bool large = host::growFile(grown, std::string(5000, 'b'), reason);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_TRUE(fits);
    EXPECT_FALSE(large);
    EXPECT_NE(reason.find("run.pdr"), std::string::npos) << reason;
    host::closeGrowingFile(grown, reason);
    EXPECT_EQ(readFile(at("run.pdr")).substr(0, 105), "start" + std::string(100, 'a'));
}
#endif

}  // namespace
