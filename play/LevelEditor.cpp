/*
 * Implements the level editor on an attached Level, its panel and its item collection. The palette
 * holds the selected item together with a direction and role that newly placed pieces take over;
 * the cursor is kept by the level as pixel offsets from the board's corner and read back here as a
 * cell. Commands add, replace, remove, rotate and mark pieces under the cursor, while stylus
 * dragging detaches a piece (or copies it), saves the screen once, restores it and redraws the
 * piece on each move, and snaps it into a cell on drop. Redrawing is requested by marking grid
 * pieces dirty for the level's next draw, and most edits finish by restarting the blinking of
 * vehicles to be stolen. attach must come before begin and every other call.
 */
#include "play/LevelEditor.h"

#include <algorithm>
#include <climits>

#include "base/InputState.h"
#include "data/Item.h"
#include "data/ItemCollection.h"
#include "graphics/Bitmap.h"
#include "graphics/BrickImage.h"
#include "graphics/Primitives.h"
#include "graphics/SharedConstants.h"
#include "graphics/ShrinkKeyed.h"
#include "play/EditorPanel.h"
#include "play/Level.h"

namespace vantrel {

namespace {

// The palette square is repainted a pixel lower than the square itself, down to
// the screen's bottom edge.
constexpr Rect PaletteRepaint{PaletteArea.left, PaletteArea.top, PaletteArea.right, ScreenHeight};
// Room for the bricks inside the palette square.
constexpr int32_t PaletteWidth = 40;
constexpr int32_t PaletteHeight = 39;
// The whole screen as an inclusive clip: a dragged piece may be drawn anywhere.
constexpr Rect ScreenClip{0, 0, ScreenWidth - 1, ScreenHeight - 1};
// The stylus holds a piece taken from the palette by this point.
constexpr int32_t PaletteGrab = 10;

// Half-open on the right and bottom, unlike the inclusive ScreenClip.
bool inside(const Rect& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// A vehicle taller than the palette square (n bricks of height h), shrunk to the
// square's height with its proportions kept, front up and centred across, so that
// the whole of it shows above the screen's bottom edge.
void drawShrunkVehicle(const Item& item, int32_t n, int32_t h, FramePtr frame) {
    // Without a frame nothing is drawn.
    if (!frame) return;
    int32_t width = 0;
    // The strip is as wide as the widest brick of the vehicle.
    for (int32_t i = 0; i < n; ++i)
        if (const BrickImage* brick = item.image(i)) width = std::max(width, brick->width());
    // Each brick gets exactly h rows; rows of a taller brick beyond h are dropped by the copy
    // below.
    const int32_t stripHeight = n * h;
    BitmapHandle strip = Bitmap::create(width, stripHeight);
    if (!strip) return;
    // Filled with the transparent key so the gaps beside narrower bricks stay see-through after
    // shrinking.
    strip->fill(TransparentKey);
    for (int32_t i = 0; i < n; ++i) {
        const BrickImage* brick = item.image(i);
        const ImageInfo* image = brick ? brick->info() : nullptr;
        if (!image || !image->bits) continue;
        for (int32_t y = 0; y < std::min(image->height, h); ++y)
            for (int32_t x = 0; x < image->width; ++x) strip->setPixel(x, i * h + y, image->pixel(x, y));
    }
    // Width scaled by PaletteHeight over the strip's height, rounded to nearest, at least 1 and no
    // wider than the strip or the square; for width 20 with 3 bricks of 20 rows, (20*39+30)/60
    // gives 13.
    const int32_t shownWidth =
        std::clamp((width * PaletteHeight + stripHeight / 2) / stripHeight, 1, std::min(width, PaletteWidth));
    BitmapHandle shown = shrinkKeyed(strip->describe(), shownWidth, PaletteHeight);
    if (!shown) return;
    const ImageInfo picture = shown->describe();
    const int32_t left = PaletteArea.left + (PaletteWidth - shownWidth) / 2;
    const Rect source{0, 0, shownWidth - 1, PaletteHeight - 1};
    const Rect dest{left, PaletteArea.top, left + shownWidth - 1, PaletteArea.top + PaletteHeight - 1};
    // The rotation argument 0 draws the picture as stored, front up.
    drawSprite(picture, source, dest, 255, frame, &ScreenClip, true, 0, false);
}

// Adds one to the direction's value modulo 4, so four turns bring a piece back to where it
// started.
Direction turnedClockwise(Direction d) { return static_cast<Direction>((static_cast<int32_t>(d) + 1) % 4); }

}  // namespace

LevelEditor::~LevelEditor() = default;

void LevelEditor::attach(Level* level, EditorPanel* panel, ItemCollection* items, const ImageInfo* background) {
    level_ = level;
    panel_ = panel;
    items_ = items;
    background_ = background;
}

// A null item is never a vehicle.
bool LevelEditor::isVehicle(const Item* item) { return item && item->imageCount() > 1; }

// Null whenever no item collection is attached.
Item* LevelEditor::itemAt(int32_t index) const { return items_ ? items_->itemAt(index) : nullptr; }

void LevelEditor::begin(FramePtr frame) {
    // Any piece still hanging on the stylus from a previous session is discarded.
    draggedPiece_.reset();
    level_->setEditorMode(true);
    setCursor(0, 0);
    // Selection happens after the cursor is placed, so the palette shows the top-left cell's
    // piece.
    selectUnderCursor(frame);
    const int32_t limit = level_->timeLimit();
    panel_->setClockValue(Level::playedTimeLimit(limit));
    panel_->drawClock(frame);
    blinkStolen();
}

void LevelEditor::end() {
    draggedPiece_.reset();
    // The level may never have been attached, so it is checked here, unlike in the other methods.
    if (level_) level_->setEditorMode(false);
}

void LevelEditor::drawBoard(FramePtr frame) {
    // Animated first, so the backgrounds marked dirty next belong to the blinking state this frame
    // draws.
    level_->animateVehicles();
    markBlinkingBackgroundDirty();
    level_->draw(frame, DrawDirtyBackgroundAndVehicles, 255, false);
}

bool LevelEditor::runCommand(EditorCommand command, FramePtr frame) {
    switch (command) {
    case EditorCommand::PreviousItem: previousItem(frame); return true;
    case EditorCommand::NextItem: nextItem(frame); return true;
    // Both only copy the panel clock's current value into the level.
    case EditorCommand::LessTime:
    case EditorCommand::MoreTime: takeTimeLimit(frame); return true;
    case EditorCommand::AddVehicle: addVehicle(frame); return true;
    case EditorCommand::Remove: removeUnderCursor(frame); return true;
    case EditorCommand::ToBeStolen: toggleToBeStolen(); return true;
    case EditorCommand::Rotate: rotateUnderCursor(frame); return true;
    default: return false;
    }
}

// The palette steps through the background items and through the vehicles, and
// does not step from a vehicle back onto a background item before it nor from a
// background item on to a vehicle after it.
bool LevelEditor::previousItem(FramePtr frame) {
    // Index 0 has no item before it.
    if (selectedItem_ < 1) return false;
    const Item* selected = itemAt(selectedItem_);
    const Item* previous = itemAt(selectedItem_ - 1);
    if (!selected || !previous) return false;
    if (isVehicle(selected) && !isVehicle(previous)) return false;
    stepPalette(selectedItem_ - 1, frame);
    return true;
}

bool LevelEditor::nextItem(FramePtr frame) {
    const Item* next = itemAt(selectedItem_ + 1);
    if (!next) return false;
    const Item* selected = itemAt(selectedItem_);
    if (selected && !isVehicle(selected) && isVehicle(next)) return false;
    stepPalette(selectedItem_ + 1, frame);
    return true;
}

void LevelEditor::stepPalette(int32_t index, FramePtr frame) {
    // Stepping edits the board as well: the piece under the cursor is replaced by the newly
    // selected item.
    selectedItem_ = index;
    showPalette(frame);
    replaceUnderCursor(index);
    blinkStolen();
}

void LevelEditor::takeTimeLimit(FramePtr frame) {
    // The clock is drawn before its value is read into the level.
    panel_->drawClock(frame);
    level_->setTimeLimit(panel_->clockValue());
}

bool LevelEditor::addVehicle(FramePtr frame) {
    if (selectedItem_ == NoItem) return false;
    Item* item = itemAt(selectedItem_);
    // With a background item selected, the selection jumps to the first vehicle in the collection;
    // with no vehicle at all nothing is added.
    if (!isVehicle(item)) {
        item = nullptr;
        for (int32_t i = 0; items_ && i < items_->itemCount(); ++i) {
            if (isVehicle(itemAt(i))) {
                selectedItem_ = i;
                item = itemAt(i);
                break;
            }
        }
        if (!item) return false;
    }

    // Rebuilt so the search for a free cell sees every current vehicle.
    level_->buildOccupancy();
    int32_t row = cursorRow();
    int32_t column = cursorColumn();
    // When no free cell lies along the cursor's row or column, the vehicle goes onto the cursor
    // cell even though it is occupied.
    if (!nearestFreeCell(row, column)) {
        row = cursorRow();
        column = cursorColumn();
    }
    auto vehicle = std::make_unique<Piece>(item);
    // The new vehicle takes the palette's direction but is always ordinary, whatever the palette's
    // role.
    vehicle->direction = paletteDirection_;
    vehicle->x = vehicle->homeX = level_->boardRect().left + column * CellSize;
    vehicle->y = vehicle->homeY = level_->boardRect().top + row * CellSize;
    vehicle->role = RoleOrdinary;
    level_->addVehicle(std::move(vehicle));

    // The selection follows whatever vehicle now covers the cursor cell.
    selectPiece(vehicleUnderCursor(), frame);
    blinkStolen();
    return true;
}

bool LevelEditor::removeUnderCursor(FramePtr frame) {
    bool removed = false;
    // A vehicle over the cursor is removed in preference to the background under it.
    if (Piece* vehicle = vehicleUnderCursor()) {
        // Marked while the vehicle is still in the level, since its cells are read from the piece
        // itself.
        markBackgroundDirty(*vehicle, false);
        removed = level_->removePiece(vehicle);
    } else if (Piece* background = backgroundUnderCursor()) {
        removed = level_->removePiece(background);
        // The blank piece left behind shows at once.
        if (Piece* blank = level_->gridPiece(cursorRow(), cursorColumn())) blank->dirty = true;
    }
    selectUnderCursor(frame);
    blinkStolen();
    return removed;
}

bool LevelEditor::toggleToBeStolen() {
    Piece* vehicle = vehicleUnderCursor();
    // Flips between to be stolen and ordinary; with no vehicle nothing changes and false is
    // returned.
    if (vehicle) vehicle->role = vehicle->role == RoleToBeStolen ? RoleOrdinary : RoleToBeStolen;
    blinkStolen();
    return vehicle != nullptr;
}

bool LevelEditor::rotateUnderCursor(FramePtr frame) {
    Piece* piece = vehicleUnderCursor();
    if (piece) {
        // Turned about its top-left corner: the cells it leaves and the cells it
        // takes are both drawn again.
        markBackgroundDirty(*piece, false);
        piece->direction = turnedClockwise(piece->direction);
        markBackgroundDirty(*piece, false);
    } else {
        // Without a vehicle the background piece turns; it covers only its own cell, so no
        // neighbours are marked.
        piece = backgroundUnderCursor();
        if (!piece) return false;
        piece->direction = turnedClockwise(piece->direction);
    }
    piece->dirty = true;
    // The palette takes over the new direction, so the next piece placed faces the same way.
    paletteDirection_ = piece->direction;
    paletteRole_ = piece->role;
    selectUnderCursor(frame);
    return true;
}

void LevelEditor::selectPiece(const Piece* piece, FramePtr frame) {
    // With nothing to select the palette is not repainted; selectUnderCursor does that.
    if (!piece || !piece->item || !items_) {
        selectedItem_ = NoItem;
        return;
    }
    // The item is found again by its first brick id, so pieces of the same item map to the same
    // palette index.
    selectedItem_ = items_->indexOfBrickId(piece->item->firstBrickId());
    paletteDirection_ = piece->direction;
    paletteRole_ = piece->role;
    showPalette(frame);
}

void LevelEditor::selectUnderCursor(FramePtr frame) {
    Piece* piece = vehicleUnderCursor();
    if (!piece) piece = backgroundUnderCursor();
    selectPiece(piece, frame);
    // Clears the palette square and the item name when the cursor cell holds nothing selectable.
    if (selectedItem_ == NoItem) showPalette(frame);
}

void LevelEditor::showPalette(FramePtr frame) {
    // Repainted from the background first, so the previous item's picture does not show through.
    if (background_ && background_->bits)
        blit(*background_, PaletteRepaint.left, PaletteRepaint.top, PaletteRepaint, frame, false);
    const Item* item = selectedItem_ == NoItem ? nullptr : itemAt(selectedItem_);
    if (!item) {
        panel_->setItemName("", frame);
        return;
    }
    const int32_t n = item->imageCount();
    const BrickImage* first = item->image(0);
    // Every brick is taken to be as tall as the first, or one cell tall when the item has no first
    // brick.
    const int32_t h = first ? first->height() : CellSize;
    // A background item shows the way it will be laid; a vehicle front up, as
    // its bricks are stored.
    const Direction rotation = isVehicle(item) ? Direction::Up : paletteDirection_;
    // A stack of bricks taller than the square is drawn shrunk instead, so all of it stays
    // visible.
    if (isVehicle(item) && n * h > PaletteHeight) {
        drawShrunkVehicle(*item, n, h, frame);
        panel_->setItemName(item->name(), frame);
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        const BrickImage* brick = item->image(i);
        const ImageInfo* image = brick ? brick->info() : nullptr;
        // Missing or empty brick images are skipped, leaving their slot blank.
        if (!image || !image->bits || image->width < 1 || image->height < 1) continue;
        const int32_t w = image->width;
        const int32_t left = PaletteArea.left + std::max((PaletteWidth - w) / 2, 0);
        // The stack is centred vertically, brick i sitting i*h rows lower; for one brick 30 rows
        // tall it starts (39-30)/2 = 4 rows down, and a stack too tall for the square starts at
        // its top.
        const int32_t top = PaletteArea.top + std::max((PaletteHeight - n * h) / 2, 0) + i * h;
        const Rect source{0, 0, w - 1, image->height - 1};
        const Rect dest{left, top, left + w - 1, top + image->height - 1};
        drawSprite(*image, source, dest, 255, frame, &ScreenClip, true, static_cast<int32_t>(rotation), false);
    }
    panel_->setItemName(item->name(), frame);
}

void LevelEditor::replaceUnderCursor(int32_t itemIndex) {
    Item* item = itemAt(itemIndex);
    if (!item) return;
    const int32_t row = cursorRow();
    const int32_t column = cursorColumn();
    const Rect& board = level_->boardRect();

    // A background item replaces the cursor cell's grid piece and keeps that piece's direction, or
    // faces up when the cell held none.
    if (!isVehicle(item)) {
        const Piece* old = backgroundUnderCursor();
        const Direction direction = old ? old->direction : Direction::Up;
        auto piece = std::make_unique<Piece>(item);
        piece->direction = direction;
        piece->role = RoleBackground;
        level_->placeGridPiece(row, column, std::move(piece));
        if (Piece* placed = level_->gridPiece(row, column)) placed->goHome();
        return;
    }

    // A vehicle that takes another's place takes over its direction, its place and
    // its role, so a vehicle to be stolen stays one while the player picks its kind.
    Direction direction = Direction::Up;
    // Without a vehicle under the cursor, the new one sits on the cursor cell, faces up and is
    // ordinary.
    int32_t x = board.left + column * CellSize;
    int32_t y = board.top + row * CellSize;
    PieceRole role = RoleOrdinary;
    if (Piece* old = vehicleUnderCursor()) {
        direction = old->direction;
        // The old vehicle's pixel position is kept, so its anchor stays put even when the cursor
        // lies on one of its other cells.
        x = old->x;
        y = old->y;
        role = old->role;
        // Its cells are marked before removal, while the piece still exists.
        markBackgroundDirty(*old, false);
        level_->removePiece(old);
    }
    auto vehicle = std::make_unique<Piece>(item);
    // A raw pointer is kept because ownership moves into the level on the next lines.
    Piece* added = vehicle.get();
    vehicle->direction = direction;
    vehicle->x = vehicle->homeX = x;
    vehicle->y = vehicle->homeY = y;
    vehicle->role = role;
    level_->addVehicle(std::move(vehicle));
    // The cells the new vehicle covers are marked too, since it may be longer or shorter than the
    // one it replaced.
    markBackgroundDirty(*added, false);
}

bool LevelEditor::nearestFreeCell(int32_t& row, int32_t& column) const {
    const OccupancyMap& map = level_->occupancy();
    // Free means no occupancy flag at all; each scan starts on the cell itself, so a free starting
    // cell wins at distance 0.
    auto isFree = [&map](int32_t r, int32_t c) { return map.contains(r, c) && map.flags(r, c) == 0; };

    // Down first; then up, right and left, each only when strictly closer, so
    // ties go to down, then up, then right.
    int32_t best = INT_MAX;
    int32_t bestRow = row;
    int32_t bestColumn = column;
    auto consider = [&](int32_t r, int32_t c, int32_t distance) {
        if (distance < best) {
            best = distance;
            bestRow = r;
            bestColumn = c;
        }
    };
    // Each scan stops at the first free cell in its direction; from row 2 column 3, free cells at
    // row 5 (distance 3) and row 0 (distance 2) give row 0, and a free cell at column 4 (distance
    // 1) beats both.
    for (int32_t r = row; r < map.rows(); ++r) {
        if (isFree(r, column)) {
            consider(r, column, r - row);
            break;
        }
    }
    for (int32_t r = row; r >= 0; --r) {
        if (isFree(r, column)) {
            consider(r, column, row - r);
            break;
        }
    }
    for (int32_t c = column; c < map.columns(); ++c) {
        if (isFree(row, c)) {
            consider(row, c, c - column);
            break;
        }
    }
    for (int32_t c = column; c >= 0; --c) {
        if (isFree(row, c)) {
            consider(row, c, column - c);
            break;
        }
    }
    // When no scan found a free cell, row and column are left untouched.
    if (best == INT_MAX) return false;
    row = bestRow;
    column = bestColumn;
    return true;
}

bool LevelEditor::onBoard(int32_t x, int32_t y) const {
    const Rect& board = level_->boardRect();
    // The same area as a half-open rectangle of the board.
    return x >= board.left && x <= board.right - 1 && y >= board.top && y <= board.bottom - 1;
}

bool LevelEditor::moveCursorTo(int32_t x, int32_t y) {
    if (!onBoard(x, y)) return false;
    const Rect& board = level_->boardRect();
    // Rounds the point down to its cell's top-left offset, a multiple of CellSize.
    const int32_t offsetX = (x - board.left) / CellSize * CellSize;
    const int32_t offsetY = (y - board.top) / CellSize * CellSize;
    const bool moved = offsetX != level_->cursorX() || offsetY != level_->cursorY();
    // The cell the cursor leaves is drawn again by the board's next draw.
    setCursor(offsetX, offsetY);
    return moved;
}

bool LevelEditor::moveCursorBy(int32_t rows, int32_t columns, FramePtr frame) {
    // Refused while dragging, and on an empty board where the clamps below would have no valid
    // range.
    if (draggedPiece_ || level_->rows() == 0) return false;
    // Clamped, so a step past an edge leaves the cursor there and returns false below.
    const int32_t row = std::clamp(cursorRow() + rows, 0, level_->rows() - 1);
    const int32_t column = std::clamp(cursorColumn() + columns, 0, level_->cols() - 1);
    if (row == cursorRow() && column == cursorColumn()) return false;
    setCursor(column * CellSize, row * CellSize);
    Piece* piece = vehicleUnderCursor();
    selectPiece(piece ? piece : backgroundUnderCursor(), frame);
    return true;
}

void LevelEditor::setCursor(int32_t offsetX, int32_t offsetY) { level_->setCursor(offsetX, offsetY); }

// The cursor's pixel offsets divided by CellSize give its row and column.
int32_t LevelEditor::cursorRow() const { return level_->cursorY() / CellSize; }

int32_t LevelEditor::cursorColumn() const { return level_->cursorX() / CellSize; }

// The level is asked with 1 for vehicles and with 0 for the background grid.
Piece* LevelEditor::vehicleUnderCursor() const { return level_->pieceCovering(1, cursorRow(), cursorColumn()); }

Piece* LevelEditor::backgroundUnderCursor() const { return level_->pieceCovering(0, cursorRow(), cursorColumn()); }

void LevelEditor::markBackgroundDirty(const Piece& piece, bool withNeighbours) const {
    const Rect& board = level_->boardRect();
    const int32_t reach = withNeighbours ? 1 : 0;
    // Every board cell is tested against the piece, so the marking works for any length and
    // direction.
    for (int32_t row = 0; row < BoardRows; ++row) {
        for (int32_t column = 0; column < BoardColumns; ++column) {
            if (!piece.covers(board, row, column)) continue;
            // With neighbours, the 3 by 3 block around each covered cell is marked.
            for (int32_t dr = -reach; dr <= reach; ++dr) {
                for (int32_t dc = -reach; dc <= reach; ++dc) {
                    if (Piece* cell = level_->gridPiece(row + dr, column + dc)) cell->dirty = true;
                }
            }
        }
    }
}

void LevelEditor::markBlinkingBackgroundDirty() const {
    for (int32_t i = 0; i < level_->vehicleCount(); ++i) {
        const Piece* vehicle = level_->vehicleAt(i);
        // Only vehicles that are blinking and present need their background redrawn.
        if (vehicle->blinking && vehicle->isPresent()) markBackgroundDirty(*vehicle, false);
    }
}

// Called after each edit so vehicles newly marked, added or replaced blink as well.
void LevelEditor::blinkStolen() const { level_->markStolenBlinking(true, -1); }

void LevelEditor::handleDrag(FramePtr frame) {
    const InputState& in = inputState;
    if (!draggedPiece_) {
        if (in.penDown && onBoard(in.penX, in.penY)) {
            // A stylus moving over the board while down takes the cursor along.
            if (in.penX != in.prevPenX && in.penY != in.prevPenY && moveCursorTo(in.penX, in.penY)) {
                Piece* piece = vehicleUnderCursor();
                selectPiece(piece ? piece : backgroundUnderCursor(), frame);
            }
            // A press that has just begun on the board picks up the piece under it.
            if (!in.penWasDown) pickUpFromBoard(frame);
        } else if (in.penDown && !in.penWasDown && inside(PaletteArea, in.penX, in.penY)) {
            pickUpFromPalette(frame);
        }
    } else if (in.penDown) {
        // The carried piece is redrawn only when the stylus actually moved.
        if (in.penX != in.prevPenX || in.penY != in.prevPenY) dragTo(frame);
    } else {
        // Lifting the stylus with a piece in hand drops it.
        drop(frame);
    }
    // Pickups turn editor mode off; it comes back on whenever the stylus is up.
    if (!in.penDown) level_->setEditorMode(true);
}

void LevelEditor::pickUpFromBoard(FramePtr frame) {
    const InputState& in = inputState;
    moveCursorTo(in.penX, in.penY);
    Piece* piece = vehicleUnderCursor();
    const bool vehicle = piece != nullptr;
    // A vehicle's neighbouring cells are marked too, so nothing of it is left drawn once it is
    // lifted.
    if (vehicle) markBackgroundDirty(*piece, true);
    else piece = backgroundUnderCursor();
    if (!piece || !piece->item) return;

    std::unique_ptr<Piece> taken;
    if (in.keyHeld) {
        // With a key held the piece stays and a copy of it is dragged away.
        taken = std::make_unique<Piece>(piece->item);
        taken->direction = piece->direction;
        taken->role = piece->role;
        taken->x = taken->homeX = piece->x;
        taken->y = taken->homeY = piece->y;
    } else {
        // The level hands the piece's ownership over to the editor for the drag.
        taken = level_->detachPiece(piece);
        // The blank piece left in the cell shows while the piece is carried.
        if (!vehicle) {
            if (Piece* blank = level_->gridPiece(cursorRow(), cursorColumn())) blank->dirty = true;
        }
    }
    if (!taken) return;

    // The board is drawn without the carried piece and then saved, so each drag step can restore
    // it.
    level_->setEditorMode(false);
    level_->draw(frame, DrawDirtyBackgroundAndVehicles, 255, false);
    saveScreen(frame);
    taken->setAlpha(255);
    taken->leaving = false;
    // The offset keeps the grabbed point of the piece under the stylus while it moves.
    grabOffsetX_ = in.penX - taken->x;
    grabOffsetY_ = in.penY - taken->y;
    draggedPiece_ = std::move(taken);
}

void LevelEditor::pickUpFromPalette(FramePtr frame) {
    // The screen is saved before the new piece exists, so the saved picture does not hold it.
    saveScreen(frame);
    Item* item = selectedItem_ == NoItem ? nullptr : itemAt(selectedItem_);
    if (!item) return;
    auto piece = std::make_unique<Piece>(item);
    piece->setAlpha(255);
    piece->direction = paletteDirection_;
    piece->role = paletteRole_;
    grabOffsetX_ = PaletteGrab;
    grabOffsetY_ = PaletteGrab;
    // The new piece takes the palette's direction and role and hangs 10 pixels up and left of the
    // stylus.
    piece->x = piece->homeX = inputState.penX - PaletteGrab;
    piece->y = piece->homeY = inputState.penY - PaletteGrab;
    level_->setEditorMode(false);
    draggedPiece_ = std::move(piece);
}

void LevelEditor::dragTo(FramePtr frame) {
    // Restoring the saved screen erases the piece where it was last drawn.
    restoreScreen(frame);
    Piece& piece = *draggedPiece_;
    piece.x = piece.homeX = inputState.penX - grabOffsetX_;
    piece.y = piece.homeY = inputState.penY - grabOffsetY_;
    piece.draw(frame, ScreenClip, true, true);
    // Updated here so handleDrag's movement test compares with the position just drawn.
    inputState.prevPenX = inputState.penX;
    inputState.prevPenY = inputState.penY;
    blinkStolen();
}

void LevelEditor::drop(FramePtr frame) {
    // The saved screen is restored first, removing the last drawn copy of the piece.
    restoreScreen(frame);
    std::unique_ptr<Piece> piece = std::move(draggedPiece_);
    const Rect& board = level_->boardRect();
    // To the nearest cell; the division truncates toward zero, so a piece up to
    // 29 pixels above or left of the board still lands in row or column 0.
    const int32_t row = (piece->y - board.top + CellSize / 2) / CellSize;
    const int32_t column = (piece->x - board.left + CellSize / 2) / CellSize;
    const int32_t x = board.left + column * CellSize;
    const int32_t y = board.top + row * CellSize;
    piece->x = piece->homeX = x;
    piece->y = piece->homeY = y;
    // A snapped position outside the board area leaves the piece with the local pointer, which
    // deletes it when the function returns.
    if (inside(level_->boardArea(), x, y)) {
        piece->dirty = true;
        // Pieces of length one go into the grid cell, replacing what is there; longer pieces are
        // added as vehicles.
        if (piece->length() == 1) level_->placeGridPiece(row, column, std::move(piece));
        else level_->addVehicle(std::move(piece));
        // The cursor follows the dropped piece to its cell.
        moveCursorTo(x, y);
    }
    // Off the board the piece is gone.
    blinkStolen();
}

}  // namespace vantrel
