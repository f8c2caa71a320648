// The board: a grid of 13 x 12 background pieces, the vehicles on top of it, the
// exit cells, the time limit and the file it belongs to, the editor's cursor and
// the rules by which the vehicles are tapped, driven and leave.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DataFile.h"
#include "data/LevelNumbers.h"
#include "graphics/Display.h"
#include "graphics/ImageInfo.h"
#include "graphics/SharedConstants.h"
#include "play/OccupancyMap.h"
#include "play/Piece.h"
#include "play/TapRule.h"
#include "play/TapHistory.h"
#include "play/TapReport.h"

namespace vantrel {

class BrickImage;
class ItemCollection;

// What the board needs from the application that owns it.
struct LevelResources {
    // The item catalogue: pieces are made of its items.
    ItemCollection* items = nullptr;
    // The empty-cell brick, with which the strip a moving vehicle uncovers is
    // repainted from the back buffer.
    const BrickImage* emptyBrick = nullptr;
    // The editor screen's background, which shows under the cursor cell when no
    // piece covers it.
    const ImageInfo* editorBackground = nullptr;
    // The tag drawn on the vehicles to be stolen (play/StolenMark.h); none: no tag.
    const ImageInfo* stolenMark = nullptr;
};

// An exit cell of the grid.
struct ExitCell {
    int32_t column = 0;
    int32_t row = 0;
    friend constexpr bool operator==(const ExitCell&, const ExitCell&) = default;
};

// What draw paints.
enum BoardDrawMode : int32_t {
    DrawAll = 0,
    DrawBackgroundOnly = 1,
    DrawVehiclesOnly = 2,
    DrawDirtyBackgroundAndVehicles = 3,
};

class Level {
public:
    static constexpr int32_t GridCells = BoardRows * BoardColumns;
    static constexpr int32_t LayerCount = 2;
    // The limit of a level that has none (below 1 ms): it is played and edited
    // with this one.
    static constexpr int32_t DefaultTimeLimit = 50000;
    static constexpr int32_t playedTimeLimit(int32_t milliseconds) {
        return milliseconds < 1 ? DefaultTimeLimit : milliseconds;
    }
    // The longest time limit a level file holds: its whole seconds are one number.
    static constexpr int32_t LargestTimeLimit = DataFile::LargestNumber * 1000;
    // Blinks of the vehicles to be stolen when a level starts.
    static constexpr int32_t StartBlinks = 20;

    Level() = default;
    explicit Level(const LevelResources& resources) : resources_(resources) {}
    ~Level() = default;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // The application's catalogue and pictures; clear forgets them.
    void setResources(const LevelResources& resources) { resources_ = resources; }
    const LevelResources& resources() const { return resources_; }

    // Level files. loadLevel and createLevel take the resources and lay out the
    // board from the area. saveAs writes the plain format through a temporary
    // file, so a failed save leaves any earlier file at the path untouched; the
    // level's own path does not change. The game saves plain files only; the
    // maker's levels are written scrambled (the marker, then every byte scrambled).
    // A failed save gives error the system's reason (an errno value; 0 when the
    // level held a value the format cannot store).
    bool loadLevel(const std::string& path, const LevelResources& resources, const Rect& area = BoardArea);
    void createLevel(const std::string& path, const LevelResources& resources, const Rect& area = BoardArea);
    // A new level holding the numbers, ready for play, as loadLevel makes one of
    // a file with these numbers (brick ids that match no item are left out).
    void createLevel(const std::string& path, const LevelNumbers& numbers, const LevelResources& resources,
                     const Rect& area = BoardArea);
    bool saveAs(const std::string& path, bool scrambled = false, int* error = nullptr) const;
    // The plain file saveAs would write, as text; empty when it cannot be written
    // (a value the file cannot hold). Two levels with the same text are the same
    // level to the player.
    std::string text() const;
    // The numbers saveAs writes: every vehicle at the cell of its top-left
    // corner as it stands, the time limit cut to whole seconds.
    LevelNumbers numbers() const;

    // Centres the grid in the area; the result is the board rectangle.
    void layoutBoard(const Rect& area);
    // Every cell a new blank piece, no vehicles, no exits, 50 s, cursor and tap
    // state cleared.
    void reset();
    // Destroys every piece and forgets the grid size and the resources; the
    // time limit, cursor and path stay.
    void clear();

    Piece* gridPiece(int32_t row, int32_t column) const;
    Piece* vehicleAt(int32_t index) const;
    int32_t vehicleCount() const { return static_cast<int32_t>(vehicles_.size()); }
    // The first present piece of the layer (0 grid, 1 vehicles) that covers the cell.
    Piece* pieceCovering(int32_t layer, int32_t row, int32_t column) const;

    // Puts the piece into the grid slot, destroying the slot's previous piece and
    // removing the exit at that piece's cell; the piece gets the cell's position
    // as position and home. A slot outside the grid discards the piece.
    void placeGridPiece(int32_t row, int32_t column, std::unique_ptr<Piece> piece);
    void addVehicle(std::unique_ptr<Piece> piece);
    // Takes the piece out of its layer; a grid slot gets a new blank piece.
    bool removePiece(Piece* piece);
    std::unique_ptr<Piece> detachPiece(Piece* piece);

