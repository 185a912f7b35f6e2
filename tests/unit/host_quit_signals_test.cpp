// A request from the system to end the program is a flag the program
// answers its own way; it does not end the program there and then.
#include <gtest/gtest.h>

#include <csignal>

#include "host/quit_signals.h"

namespace {
volatile std::sig_atomic_t asked = 0;
}

TEST(QuitSignals, ARequestToEndSetsTheFlagAndTheProgramGoesOn) {
    host::catchQuitSignals(asked);
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        asked = 0;
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_EQ(asked, 1);
    }
}
