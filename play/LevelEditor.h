// The level editor: works on the board of the one Level with the editor panel
// around it. The player picks an item in the palette, drops background items into
// cells and vehicles onto the board, drags pieces about (off the board deletes
// them, with a key held a copy is dragged), rotates pieces, marks vehicles to be
// stolen and sets the time limit. The application runs the state around it: it
// opens the level, feeds the panel's commands 16 to 23 and idle frames in here,
// and does the testing, saving and leaving itself.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/Display.h"
#include "graphics/ImageInfo.h"
#include "play/Piece.h"

namespace vantrel {

class EditorPanel;
enum class EditorCommand;
class ItemCollection;
class Item;
class Level;

class LevelEditor {
public:
    static constexpr int32_t NoItem = -1;

    LevelEditor() = default;
    ~LevelEditor();
    LevelEditor(const LevelEditor&) = delete;
    LevelEditor& operator=(const LevelEditor&) = delete;

    // What the editor works on, all owned by the application. The background is
    // the picture under the panel; the palette square is repainted from it.
    void attach(Level* level, EditorPanel* panel, ItemCollection* items, const ImageInfo* background);

    // Once the level is open: editor mode on, the cursor on the top-left cell and
    // its piece selected, the panel's clock showing the time limit (50 s for a
    // limit below 1 ms), the vehicles to be stolen blinking endlessly.
    void begin(FramePtr frame);
    // Leaving the editor: editor mode off and any piece being dragged dropped.
    void end();

    // True while a piece hangs on the stylus; the panel and the board then rest.
    bool dragging() const { return draggedPiece_ != nullptr; }

    // One frame of the board: the vehicles' blinking animated and the board drawn
    // (dirty background and every vehicle) with the cursor.
    void drawBoard(FramePtr frame);

    // The panel's commands that change the level (PreviousItem to Rotate); false
    // (nothing done) for the others.
    bool runCommand(EditorCommand command, FramePtr frame);
    // One frame of picking up, dragging and dropping with the stylus.
    void handleDrag(FramePtr frame);

    // The commands, one by one. previousItem and nextItem return false when
    // refused; addVehicle when nothing was added.
    bool previousItem(FramePtr frame);
    bool nextItem(FramePtr frame);
    // Takes the time limit the panel's clock shows.
    void takeTimeLimit(FramePtr frame);
    bool addVehicle(FramePtr frame);
    bool removeUnderCursor(FramePtr frame);
    bool toggleToBeStolen();
    bool rotateUnderCursor(FramePtr frame);

    // Selection: from a piece (its item, direction and role) with the palette
    // shown, or none (no item; the palette is left as it is).
    void selectPiece(const Piece* piece, FramePtr frame);
    // The vehicle over the cursor cell, else its background piece; the palette is
    // shown in any case (cleared when there is nothing).
    void selectUnderCursor(FramePtr frame);
    // Draws the selected item into the palette square and its name into the panel.
    void showPalette(FramePtr frame);
    // Puts a piece of the item in place of the piece under the cursor.
    void replaceUnderCursor(int32_t itemIndex);

    // The free cell (no flag in the occupancy map) nearest to (row, column) along
    // its column and row; false when there is none. Uses the map as it stands.
    bool nearestFreeCell(int32_t& row, int32_t& column) const;

    // The points where the stylus moves the cursor, and the only ones where the
    // board takes a press: the board rectangle without its right edge and its
    // bottom pixel row, which is the palette square's top row.
    bool onBoard(int32_t x, int32_t y) const;
    // Moves the cursor to the cell under a screen point on the board; true when
    // the cursor moved.
    bool moveCursorTo(int32_t x, int32_t y);
    // Moves the cursor by whole cells, not beyond the board, and selects what is
    // under it as a stylus moving over the board does (the arrow keys); true when
    // the cursor moved. Nothing while a piece is dragged.
    bool moveCursorBy(int32_t rows, int32_t columns, FramePtr frame);
    // The cursor cell by its pixel offsets from the board's top-left corner.
    void setCursor(int32_t offsetX, int32_t offsetY);
    int32_t cursorRow() const;
    int32_t cursorColumn() const;

    // The vehicle over the cursor cell, else the background piece there.
    Piece* vehicleUnderCursor() const;
    Piece* backgroundUnderCursor() const;

    int32_t selectedItem() const { return selectedItem_; }
    void setSelectedItem(int32_t index) { selectedItem_ = index; }
    Direction paletteDirection() const { return paletteDirection_; }
    PieceRole paletteRole() const { return paletteRole_; }
    const Piece* draggedPiece() const { return draggedPiece_.get(); }
    int32_t grabOffsetX() const { return grabOffsetX_; }
    int32_t grabOffsetY() const { return grabOffsetY_; }

private:
    // Items with more than one brick are vehicles.
    static bool isVehicle(const Item* item);
    Item* itemAt(int32_t index) const;
    // Both steps of the palette: a new selection, shown and put under the cursor.
    void stepPalette(int32_t index, FramePtr frame);
    // Marks the grid pieces under the piece's cells dirty (with their eight
    // neighbours when asked).
    void markBackgroundDirty(const Piece& piece, bool withNeighbours) const;
    // The background under a blinking vehicle is redrawn with it every frame,
    // since the board is not drawn from a saved picture here.
    void markBlinkingBackgroundDirty() const;
    void blinkStolen() const;
    void pickUpFromBoard(FramePtr frame);
    void pickUpFromPalette(FramePtr frame);
    void dragTo(FramePtr frame);
    void drop(FramePtr frame);

    Level* level_ = nullptr;
    EditorPanel* panel_ = nullptr;
    ItemCollection* items_ = nullptr;
    const ImageInfo* background_ = nullptr;

    int32_t selectedItem_ = NoItem;
    Direction paletteDirection_ = Direction::Up;
    PieceRole paletteRole_ = RoleOrdinary;
    std::unique_ptr<Piece> draggedPiece_;
    int32_t grabOffsetX_ = 0;
    int32_t grabOffsetY_ = 0;
};

}  // namespace vantrel
