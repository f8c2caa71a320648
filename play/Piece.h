// One thing on the board: a background cell of the grid or a vehicle that lies on
// top of it at a pixel position. Vehicles drive one pixel per frame, fade out
// when they leave through an exit and blink while they are to be stolen.
#pragma once

#include <cstdint>
#include <optional>

#include "graphics/Display.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

class BrickImage;
class Item;

// The way a piece's front points, clockwise.
enum class Direction : int32_t {
    Up = 0,
    Right = 1,
    Down = 2,
    Left = 3,
};

enum PieceRole : int32_t {
    RoleOrdinary = 0,
    RoleToBeStolen = 1,
    RoleBackground = 2,
};

// Result of hit-testing a vehicle: bit 1 inside, 2 front cell, 4 rear cell,
// 8 a middle cell.
enum TapZone : int32_t {
    ZoneMiss = 0,
    ZoneInside = 1,
    ZoneFrontFlag = 2,
    ZoneRearFlag = 4,
    ZoneMiddleFlag = 8,
    ZoneFront = 3,
    ZoneRear = 5,
    ZoneMiddle = 9,
};

// The cell that holds a pixel, counted from the board's top-left corner and
// rounded toward minus infinity: a pixel left of or above the board lies in a
// negative column or row, never in column or row 0.
struct CellPos {
    int32_t row = 0;
    int32_t column = 0;
    friend constexpr bool operator==(const CellPos&, const CellPos&) = default;
};
CellPos cellOfPixel(const Rect& board, int32_t px, int32_t py);

// The middle pixel of a cell: where the keyboard's tap and a hint's tap land.
struct CellCentre {
    int32_t x = 0;
    int32_t y = 0;
};
CellCentre cellCentre(const Rect& board, int32_t row, int32_t column);

// Any integer as a direction: taken modulo 4, so damaged files stay drawable.
Direction directionFromInt(int32_t value);
Direction oppositeDirection(Direction d);

class Piece {
public:
    // A new piece: position 0, 0, alpha 0, all flags clear, steps and targets
    // 0, direction Up, and cellRect from the item's first brick.
    explicit Piece(Item* item);
    virtual ~Piece() = default;
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;

    // Number of bricks (cells) of the item; 0 for an item without images.
    int32_t length() const;
    int32_t brickWidth() const { return cellRect.right - cellRect.left; }
    int32_t brickHeight() const { return cellRect.bottom - cellRect.top; }
    // Top-left corner of brick i (0 = front).
    void brickPosition(int32_t i, int32_t& bx, int32_t& by) const;
    // Size of the bounding box, which depends on the direction.
    int32_t boxWidth() const;
    int32_t boxHeight() const;

    // Present unless it is leaving and has faded out completely.
    bool isPresent() const { return !(leaving && alpha_ == 0); }
    // True when the top-left pixel of some brick, or the pixel 19 right and 19
    // down from it, lies in the cell (geometry only; presence is the caller's).
    bool covers(const Rect& board, int32_t row, int32_t column) const;

    TapZone hitTest(int32_t px, int32_t py) const;
    // The direction a tap on the zone drives the vehicle; none for a middle cell or a miss.
    std::optional<Direction> travelDirection(int32_t zone) const;
    bool isMoving() const { return stepX != 0 || stepY != 0; }
    // Begins a move of the given number of cells; zone 0 stops the vehicle. A
    // vehicle that already moves ignores any other zone.
    void startMove(int32_t zone, int32_t cells);
    // One frame of movement and then animate. The one-pixel strip that the
    // vehicle uncovers is repainted from the back buffer with the empty-cell
    // brick when a frame and the brick are given.
    void step(FramePtr frame = nullptr, const BrickImage* emptyBrick = nullptr, const Rect* board = nullptr);
    // One frame of fading and blinking.
    void animate();
    void goHome();

    // Draws every brick with its rotation, the piece's alpha and the clip; the
    // piece is no longer dirty afterwards.
    void draw(FramePtr frame, const Rect& clip, bool keyMode, bool restoreBackground);

    int32_t alpha() const { return alpha_; }
    void setAlpha(int32_t value) { alpha_ = value < 0 ? 0 : (value > 255 ? 255 : value); }

    Item* item = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t homeX = 0;
    int32_t homeY = 0;
    Direction direction = Direction::Up;
    PieceRole role = RoleOrdinary;
    Rect cellRect;
    int32_t stepX = 0;
    int32_t stepY = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    bool dirty = false;
    bool leaving = false;
    // Blinking (the level sets it on the vehicles to be stolen): blinksLeft more
    // blinks, -1 for no end.
    bool blinking = false;
    bool blinkRising = false;
    int32_t blinksLeft = 0;

private:
    void repaintUncoveredStrip(int32_t moveX, int32_t moveY, FramePtr frame, const BrickImage* emptyBrick,
                               const Rect* board) const;

    int32_t alpha_ = 0;
};

}  // namespace vantrel
