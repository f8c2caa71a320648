// A board for rule tests: a small item catalogue made in memory, a Level that
// uses it, a grid laid out from a few lines of text, and a program directory
// with the sound files the vehicles play, whose cues are recorded.
//
// Grid characters: '.' blank, ':' road, '#' wall (non-coverable), 'E' exit.
// Missing lines and characters stay blank.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "ProgramDirPlatform.h"
#include "ScratchDirectory.h"
#include "base/InputState.h"
#include "data/Item.h"
#include "data/ItemCollection.h"
#include "data/ItemPack.h"
#include "graphics/Bitmap.h"
#include "graphics/BrickImage.h"
#include "play/Level.h"
#include "play/VehicleSounds.h"

namespace vantrel {

namespace board_fixture {

// First brick ids of the catalogue's items.
constexpr int32_t BlankId = 100;
constexpr int32_t RoadId = 101;
constexpr int32_t WallId = 102;
constexpr int32_t ExitId = 103;
constexpr int32_t CarId = 500;    // "Car", 2 bricks
constexpr int32_t JeepId = 510;   // "Jeep", 2 bricks
constexpr int32_t VanId = 520;    // "Van", 2 bricks
constexpr int32_t TruckId = 530;  // "Truck", 3 bricks

// Colours of the bricks, so drawings can be checked.
constexpr Color565 BlankColor = 0x1111;
constexpr Color565 RoadColor = 0x2222;
constexpr Color565 WallColor = 0x3333;
constexpr Color565 ExitColor = 0x4444;
constexpr Color565 FrontColor = 0x5555;  // front brick of every vehicle, whose
                                         // top-left 10 x 10 corner is see-through
constexpr Color565 BodyColor = 0x6666;   // the vehicles' other bricks

// Every sound file a tapped vehicle may play.
inline std::vector<std::string> cueFiles() {
    std::vector<std::string> names;
    for (int i = 1; i <= 5; ++i) names.push_back("Kwix/CarExit_0" + std::to_string(i) + ".wav");
    for (int i = 1; i <= 3; ++i) names.push_back("Kwix/TruckExit_0" + std::to_string(i) + ".wav");
    for (int i = 1; i <= 2; ++i) names.push_back("Kwix/Carhorn_0" + std::to_string(i) + ".wav");
    for (int i = 1; i <= 2; ++i) names.push_back("Kwix/TruckHorn_0" + std::to_string(i) + ".wav");
    return names;
}

inline std::unique_ptr<BrickImage> solidBrick(Color565 color, int32_t id) {
    BitmapHandle bitmap = Bitmap::create(20, 20);
    bitmap->fill(color);
    if (color == FrontColor) {
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) bitmap->setPixel(x, y, TransparentKey);
    }
    auto brick = std::make_unique<BrickImage>();
    brick->loadFromBitmap(std::move(bitmap), id);
    return brick;
}

class Board {
public:
    Board() {
        resetProcessState();
        for (const std::string& name : cueFiles()) scratch.write(name, "");
        platform.setDirectory(scratch.path());
        setPlatform(&platform);

        auto pack = std::make_unique<ItemPack>();
        ItemPack* p = pack.get();
        items.addPack(std::move(pack));
        addItem(p, "blank", Item::Section::Background, SurfaceBlank, BlankId, {BlankColor});
        addItem(p, "road", Item::Section::Background, 0, RoadId, {RoadColor});
        addItem(p, "wall", Item::Section::Background, SurfaceNonCoverable, WallId, {WallColor});
        addItem(p, "exit", Item::Section::Background, SurfaceExit, ExitId, {ExitColor});
        addItem(p, "Car", Item::Section::Vehicle, 1, CarId, {FrontColor, BodyColor});
        addItem(p, "Jeep", Item::Section::Vehicle, 1, JeepId, {FrontColor, BodyColor});
        addItem(p, "Van", Item::Section::Vehicle, 1, VanId, {FrontColor, BodyColor});
        addItem(p, "Truck", Item::Section::Vehicle, 1, TruckId, {FrontColor, BodyColor, BodyColor});

        emptyBrick = solidBrick(TransparentKey, 0);
        level.createLevel("", resources());
    }
    ~Board() {
        resetProcessState();
    }
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    LevelResources resources() { return LevelResources{&items, emptyBrick.get(), nullptr}; }

    // Lays the grid out from text and rebuilds the exits list.
    void layout(std::initializer_list<const char*> lines) {
        int32_t row = 0;
        for (const char* line : lines) {
            for (int32_t column = 0; line[column] != '\0' && column < BoardColumns; ++column) {
                const int32_t id = idOf(line[column]);
                auto piece = level.newPiece(id);
                piece->role = RoleBackground;
                level.placeGridPiece(row, column, std::move(piece));
            }
            ++row;
        }
        level.rebuildExits();
    }

    // A vehicle with its top-left corner in the cell, at rest at home, fully opaque.
    Piece* vehicle(int32_t brickId, int32_t row, int32_t column, Direction direction,
                   PieceRole role = RoleOrdinary) {
        auto piece = level.newPiece(brickId);
        Piece* raw = piece.get();
        raw->direction = direction;
        raw->role = role;
        raw->x = raw->homeX = level.boardRect().left + column * 20;
        raw->y = raw->homeY = level.boardRect().top + row * 20;
        raw->setAlpha(255);
        level.addVehicle(std::move(piece));
        return raw;
    }

    // The centre of a cell in screen pixels.
    int32_t cellX(int32_t column) const { return level.boardRect().left + column * 20 + 10; }
    int32_t cellY(int32_t row) const { return level.boardRect().top + row * 20 + 10; }

    // One frame with the stylus down on the cell (or lifted), its cues played as
    // the play state plays them.
    void press(int32_t row, int32_t column) {
        inputState.penDown = true;
        inputState.penX = cellX(column);
        inputState.penY = cellY(row);
        playTapCues(level.handleTap());
    }
    void lift() {
        inputState.penDown = false;
        playTapCues(level.handleTap());
    }
    // A whole tap: pressed for one frame, then lifted.
    void tap(int32_t row, int32_t column) {
        press(row, column);
        lift();
    }

    // Runs play frames (step, exits and win test); returns the 1-based frame on
    // which the level was first won, or 0.
    int32_t play(int32_t frames) {
        int32_t wonAt = 0;
        for (int32_t f = 1; f <= frames; ++f) {
            level.stepVehicles();
            if (level.updateExitsAndCheckWon() && wonAt == 0) wonAt = f;
        }
        return wonAt;
    }

    static int32_t idOf(char c) {
        switch (c) {
        case ':': return RoadId;
        case '#': return WallId;
        case 'E': return ExitId;
        default: return BlankId;
        }
    }

    ScratchDirectory scratch;
    ProgramDirPlatform platform;
    ItemCollection items;
    std::unique_ptr<BrickImage> emptyBrick;
    Level level;

    // An item of solid bricks, one per colour, with consecutive brick ids.
    static void addItem(ItemPack* pack, const char* name, Item::Section section, int32_t surface, int32_t firstId,
                        std::initializer_list<Color565> colors) {
        auto item = std::make_unique<Item>(name, section, surface);
        int32_t id = firstId;
        for (Color565 color : colors) {
            item->addFile(std::string("Kwix_Level\\") + name + std::to_string(id) + ".bmp", id);
            item->addImage(pack->addBrick(solidBrick(color, id)));
            ++id;
        }
        item->setFirstBrickId(firstId);
        pack->addItem(std::move(item));
    }
};

}  // namespace board_fixture

}  // namespace vantrel
