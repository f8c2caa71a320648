/*
 * Keeps the board as two layers of owned pieces: grid_, one background piece per cell in row-major
 * order, and vehicles_, drawn on top. It also keeps the exits, an occupancy map, the editor cursor
 * and a tap history. A tap goes from handleTap or tapCell through tapAt, which asks tapOutcome
 * about each hit vehicle using cellAhead and starts its move; vehicles that moved are recorded in
 * history_, which undoTap later replays. The frame loop then calls stepVehicles and
 * updateExitsAndCheckWon. exits_ and occupancy_ are built from the grid and vehicles, so
 * rebuildExits and buildOccupancy must run again after they change.
 */
#include "play/Level.h"

#include <algorithm>

#include "base/InputState.h"
#include "data/Item.h"
#include "data/ItemCollection.h"
#include "graphics/BrickImage.h"
#include "graphics/Primitives.h"
#include "play/StolenMark.h"
#include "play/TapRule.h"

namespace vantrel {

namespace {

// The cursor is hidden for 128 frames and shown for 127 of every 255.
constexpr int32_t CursorCycle = 255;
// It is also the phase set when the cursor moves, so a moved cursor starts in the same part of its
// blink.
constexpr int32_t CursorShown = 128;

}  // namespace

void Level::layoutBoard(const Rect& area) {
    area_ = area;
    const int32_t gridWidth = BoardColumns * CellSize;
    const int32_t gridHeight = BoardRows * CellSize;
    // The grid is centred with shifts in place of halving: with an area 250 wide and a grid 240
    // wide, left is area.left + 5 and right is area.left + 245, one past the last column, while
    // bottom is the grid's last pixel row.
    board_.left = area.left + ((area.width() - gridWidth) >> 1);
    board_.top = area.top + ((area.height() - gridHeight) >> 1);
    board_.right = area.left + ((gridWidth + area.width()) >> 1);
    board_.bottom = area.top + ((gridHeight + area.height()) >> 1) - 1;
}

// rows_, cols_ and the grid's capacity are left as they are.
void Level::destroyPieces() {
    grid_.clear();
    vehicles_.clear();
    exits_.clear();
}

void Level::reset() {
    destroyPieces();
    rows_ = BoardRows;
    cols_ = BoardColumns;
    layers_ = LayerCount;
    occupancy_.allocate(rows_, cols_);
    grid_.resize(static_cast<size_t>(GridCells));
    for (int32_t row = 0; row < rows_; ++row) {
        for (int32_t column = 0; column < cols_; ++column) {
            // Without a catalogue, blank is null and the slot stays empty.
            std::unique_ptr<Piece> blank = newBlankPiece();
            if (blank) blank->role = RoleBackground;
            placeGridPiece(row, column, std::move(blank));
        }
    }
    timeLimit_ = DefaultTimeLimit;
    cursorX_ = cursorY_ = 0;
    previousCursorX_ = previousCursorY_ = 0;
    cursorPhase_ = 0;
    tapLatch_ = false;
    history_.clear();
}

void Level::clear() {
    destroyPieces();
    // Also frees the grid's memory, not only its pieces.
    grid_.shrink_to_fit();
    occupancy_.release();
    rows_ = cols_ = layers_ = 0;
    resources_ = LevelResources{};
    tapLatch_ = false;
    history_.clear();
}

Piece* Level::gridPiece(int32_t row, int32_t column) const {
    // Bounds come from the board constants, not rows_ and cols_; the size check returns null after
    // clear has emptied the grid.
    if (row < 0 || row >= BoardRows || column < 0 || column >= BoardColumns) return nullptr;
    const size_t index = static_cast<size_t>(row * BoardColumns + column);
    return index < grid_.size() ? grid_[index].get() : nullptr;
}

Piece* Level::vehicleAt(int32_t index) const {
    if (index < 0 || index >= vehicleCount()) return nullptr;
    return vehicles_[static_cast<size_t>(index)].get();
}

Piece* Level::pieceCovering(int32_t layer, int32_t row, int32_t column) const {
    const std::vector<std::unique_ptr<Piece>>* pieces = nullptr;
    if (layer == 0) pieces = &grid_;
    else if (layer == 1) pieces = &vehicles_;
    else return nullptr;
    // A linear scan: when two pieces cover the cell, the earlier one in the layer wins.
    for (const auto& piece : *pieces) {
        if (piece && piece->isPresent() && piece->covers(board_, row, column)) return piece.get();
    }
    return nullptr;
}

void Level::placeGridPiece(int32_t row, int32_t column, std::unique_ptr<Piece> piece) {
    const int32_t index = row * BoardColumns + column;
    if (index < 0 || index >= GridCells) return;
    if (grid_.size() < static_cast<size_t>(GridCells)) grid_.resize(static_cast<size_t>(GridCells));
    std::unique_ptr<Piece>& slot = grid_[static_cast<size_t>(index)];
    // The exit is found from the old piece's pixel position. The new piece is not recorded as an
    // exit even if it is one; rebuildExits does that.
    if (slot && slot != piece) {
        const CellPos cell = cellOfPixel(board_, slot->x, slot->y);
        for (auto it = exits_.begin(); it != exits_.end(); ++it) {
            if (it->column == cell.column && it->row == cell.row) {
                exits_.erase(it);
                break;
            }
        }
    }
    // Move assignment destroys the old piece.
    slot = std::move(piece);
    if (slot) {
        // Current position and home are both set, so goHome leaves a grid piece where it is.
        slot->x = slot->homeX = board_.left + column * CellSize;
        slot->y = slot->homeY = board_.top + row * CellSize;
    }
}

void Level::addVehicle(std::unique_ptr<Piece> piece) {
    if (piece) vehicles_.push_back(std::move(piece));
}

std::unique_ptr<Piece> Level::detachPiece(Piece* piece) {
    if (!piece) return nullptr;
    for (auto& slot : grid_) {
        if (slot.get() != piece) continue;
        const int32_t x = piece->x;
        const int32_t y = piece->y;
        std::unique_ptr<Piece> taken = std::move(slot);
        // The slot gets a blank piece at the same pixel place, so every grid cell keeps a piece;
        // exits_ is not updated here.
        slot = newBlankPiece();
        if (slot) {
            slot->role = RoleBackground;
            slot->x = slot->homeX = x;
            slot->y = slot->homeY = y;
        }
        return taken;
    }
    for (auto it = vehicles_.begin(); it != vehicles_.end(); ++it) {
        if (it->get() != piece) continue;
        std::unique_ptr<Piece> taken = std::move(*it);
        // Erasing shifts the index of every later vehicle down by one.
        vehicles_.erase(it);
        return taken;
    }
    return nullptr;
}

bool Level::removePiece(Piece* piece) { return detachPiece(piece) != nullptr; }

std::unique_ptr<Piece> Level::newPiece(int32_t brickId) const {
    // -1 stands for no brick.
    if (brickId == -1 || !resources_.items) return nullptr;
    Item* item = resources_.items->itemByBrickId(brickId);
    if (!item) return nullptr;
    return std::make_unique<Piece>(item);
}

std::unique_ptr<Piece> Level::newBlankPiece() const {
    if (!resources_.items) return nullptr;
    Item* item = resources_.items->blankItem();
    if (!item) return nullptr;
    return std::make_unique<Piece>(item);
}

void Level::rebuildExits() {
    exits_.clear();
    for (int32_t row = 0; row < BoardRows; ++row) {
        for (int32_t column = 0; column < BoardColumns; ++column) {
            const Piece* piece = gridPiece(row, column);
            // Exits are collected in row-major order.
            if (piece && piece->item && piece->item->surface() == SurfaceExit) exits_.push_back({column, row});
        }
    }
}

void Level::buildOccupancy() {
    if (occupancy_.rows() != BoardRows || occupancy_.columns() != BoardColumns) occupancy_.allocate(BoardRows, BoardColumns);
    // Background cells give CellNonCoverable or CellExit. Each vehicle adds CellCovered to its
    // cells, and a second vehicle on a cell adds CellOverlap.
    occupancy_.clearFlags();
    for (int32_t row = 0; row < BoardRows; ++row) {
        for (int32_t column = 0; column < BoardColumns; ++column) {
            const Piece* piece = gridPiece(row, column);
            if (!piece || !piece->item) continue;
            const int32_t surface = piece->item->surface();
            if (surface == SurfaceNonCoverable) occupancy_.set(row, column, CellNonCoverable);
            else if (surface == SurfaceExit) occupancy_.set(row, column, CellExit);
        }
    }
    for (const auto& vehicle : vehicles_) {
        // The anchor comes from the vehicle's current pixels, so a vehicle in motion counts where
        // it stands. A horizontal vehicle of length 3 anchored at row 2, column 4 covers columns
        // 4, 5 and 6 of row 2.
        const CellPos anchor = cellOfPixel(board_, vehicle->x, vehicle->y);
        const bool vertical = vehicle->direction == Direction::Up || vehicle->direction == Direction::Down;
        for (int32_t i = 0; i < vehicle->length(); ++i) {
            const int32_t row = anchor.row + (vertical ? i : 0);
            const int32_t column = anchor.column + (vertical ? 0 : i);
            // Cells outside the map are skipped.
            if (!occupancy_.contains(row, column)) continue;
            if (occupancy_.flags(row, column) & CellCovered) occupancy_.add(row, column, CellOverlap);
            else occupancy_.add(row, column, CellCovered);
        }
    }
}

void Level::refreshCursorCell(FramePtr frame, int32_t offsetX, int32_t offsetY) {
    const int32_t row = offsetY / CellSize;
    const int32_t column = offsetX / CellSize;
    bool covered = false;
    // Every covering piece in both layers is marked, not only the first.
    for (const auto* layer : {&grid_, &vehicles_}) {
        for (const auto& piece : *layer) {
            if (piece && piece->isPresent() && piece->covers(board_, row, column)) {
                piece->dirty = true;
                covered = true;
            }
        }
    }
    // The editor background is copied only when no piece covers the cell.
    if (covered || !resources_.editorBackground || !resources_.editorBackground->bits) return;
    const int32_t left = board_.left + offsetX;
    const int32_t top = board_.top + offsetY;
    blit(*resources_.editorBackground, left, top, Rect{left, top, left + CellSize, top + CellSize}, frame, false);
}

bool Level::draw(FramePtr frame, int32_t mode, int32_t alpha, bool fromBackBuffer) {
    if (!frame) return false;

    if (editorMode_) {
        // When the cursor has moved, its old cell is refreshed and the blink restarts at
        // CursorShown.
        if (cursorX_ != previousCursorX_ || cursorY_ != previousCursorY_) {
            refreshCursorCell(frame, previousCursorX_, previousCursorY_);
            cursorPhase_ = CursorShown;
        }
        const int32_t phase = cursorPhase_ % CursorCycle;
        // The cursor cell is refreshed at the two phases where the blink turns, 0 and CursorShown.
        if (phase == 0 || phase == CursorShown) refreshCursorCell(frame, cursorX_, cursorY_);
    }

    const Rect& clip = board_;
    if (mode != DrawVehiclesOnly) {
        for (auto& piece : grid_) {
            if (!piece) continue;
            // In this mode only dirty grid pieces are redrawn; every mode except DrawVehiclesOnly
            // draws the grid.
            if (mode == DrawDirtyBackgroundAndVehicles && !piece->dirty) continue;
            piece->setAlpha(alpha);
            piece->draw(frame, clip, false, fromBackBuffer);
        }
    }
    if (mode != DrawBackgroundOnly) {
        for (auto& vehicle : vehicles_) {
            // A vehicle that is no longer present is still drawn while it is dirty.
            if (!vehicle->dirty && !vehicle->isPresent()) continue;
            // Leaving and blinking vehicles keep their own alpha for the fade and the blink.
            if (!vehicle->leaving && !vehicle->blinking) vehicle->setAlpha(alpha);
            vehicle->draw(frame, clip, true, fromBackBuffer);
            if (vehicle->role == RoleToBeStolen && resources_.stolenMark)
                drawStolenMark(*vehicle, *resources_.stolenMark, clip, frame);
        }
    }

    if (editorMode_) {
        const int32_t left = board_.left + cursorX_;
        const int32_t top = board_.top + cursorY_;
        drawCornerMarks(255, 255, 0, cursorPhase_ % CursorCycle, Rect{left, top, left + CellSize, top + CellSize},
                        frame);
        // The cursor is recorded after drawing, so a move is noticed by the next draw.
        previousCursorX_ = cursorX_;
        previousCursorY_ = cursorY_;
        ++cursorPhase_;
    }
    return true;
}

bool Level::cellBlocked(int32_t row, int32_t column) const {
    const Piece* background = gridPiece(row, column);
    // A cell is blocked by a non-coverable background or by any present vehicle over it.
    if (background && background->item && background->item->surface() == SurfaceNonCoverable) return true;
    return pieceCovering(1, row, column) != nullptr;
}

CellAhead Level::cellAhead(int32_t row, int32_t column) const {
    // Blocked is checked first, so an exit with a vehicle on it reads as Blocked.
    if (cellBlocked(row, column)) return CellAhead::Blocked;
    const Piece* background = gridPiece(row, column);
    if (background && background->item && background->item->surface() == SurfaceExit) return CellAhead::Exit;
    return CellAhead::Free;
}

TapReport Level::handleTap() {
    // The latch lets a held pen tap only once; it is cleared only by lifting the pen.
    if (!inputState.penDown) {
        tapLatch_ = false;
        return {};
    }
    if (tapLatch_) return {};
    tapLatch_ = true;
    return tapAt(inputState.penX, inputState.penY);
}

TapReport Level::tapCell(int32_t row, int32_t column) {
    // Bounds use rows_ and cols_, which are 0 after clear, so nothing can be tapped then.
    if (row < 0 || row >= rows_ || column < 0 || column >= cols_) return {};
    const CellCentre centre = cellCentre(board_, row, column);
    return tapAt(centre.x, centre.y);
}

TapReport Level::tapAt(int32_t penX, int32_t penY) {
    // Unlike a brick's cell, the tapped cell divides toward zero: a press in the
    // strip just above the board counts as row 0.
    const CellPos tapped{(penY - board_.top) / CellSize, (penX - board_.left) / CellSize};
    // A tap opens one history entry, which can hold several vehicles, because every vehicle under
    // the point is tried.
    history_.beginTap();
    TapReport report;

    for (size_t i = 0; i < vehicles_.size(); ++i) {
        Piece& vehicle = *vehicles_[i];
        const TapZone zone = vehicle.hitTest(penX, penY);
        if (zone == ZoneMiss) continue;
        const std::optional<Direction> travel = vehicle.travelDirection(zone);
        if (!travel) continue;

        const TapOutcome outcome = tapOutcome(tapped.row, tapped.column, *travel, vehicle.length(),
                                              [this](int32_t row, int32_t column) { return cellAhead(row, column); });
        const int32_t index = static_cast<int32_t>(i);
        // A vehicle at the edge only sounds its horn and does not start a move.
        if (outcome.atEdge) {
            report.push_back({TapHappening::Horn, index, vehicle.length()});
            continue;
        }
        // A way off the board always moves the vehicle (it covers its own length).
        const TapHappening what = outcome.offBoard  ? TapHappening::Leaves
                                  : outcome.moves() ? TapHappening::Drove
                                                    : TapHappening::Horn;
        report.push_back({what, index, vehicle.length()});
        // A vehicle already on its way ignores the tap; one at rest that goes
        // somewhere makes the tap one that moved something.
        if (!vehicle.isMoving() && outcome.moves())
            history_.addMoved({index, vehicle.x, vehicle.y, vehicle.leaving, vehicle.alpha()});
        // Every vehicle past the edge check gets startMove with the outcome's cell count, whether
        // or not it moves.
        vehicle.startMove(zone, outcome.cells);
    }
    return report;
}

void Level::stepVehicles(FramePtr frame) {
    for (auto& vehicle : vehicles_) vehicle->step(frame, resources_.emptyBrick, &board_);
}

void Level::animateVehicles() {
    for (auto& vehicle : vehicles_) vehicle->animate();
}

bool Level::updateExitsAndCheckWon() {
    for (const ExitCell& exit : exits_) {
        for (auto& vehicle : vehicles_) {
            // Any vehicle over any exit cell starts leaving; a vehicle already leaving is not
            // touched again.
            if (!vehicle->leaving && vehicle->covers(board_, exit.row, exit.column)) vehicle->leaving = true;
        }
    }
    // The level is won only when at least one vehicle to be stolen exists and none of them is
    // present, so a level without one is never won.
    bool anyToBeStolen = false;
    for (const auto& vehicle : vehicles_) {
        if (vehicle->role != RoleToBeStolen) continue;
        anyToBeStolen = true;
        if (vehicle->isPresent()) return false;
    }
    return anyToBeStolen;
}

bool Level::vehiclesAtRest() const {
    for (const auto& vehicle : vehicles_)
        if (vehicle->isMoving() || (vehicle->leaving && vehicle->isPresent())) return false;
    return true;
}

void Level::prepareForPlay() {
    // Through markStolenBlinking, this also clears the history and sends every vehicle home.
    markStolenBlinking(true, StartBlinks);
    tapLatch_ = false;
}

void Level::markStolenBlinking(bool on, int32_t count) {
    history_.clear();
    for (auto& vehicle : vehicles_) {
        vehicle->goHome();
        // The count is set only when the blinking flag changes, so turning blinking on twice does
        // not restart it.
        if (vehicle->role == RoleToBeStolen && vehicle->blinking != on) {
            vehicle->blinking = on;
            vehicle->blinksLeft = count;
        }
    }
}

bool Level::undoTap(FramePtr frame) {
    std::vector<VehicleStand> moved;
    if (!history_.takeLast(moved)) return false;
    for (const VehicleStand& stand : moved) {
        Piece* vehicle = vehicleAt(stand.vehicle);
        if (!vehicle) continue;
        // The vehicle's current box is repainted before it is moved back, so no copy of it is left
        // at its later place.
        repaintFromBackBuffer(Rect{vehicle->x, vehicle->y, vehicle->x + vehicle->boxWidth(),
                                   vehicle->y + vehicle->boxHeight()},
                              frame);
        // A zero-cell move with no zone stops the vehicle; the cleared target keeps it from
        // driving on.
        vehicle->startMove(ZoneMiss, 0);
        vehicle->targetX = vehicle->targetY = 0;
        vehicle->x = stand.x;
        vehicle->y = stand.y;
        vehicle->leaving = stand.leaving;
        vehicle->setAlpha(stand.alpha);
        // Marked dirty so the next draw paints it at its restored place.
        vehicle->dirty = true;
    }
    return true;
}

void Level::repaintFromBackBuffer(const Rect& area, FramePtr frame) const {
    if (!frame || !resources_.emptyBrick || !backBuffer) return;
    const ImageInfo* image = resources_.emptyBrick->info();
    if (!image || !image->bits || image->width < 1 || image->height < 1) return;
    // The source is inclusive. Each dest is inclusive and cut at the area's exclusive edge: an
    // area 45 wide with a 20-wide brick gets tiles at +0, +20 and +40, the last one 5 wide.
    const Rect source{0, 0, image->width - 1, image->height - 1};
    // The brick is see-through: keyed with the background restored, it copies
    // the back buffer, one brick's size at a time.
    for (int32_t top = area.top; top < area.bottom; top += image->height) {
        for (int32_t left = area.left; left < area.right; left += image->width) {
            const Rect dest{left, top, std::min(left + image->width, area.right) - 1,
                            std::min(top + image->height, area.bottom) - 1};
            drawSprite(*image, source, dest, 255, frame, &board_, true, 0, true);
        }
    }
}

}  // namespace vantrel
