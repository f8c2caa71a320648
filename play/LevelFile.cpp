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
            LevelCellNumbers cell;
            if (!file.readInt(cell.brickId, scrambled) || !file.readInt(cell.direction, scrambled)) return false;
            placeCell(r, c, cell);
        }
    }

    for (;;) {
        LevelVehicleNumbers vehicle;
        int32_t role = 0;
        if (!file.readInt(vehicle.brickId, scrambled) || !file.readInt(vehicle.row, scrambled) ||
            !file.readInt(vehicle.column, scrambled) || !file.readInt(vehicle.direction, scrambled) ||
            !file.readInt(role, scrambled))
            break;
        placeVehicle(vehicle, static_cast<PieceRole>(role));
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

void Level::createLevel(const std::string& path, const LevelNumbers& numbers, const LevelResources& resources,
                        const Rect& area) {
    createLevel(path, resources, area);
    timeLimit_ = numbers.seconds * 1000;
    for (size_t i = 0; i < numbers.cells.size() && numbers.columns > 0; ++i)
        placeCell(static_cast<int32_t>(i) / numbers.columns, static_cast<int32_t>(i) % numbers.columns,
                  numbers.cells[i]);
    for (const LevelVehicleNumbers& vehicle : numbers.vehicles)
        placeVehicle(vehicle, vehicle.stolen ? RoleToBeStolen : RoleOrdinary);
    prepareForPlay();
    rebuildExits();
}

void Level::placeCell(int32_t row, int32_t column, const LevelCellNumbers& cell) {
    std::unique_ptr<Piece> piece = newPiece(cell.brickId);
    if (!piece) return;  // unknown items leave the blank piece
    piece->direction = directionFromInt(cell.direction);
    piece->role = RoleBackground;
    placeGridPiece(row, column, std::move(piece));
}

void Level::placeVehicle(const LevelVehicleNumbers& vehicle, PieceRole role) {
    std::unique_ptr<Piece> piece = newPiece(vehicle.brickId);
    if (!piece) return;
    piece->direction = directionFromInt(vehicle.direction);
    piece->role = role;
    piece->x = piece->homeX = board_.left + vehicle.column * CellSize;
    piece->y = piece->homeY = board_.top + vehicle.row * CellSize;
    addVehicle(std::move(piece));
}

LevelNumbers Level::numbers() const {
    LevelNumbers numbers;
    numbers.rows = rows_;
    numbers.columns = cols_;
    numbers.seconds = timeLimit_ / 1000;
    for (int32_t r = 0; r < rows_; ++r) {
        for (int32_t c = 0; c < cols_; ++c) {
            // A cell without a piece (no blank item exists) is stored as brick
            // -1, which reads back as a cell without a piece.
            const Piece* piece = gridPiece(r, c);
            numbers.cells.push_back({piece && piece->item ? piece->item->firstBrickId() : -1,
                                     piece ? static_cast<int32_t>(piece->direction) : 0});
        }
    }
    for (const auto& vehicle : vehicles_) {
        const CellPos cell = cellOfPixel(board_, vehicle->x, vehicle->y);
        numbers.vehicles.push_back({vehicle->item ? vehicle->item->firstBrickId() : -1, cell.row, cell.column,
                                    static_cast<int32_t>(vehicle->direction), vehicle->role == RoleToBeStolen});
    }
    return numbers;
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
    const LevelNumbers level = numbers();
    if (!number(level.rows, "\n") || !number(level.columns, "\n") || !number(level.seconds, "\n")) return false;
    for (int32_t r = 0; r < level.rows; ++r) {
        if (!file.writeString("\n", scrambled)) return false;
        for (int32_t c = 0; c < level.columns; ++c) {
            const LevelCellNumbers& cell = level.cells[static_cast<size_t>(r * level.columns + c)];
            if (!number(cell.brickId, " ") || !number(cell.direction, " ")) return false;
        }
    }
    if (!file.writeString("\n\n", scrambled)) return false;
    for (const LevelVehicleNumbers& vehicle : level.vehicles) {
        if (!number(vehicle.brickId, " ") || !number(vehicle.row, " ") || !number(vehicle.column, " ") ||
            !number(vehicle.direction, " ") || !number(vehicle.stolen ? 1 : 0, "\n"))
            return false;
    }
    return true;
}

}  // namespace vantrel
