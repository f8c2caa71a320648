// Reading and writing level files. A plain file is text: rows, columns and the
// time limit in seconds, a brick id and direction for every cell, then one line
// per vehicle (brick id, row, column, direction, stolen flag). A scrambled file
// starts with the marker and holds the same numbers with every byte scrambled.
#include <cstring>

#include "data/DataFile.h"
#include "data/Item.h"
#include "play/Level.h"

namespace vantrel {

namespace {

// True when the token is the start of the scramble marker over its whole length.
bool isMarkerToken(const std::string& token) {
    const size_t markerLength = std::strlen(ScrambleMarker);
    return !token.empty() && token.size() <= markerLength && std::memcmp(token.data(), ScrambleMarker, token.size()) == 0;
}

}  // namespace

bool Level::loadLevel(const std::string& path, const LevelResources& resources, const Rect& area) {
    resources_ = resources;
    DataFile file;
    if (!file.open(path, DataFile::Mode::Read) || !file.hasData()) return false;

    layoutBoard(area);
    reset();

    std::string token;
    if (!file.readToken(token)) return false;
    if (isMarkerToken(token)) {
        isScrambled_ = true;
    } else {
        isScrambled_ = false;
        file.rewind();
    }
    const bool scrambled = isScrambled_;

    int32_t fileRows = 0, fileColumns = 0, seconds = 0;
    if (!file.readInt(fileRows, scrambled) || !file.readInt(fileColumns, scrambled) ||
        !file.readInt(seconds, scrambled))
        return false;
    timeLimit_ = seconds * 1000;

    for (int32_t r = 0; r < fileRows; ++r) {
        for (int32_t c = 0; c < fileColumns; ++c) {
            int32_t brickId = 0, direction = 0;
            if (!file.readInt(brickId, scrambled) || !file.readInt(direction, scrambled)) return false;
            std::unique_ptr<Piece> piece = newPiece(brickId);
            if (!piece) continue;  // unknown items leave the blank piece
            piece->direction = directionFromInt(direction);
            piece->role = RoleBackground;
            placeGridPiece(r, c, std::move(piece));
        }
    }

    for (;;) {
        int32_t brickId = 0, row = 0, column = 0, direction = 0, stolen = 0;
        if (!file.readInt(brickId, scrambled) || !file.readInt(row, scrambled) || !file.readInt(column, scrambled) ||
            !file.readInt(direction, scrambled) || !file.readInt(stolen, scrambled))
            break;
        std::unique_ptr<Piece> piece = newPiece(brickId);
        if (!piece) continue;
        piece->direction = directionFromInt(direction);
        piece->role = static_cast<PieceRole>(stolen);
        piece->x = piece->homeX = board_.left + column * CellSize;
        piece->y = piece->homeY = board_.top + row * CellSize;
        addVehicle(std::move(piece));
    }

    prepareForPlay();
    rebuildExits();
    levelPath_ = path;
    return true;
}

void Level::createLevel(const std::string& path, const LevelResources& resources, const Rect& area) {
    resources_ = resources;
    layoutBoard(area);
    reset();
    isScrambled_ = false;
    timeLimit_ = DefaultTimeLimit;
    levelPath_ = path;
}

bool Level::saveAs(const std::string& path, bool scrambled, int* error) const {
    DataFile file;
    const bool saved = file.open(path, DataFile::Mode::Write) && write(file, scrambled) && file.finishWrite();
    if (!saved && error) *error = file.writeError();
    return saved;
}

std::string Level::text() const {
    DataFile file;
    file.openText();
    return write(file, false) ? file.written() : std::string();
}

bool Level::write(DataFile& file, bool scrambled) const {
    if (scrambled && !file.writeString(ScrambleMarker, false)) return false;

    // Returning early leaves the file unfinished: saveAs then throws the partial
    // text away and keeps whatever was stored at the path before.
    auto number = [&file, scrambled](int32_t value, const char* after) {
        return file.writeInt(value, scrambled) && file.writeString(after, scrambled);
    };
    if (!number(rows_, "\n") || !number(cols_, "\n") || !number(timeLimit_ / 1000, "\n")) return false;
    for (int32_t r = 0; r < rows_; ++r) {
        if (!file.writeString("\n", scrambled)) return false;
        for (int32_t c = 0; c < cols_; ++c) {
            // A cell without a piece (no blank item exists) is stored as brick
            // -1, which reads back as a cell without a piece.
            const Piece* piece = gridPiece(r, c);
            const int32_t brickId = piece && piece->item ? piece->item->firstBrickId() : -1;
            const int32_t direction = piece ? static_cast<int32_t>(piece->direction) : 0;
            if (!number(brickId, " ") || !number(direction, " ")) return false;
        }
    }
    if (!file.writeString("\n\n", scrambled)) return false;
    for (const auto& vehicle : vehicles_) {
        const CellPos cell = cellOfPixel(board_, vehicle->x, vehicle->y);
        if (!number(vehicle->item ? vehicle->item->firstBrickId() : -1, " ") || !number(cell.row, " ") ||
            !number(cell.column, " ") || !number(static_cast<int32_t>(vehicle->direction), " ") ||
            !number(vehicle->role == RoleToBeStolen ? 1 : 0, "\n"))
            return false;
    }
    return true;
}

}  // namespace vantrel
