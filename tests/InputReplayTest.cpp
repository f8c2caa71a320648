#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "base/WindowMessages.h"
#include "tests/ScratchDirectory.h"

namespace vantrel {

namespace {

const RecordedEvent Down{makeLParam(10, 20), MK_LBUTTON, WM_LBUTTONDOWN, 3};
const RecordedEvent Up{makeLParam(10, 20), 0, WM_LBUTTONUP, 1};
const RecordedEvent Mark{0, 0, 0, SyncMarkDelay};
const RecordedEvent Key{'U', 0, WM_KEYDOWN, 0};

// The passes (from 0) on which each event reaches the window procedure, the game
// reaching its sync points on the given passes.
std::vector<int> deliveryPasses(const std::vector<RecordedEvent>& events, std::vector<int> syncPasses, int passes,
                                InputReplay& replay) {
    replay.start(events);
    std::vector<int> delivered;
    for (int pass = 0; pass < passes; ++pass) {
        replay.deliverDue([&](const RecordedEvent&) { delivered.push_back(pass); });
        replay.tickFrame();
        for (int s : syncPasses)
            if (s == pass) replay.syncMark();
    }
    return delivered;
}

TEST(InputReplayTest, WhatTheRecorderWritesDecodesToTheSameEvents) {
    const std::vector<RecordedEvent> events{Down, Up, Mark, Key};
    std::vector<RecordedEvent> decoded;
    std::string error;
    ASSERT_TRUE(InputReplay::decode(InputRecorder::encode(events), decoded, error)) << error;
    EXPECT_EQ(decoded, events);
    ASSERT_TRUE(InputReplay::decode(InputRecorder::encode({}), decoded, error)) << error;
    EXPECT_TRUE(decoded.empty());
}

TEST(InputReplayTest, DamagedRecordingsAreRefusedWithTheReason) {
    const std::vector<uint8_t> good = InputRecorder::encode({Down, Up});
    auto withWord = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
        return bytes;
    };
    const std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"three bytes", {1, 0, 0}, "too short"},
        {"cut off", cut, "but the file has 35"},
        {"a byte more", longer, "but the file has 37"},
        {"a count too large", withWord(0, 0xFFFFFFFFu), "says 4294967295 events"},
        {"an unrecorded message", withWord(4 + 16 + 8, WM_PAINT), "event 2 of 2 is damaged"},
        {"a delay below -1", withWord(4 + 12, static_cast<uint32_t>(-2)), "event 1 of 2 is damaged"},
        {"a delay of more than a day", withWord(4 + 16 + 12, InputReplay::MaxDelay + 1), "event 2 of 2 is damaged"},
        {"a sync mark with a message", withWord(4 + 12, static_cast<uint32_t>(SyncMarkDelay)),
         "event 1 of 2 is damaged"},
    };
    for (const Case& c : cases) {
        std::vector<RecordedEvent> events{Key};
        std::string error;
        EXPECT_FALSE(InputReplay::decode(c.bytes, events, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(events.empty()) << c.what;
    }

    ScratchDirectory dir;
    std::vector<RecordedEvent> events;
    std::string error;
    EXPECT_FALSE(InputReplay::readFile(dir.at("missing.rcd"), events, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    dir.makeFolder("folder.rcd");
    EXPECT_FALSE(InputReplay::readFile(dir.at("folder.rcd"), events, error));
}

// Each event comes on the pass its delay gives: passes since the previous event,
// or since the pass on which the game reached the sync mark before it. Events
// after a sync mark wait for the game to reach it.
TEST(InputReplayTest, EventsComeOnTheirRecordedPassesAndWaitForSyncMarks) {
    InputReplay replay;
    // Down after 3 passes, Up 1 pass later, then a mark the game reaches on pass
    // 9, and a key 2 passes after the pass of the mark.
    const std::vector<RecordedEvent> events{Down, Up, Mark, RecordedEvent{'U', 0, WM_KEYDOWN, 2}};
    EXPECT_EQ(deliveryPasses(events, {9}, 20, replay), (std::vector<int>{3, 4, 12}));
    EXPECT_TRUE(replay.finished());
    EXPECT_FALSE(replay.isOn());
    EXPECT_FALSE(replay.diverged());

    // Events of the same pass (delay 0) come together.
    EXPECT_EQ(deliveryPasses({Down, Key, Key}, {}, 10, replay), (std::vector<int>{3, 3, 3}));

    // The game reaches a sync point the recording does not have: it went another way.
    deliveryPasses({Down, Up}, {2}, 10, replay);
    EXPECT_TRUE(replay.diverged());

    // A mark the game never reaches ends the replay after the wait limit.
    deliveryPasses({Down, Mark, Up}, {}, InputReplay::SyncWaitLimit + 10, replay);
    EXPECT_TRUE(replay.diverged());
    EXPECT_FALSE(replay.isOn());
    EXPECT_EQ(replay.delivered(), 1u);
}

}  // namespace

}  // namespace vantrel