    // A piece of the item with this first brick id; null for -1 or no such item.
    std::unique_ptr<Piece> newPiece(int32_t brickId) const;
    std::unique_ptr<Piece> newBlankPiece() const;

    void rebuildExits();
    void buildOccupancy();

    // Draws the board into the frame (modes above); false without a frame.
    bool draw(FramePtr frame, int32_t mode, int32_t alpha, bool fromBackBuffer);

    // The tap rule, once per frame of play; what the tap did, for the sounds.
    TapReport handleTap();
    // The tap rule for a tap in the middle of the cell (the keyboard's tap); a
    // cell off the board taps nothing.
    TapReport tapCell(int32_t row, int32_t column);
    // One movement step of every vehicle; the frame, when given, receives the
    // repainted strips that the vehicles uncover.
    void stepVehicles(FramePtr frame = nullptr);
    void animateVehicles();
    // Marks vehicles touching an exit as leaving; true when the level is won.
    bool updateExitsAndCheckWon();
    // No vehicle drives and none is still fading out: the board shows a position
    // that only a tap changes.
    bool vehiclesAtRest() const;
    void prepareForPlay();
    // Every vehicle goes home, so the taps of the level are forgotten.
    void markStolenBlinking(bool on, int32_t count);

    // Takes back the last tap that moved something: each vehicle it moved stops
    // and stands again where it stood before it, present again if it had left.
    // The frame, when given, gets the vehicle's present place repainted from the
    // back buffer; the next draw shows it at the old one. False when no tap is
    // left to take back.
    bool undoTap(FramePtr frame = nullptr);
    // The taps since the start or restart that moved something and were not taken back.
    int32_t tapsUsed() const { return history_.tapsUsed(); }

    int32_t timeLimit() const { return timeLimit_; }
    void setTimeLimit(int32_t milliseconds) { timeLimit_ = milliseconds; }
    const std::string& levelPath() const { return levelPath_; }
    void setLevelPath(const std::string& path) { levelPath_ = path; }
    bool isScrambled() const { return isScrambled_; }
    const Rect& boardRect() const { return board_; }
    const Rect& boardArea() const { return area_; }
    int32_t rows() const { return rows_; }
    int32_t cols() const { return cols_; }
    int32_t layers() const { return layers_; }
    const std::vector<ExitCell>& exits() const { return exits_; }
    const OccupancyMap& occupancy() const { return occupancy_; }
    bool tapLatch() const { return tapLatch_; }

    // Editor cursor: pixel offsets of the cursor cell from the board's top-left
    // corner, multiples of 20.
    bool editorMode() const { return editorMode_; }
    void setEditorMode(bool on) { editorMode_ = on; }
    int32_t cursorX() const { return cursorX_; }
    int32_t cursorY() const { return cursorY_; }
    void setCursor(int32_t x, int32_t y) {
        cursorX_ = x;
        cursorY_ = y;
    }
    int32_t cursorPhase() const { return cursorPhase_; }

private:
    // Writes the level into a file open for writing; false when a value cannot be written.
    bool write(DataFile& file, bool scrambled) const;
    void destroyPieces();
    // A level file's cell and vehicle records as the reader places them.
    void placeCell(int32_t row, int32_t column, const LevelCellNumbers& cell);
    void placeVehicle(const LevelVehicleNumbers& vehicle, PieceRole role);
    // Marks the present pieces of both layers over the cell dirty, or repaints the
    // cell from the editor background when none covers it.
    void refreshCursorCell(FramePtr frame, int32_t offsetX, int32_t offsetY);
    // What the tap rule finds in a cell ahead of a tapped vehicle.
    CellAhead cellAhead(int32_t row, int32_t column) const;
    bool cellBlocked(int32_t row, int32_t column) const;
    // Every vehicle under the screen point starts its move, or is reported to
    // sound its horn.
    TapReport tapAt(int32_t penX, int32_t penY);
    // Repaints the rectangle (exclusive), within the board, from the back buffer
    // with the empty-cell brick.
    void repaintFromBackBuffer(const Rect& area, FramePtr frame) const;

    LevelResources resources_;
    std::string levelPath_;
    bool isScrambled_ = false;
    int32_t timeLimit_ = DefaultTimeLimit;
    int32_t rows_ = 0;
    int32_t cols_ = 0;
    int32_t layers_ = 0;
    std::vector<std::unique_ptr<Piece>> grid_;
    std::vector<std::unique_ptr<Piece>> vehicles_;
    std::vector<ExitCell> exits_;
    OccupancyMap occupancy_;
    Rect area_ = BoardArea;
    Rect board_{0, 22, 240, 281};

    bool editorMode_ = false;
    int32_t cursorX_ = 0;
    int32_t cursorY_ = 0;
    int32_t previousCursorX_ = 0;
    int32_t previousCursorY_ = 0;
    int32_t cursorPhase_ = 0;

    bool tapLatch_ = false;
    TapHistory history_;
};

}  // namespace vantrel
