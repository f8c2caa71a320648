/*
 * Handles the geometry, tap handling and animation of one board piece. A piece is a strip of its
 * item's brick images laid out from pixel (x, y) along its direction, and brickPosition puts brick
 * 0 at the end the piece faces. covers, hitTest and draw all build on brickPosition. startMove
 * turns a tap's zone into a one-pixel step and a pixel target. step then advances each frame until
 * the target is reached, repaints the strip left behind with the empty brick, and calls animate
 * for leaving fades and blinking.
 */
#include "play/Piece.h"

#include "data/Item.h"
#include "graphics/BrickImage.h"
#include "graphics/Primitives.h"

namespace vantrel {

namespace {

// Alpha change per frame of fading and blinking.
constexpr int32_t FadeStep = 6;

// Division rounded toward minus infinity.
int32_t floorCell(int32_t offset) {
    const int32_t cell = offset / CellSize;
    // Corrects truncation toward zero: offset -1 gives cell 0 with remainder -1, so it becomes
    // cell -1.
    return offset % CellSize < 0 ? cell - 1 : cell;
}

}  // namespace

CellPos cellOfPixel(const Rect& board, int32_t px, int32_t py) {
    return CellPos{floorCell(py - board.top), floorCell(px - board.left)};
}

CellCentre cellCentre(const Rect& board, int32_t row, int32_t column) {
    return CellCentre{board.left + column * CellSize + CellSize / 2, board.top + row * CellSize + CellSize / 2};
}

// Wraps any integer into 0..3 before the cast, so -1 gives 3 and 5 gives 1.
Direction directionFromInt(int32_t value) { return static_cast<Direction>(((value % 4) + 4) % 4); }

Direction oppositeDirection(Direction d) { return static_cast<Direction>((static_cast<int32_t>(d) + 2) % 4); }

Piece::Piece(Item* pieceItem) : item(pieceItem) {
    if (item) {
        if (const BrickImage* first = item->image(0)) cellRect = Rect{0, 0, first->width(), first->height()};
    }
}

int32_t Piece::length() const { return item ? item->imageCount() : 0; }

void Piece::brickPosition(int32_t i, int32_t& bx, int32_t& by) const {
    const int32_t n = length();
    const int32_t w = brickWidth();
    const int32_t h = brickHeight();
    switch (direction) {
    case Direction::Up:
        bx = x;
        by = y + i * h;
        break;
    case Direction::Right:
        // Facing right with three bricks, brick 0 sits at x + 2w and brick 2 at x, so brick 0
        // leads.
        bx = x + (n - 1 - i) * w;
        by = y;
        break;
    case Direction::Down:
        bx = x;
        by = y + (n - 1 - i) * h;
        break;
    case Direction::Left:
    default:
        bx = x + i * w;
        by = y;
        break;
    }
}

int32_t Piece::boxWidth() const {
    return (direction == Direction::Up || direction == Direction::Down) ? brickWidth() : length() * brickWidth();
}

int32_t Piece::boxHeight() const {
    return (direction == Direction::Up || direction == Direction::Down) ? length() * brickHeight() : brickHeight();
}

bool Piece::covers(const Rect& board, int32_t row, int32_t column) const {
    const CellPos cell{row, column};
    for (int32_t i = 0; i < length(); ++i) {
        int32_t bx = 0, by = 0;
        brickPosition(i, bx, by);
        // Both the top-left pixel and the pixel one cell further down and right are tested, so a
        // brick lying between two cells along its line covers both.
        if (cellOfPixel(board, bx, by) == cell) return true;
        if (cellOfPixel(board, bx + CellSize - 1, by + CellSize - 1) == cell) return true;
    }
    return false;
}

TapZone Piece::hitTest(int32_t px, int32_t py) const {
    const int32_t n = length();
    const int32_t w = brickWidth();
    const int32_t h = brickHeight();
    for (int32_t i = 0; i < n; ++i) {
        int32_t bx = 0, by = 0;
        brickPosition(i, bx, by);
        if (px < bx || px >= bx + w || py < by || py >= by + h) continue;
        if (i == 0) return ZoneFront;
        // A one-brick piece always reports front, since i == 0 is tested first.
        if (i == n - 1) return ZoneRear;
        return ZoneMiddle;
    }
    return ZoneMiss;
}

std::optional<Direction> Piece::travelDirection(int32_t zone) const {
    // Front zones drive the way the piece faces and rear zones the opposite way; other zones give
    // no direction.
    if (zone & ZoneFrontFlag) return direction;
    if (zone & ZoneRearFlag) return oppositeDirection(direction);
    return std::nullopt;
}

void Piece::startMove(int32_t zone, int32_t cells) {
    // A miss stops any move at once and leaves the piece where it stands, possibly between cells.
    if (zone == ZoneMiss) {
        stepX = 0;
        stepY = 0;
        return;
    }
    // Any other tap is ignored while a move is under way.
    if (isMoving()) return;
    const std::optional<Direction> d = travelDirection(zone);
    if (!d) return;  // a middle cell does not drive
    switch (*d) {
    case Direction::Up:
        stepX = 0;
        stepY = -1;
        targetX = 0;
        targetY = y - cells * brickHeight();
        break;
    case Direction::Down:
        stepX = 0;
        stepY = 1;
        targetX = 0;
        targetY = y + cells * brickHeight();
        break;
    case Direction::Right:
        stepX = 1;
        stepY = 0;
        targetX = x + cells * brickWidth();
        targetY = 0;
        break;
    case Direction::Left:
        stepX = -1;
        stepY = 0;
        targetX = x - cells * brickWidth();
        targetY = 0;
        break;
    }
}

void Piece::step(FramePtr frame, const BrickImage* emptyBrick, const Rect* board) {
    if (stepX != 0) {
        const int32_t moveX = stepX;
        // Moves one pixel per frame and snaps once the next step would pass the target: from x 10
        // toward 12 the frames give 11, then 12, and the third frame sets 12 again and clears the
        // move.
        const bool passes = stepX > 0 ? targetX < x + stepX : x + stepX < targetX;
        if (passes) {
            x = targetX;
            // The strip is repainted after the position changes, because it is computed from the
            // new x.
            repaintUncoveredStrip(moveX, 0, frame, emptyBrick, board);
            stepX = 0;
            targetX = 0;
            targetY = 0;
        } else {
            x += stepX;
            repaintUncoveredStrip(moveX, 0, frame, emptyBrick, board);
        }
        dirty = true;
    }
    if (stepY != 0) {
        const int32_t moveY = stepY;
        const bool passes = stepY > 0 ? targetY < y + stepY : y + stepY < targetY;
        if (passes) {
            y = targetY;
            repaintUncoveredStrip(0, moveY, frame, emptyBrick, board);
            stepY = 0;
            targetX = 0;
            targetY = 0;
        } else {
            y += stepY;
            repaintUncoveredStrip(0, moveY, frame, emptyBrick, board);
        }
        dirty = true;
    }
    animate();
}

void Piece::repaintUncoveredStrip(int32_t moveX, int32_t moveY, FramePtr frame, const BrickImage* emptyBrick,
                                  const Rect* board) const {
    if (!frame || !emptyBrick || !board || !backBuffer) return;
    const ImageInfo* image = emptyBrick->info();
    if (!image || !image->bits || image->width < 1 || image->height < 1) return;

    // The line just behind the trailing end, as long as the vehicle is high
    // (horizontal moves) or wide (vertical moves).
    Rect dest;
    Rect source;
    if (moveX != 0) {
        // Moving right, the column at x - 1 was the old left edge; moving left, the column at x +
        // boxWidth() was the old right edge.
        const int32_t stripX = moveX > 0 ? x - 1 : x + boxWidth();
        dest = Rect{stripX, y, stripX, y + boxHeight() - 1};
        // The empty brick's first column is stretched over the whole strip.
        source = Rect{0, 0, 0, image->height - 1};
    } else {
        const int32_t stripY = moveY > 0 ? y - 1 : y + boxHeight();
        dest = Rect{x, stripY, x + boxWidth() - 1, stripY};
        source = Rect{0, 0, image->width - 1, 0};
    }
    if (dest.right < dest.left || dest.bottom < dest.top) return;
    drawSprite(*image, source, dest, 255, frame, board, true, 0, true);
}

void Piece::animate() {
    if (leaving) {
        if (alpha_ > 0) {
            // A leaving piece fades by 6 per frame down to 0 and stops blinking.
            setAlpha(alpha_ - FadeStep);
            dirty = true;
        }
        blinking = false;
    }
    if (!blinking) return;

    if (blinkRising) {
        // Alpha climbs by 6 until it passes 254, and each completed climb uses one blink. Starting
        // from blinksLeft 2, blinking ends at full alpha on the second peak; -1 blinks forever.
        if (alpha_ > 254) {
            blinkRising = false;
            if (blinksLeft != -1) {
                const int32_t before = blinksLeft;
                --blinksLeft;
                if (before <= 1) {
                    blinking = false;
                    alpha_ = 255;
                }
            }
            dirty = true;
            return;
        }
        alpha_ += FadeStep;
    } else {
        // At 10 or below the fall turns into a climb; a turning frame leaves alpha as it is.
        if (alpha_ <= 10) {
            blinkRising = true;
            dirty = true;
            return;
        }
        alpha_ -= FadeStep;
    }
    setAlpha(alpha_);
    dirty = true;
}

void Piece::goHome() {
    x = homeX;
    y = homeY;
    stepX = 0;
    stepY = 0;
    targetX = 0;
    targetY = 0;
    leaving = false;
    blinking = false;
    blinksLeft = 0;
    dirty = true;
}

void Piece::draw(FramePtr frame, const Rect& clip, bool keyMode, bool restoreBackground) {
    const int32_t n = length();
    // A piece without an item has length 0, so the loop never reads item.
    for (int32_t i = 0; i < n && frame; ++i) {
        const BrickImage* brick = item->image(i);
        if (!brick) continue;
        const ImageInfo* image = brick->info();
        if (!image || !image->bits || image->width < 1 || image->height < 1) continue;
        int32_t bx = 0, by = 0;
        brickPosition(i, bx, by);
        const Rect source{0, 0, image->width - 1, image->height - 1};
        const Rect dest{bx, by, bx + image->width - 1, by + image->height - 1};
        drawSprite(*image, source, dest, alpha_, frame, &clip, keyMode, static_cast<int32_t>(direction), restoreBackground);
    }
    dirty = false;
}

}  // namespace vantrel
