/*
 * Checks the briefing text that missionText builds from a level: vehicles with the to-be-stolen
 * role are grouped by name without regard to case, counted, and listed with commas and a final
 * "and". The time limit follows as hours, minutes and seconds. Each test places vehicles through
 * the fixture and compares the whole string, with the shared Closing tail appended.
 */
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "play/MissionText.h"

namespace vantrel {

using namespace board_fixture;

namespace {

// Fixed tail that every expected text ends with, whatever the vehicles and time limit.
const std::string Closing = " or less.\n\n\n\n#bTap the screen to start.\n#r\t\t\t\t\t\t\tGood Luck!";

class MissionTextTest : public ::testing::Test {
protected:
    Board board;
    // A reference into the board, so setTimeLimit changes what missionText reads.
    Level& level = board.level;
    // Row for the next placed vehicle; each helper call takes the next row, so no two vehicles
    // share one.
    int32_t nextRow = 0;

    void stolen(int32_t brickId) { board.vehicle(brickId, nextRow++, 0, Direction::Right, RoleToBeStolen); }
    void ordinary(int32_t brickId) { board.vehicle(brickId, nextRow++, 0, Direction::Right, RoleOrdinary); }
};

TEST_F(MissionTextTest, OneVehicleAndFiftySeconds) {
    stolen(JeepId);
    // An ordinary vehicle does not appear in the text.
    ordinary(VanId);
    level.setTimeLimit(50000);
    EXPECT_EQ(missionText(level), "#lSteal #lthe Jeep#l in 50 seconds" + Closing);
}

TEST_F(MissionTextTest, EqualNamesAreCountedOnTheFirstOfTheirKind) {
    stolen(VanId);
    stolen(JeepId);
    stolen(VanId);
    level.setTimeLimit(90000);
    // The 2 Vans are listed first, counted where the first Van was placed, even though another Van
    // is placed after the Jeep.
    EXPECT_EQ(missionText(level), "#lSteal #lthe 2 Vans#l and #lthe Jeep#l in 1 minute and 30 seconds" + Closing);
}

TEST_F(MissionTextTest, NamesDifferingOnlyInCaseAreOneKind) {
    // A second pack whose item is named "VAN".
    auto pack = std::make_unique<ItemPack>();
    auto item = std::make_unique<Item>("VAN", Item::Section::Vehicle, 1);
    item->addImage(pack->addBrick(solidBrick(FrontColor, 900)));
    item->addImage(pack->addBrick(solidBrick(BodyColor, 901)));
    item->setFirstBrickId(900);
    pack->addItem(std::move(item));
    board.items.addPack(std::move(pack));

    stolen(VanId);
    stolen(900);
    stolen(900);
    level.setTimeLimit(1000);
    EXPECT_EQ(missionText(level), "#lSteal #lthe 3 Vans#l in 1 second" + Closing);
}

TEST_F(MissionTextTest, SeparatorsBetweenThreeAndFourKinds) {
    stolen(CarId);
    stolen(JeepId);
    stolen(VanId);
    level.setTimeLimit(120000);
    EXPECT_EQ(missionText(level), "#lSteal #lthe Car#l, #lthe Jeep#l and #lthe Van#l in 2 minutes" + Closing);
    stolen(TruckId);
    stolen(CarId);
    EXPECT_EQ(missionText(level),
              "#lSteal #lthe 2 Cars#l, #lthe Jeep#l, #lthe Van#l and #lthe Truck#l in 2 minutes" + Closing);
}

TEST_F(MissionTextTest, TimePhrases) {
    struct Case {
        int32_t milliseconds;
        const char* phrase;
    };
    // Limits below one second, including zero and negative ones, give no time words after "in".
    // 61999 ms drops its 999 ms and gives 1 minute and 1 second. With zero seconds, "2 hours, 2
    // minutes" has no "and".
    const Case cases[] = {
        {0, "#l in "},
        {999, "#l in "},
        {-5000, "#l in "},
        {3600000, "#l in 1 hour"},
        {3661000, "#l in 1 hour, 1 minute and 1 second"},
        {7205000, "#l in 2 hours and 5 seconds"},
        {7320000, "#l in 2 hours, 2 minutes"},
        {61999, "#l in 1 minute and 1 second"},
        {45000, "#l in 45 seconds"},
    };
    for (const Case& c : cases) {
        level.setTimeLimit(c.milliseconds);
        EXPECT_EQ(missionText(level), "#lSteal " + std::string(c.phrase) + Closing) << c.milliseconds;
    }
}

}  // namespace

}  // namespace vantrel
