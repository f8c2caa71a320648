/*
 * Builds a level's blueprint and then dresses it. A layout is made first: either a parking lot
 * with streets leading out, or a grid of crossing streets. Each vehicle to steal is then lined up
 * with its own exit, and parked vehicles fill free places. The entries of `vehicles` for the
 * vehicles to steal always come first, `stolen` of them, and every change removes or replaces only
 * entries after them. `changeBlueprint` makes one seeded random edit per step, `boardOf` turns a
 * blueprint into the solver's board, and `dress` finally chooses the bricks of every cell with its
 * own random stream.
 */
#include "play/Blueprint.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "play/DesignBricks.h"
#include "play/DesignRandom.h"

namespace vantrel {

namespace levelgen {

namespace {

// Directions run clockwise, so (d + 2) % 4 is always the opposite direction; the arrow and
// stop-line code relies on this.
constexpr int Up = 0, Right = 1, Down = 2, Left = 3;

bool inside(int r, int c) { return r >= 0 && r < Rows && c >= 0 && c < Cols; }

bool isExitCell(const Layout& l, int r, int c) {
    for (const ExitSpot& e : l.exits)
        if (e.row == r && e.col == c) return true;
    return false;
}

// A brick id that `designBrick` does not know counts as a vehicle two cells long.
int lengthOf(int brickId) {
    const DesignBrick* b = designBrick(brickId);
    return b ? b->length : 2;
}

// A straight street from (r, c) outward in direction d: to the board's edge,
// where it ends in an exit, or for `cells` cells when that is positive (a dead
// end). False, and nothing opened, when it would run along or into another
// street's exit.
bool addStreet(Layout& l, int r, int c, int d, int cells) {
    // The unit step of direction d, for example Left gives dr 0, dc -1.
    const int dr = d == Up ? -1 : d == Down ? 1 : 0, dc = d == Left ? -1 : d == Right ? 1 : 0;
    std::vector<std::pair<int, int>> path;
    for (int rr = r, cc = c; inside(rr, cc); rr += dr, cc += dc) {
        // A positive `cells` cuts the walk short. The walk always ends at the board's edge, so a
        // street starting outside the board has an empty path.
        if (cells > 0 && static_cast<int>(path.size()) == cells) break;
        path.push_back({rr, cc});
    }
    if (path.empty()) return false;
    // A dead end that happens to reach the edge still becomes an exit: with cells 3 and only 2
    // cells left before the edge, the path holds 2 cells and the next step is outside.
    const bool toEdge = cells <= 0 || !inside(path.back().first + dr, path.back().second + dc);
    for (auto [rr, cc] : path) {
        // Every cell of the path is checked before any cell is opened, so a refused street leaves
        // the layout untouched. The side-by-side test covers the whole path, not only its last
        // cell.
        if (isExitCell(l, rr, cc)) return false;
        // Exits side by side would make one wide mouth: keep them apart.
        for (const ExitSpot& e : l.exits)
            if (toEdge && e.direction == d && std::abs(e.row - rr) + std::abs(e.col - cc) < 2) return false;
    }
    for (auto [rr, cc] : path) {
        // Cells of the lot keep their lot status where a street runs through it, so they are never
        // marked as street or given an axis.
        if (l.open[rr][cc] && !l.street[rr][cc]) continue;  // crossing the lot
        l.open[rr][cc] = true;
        l.street[rr][cc] = true;
        l.vertical[rr][cc] = (dr != 0);
    }
    // The exit is the path's last cell, on the board, at its edge, facing outward along d.
    if (toEdge) l.exits.push_back(ExitSpot{path.back().first, path.back().second, d});
    return true;
}

// A street leaving the rectangle (r0, c0, h, w) from a random cell of a random
// side; exits > 0 makes it run to the edge, else it is a dead end of 1 to 3 cells.
bool addStreetFrom(DesignRandom& rng, Layout& l, int r0, int c0, int h, int w, bool toExit) {
    // The start cell lies one step outside the rectangle on the chosen side, and the street runs
    // in the side's own direction, away from the rectangle. Thirty failures give false; `makeLot`
    // ignores the result, so a lot can end with fewer streets than asked.
    for (int tries = 0; tries < 30; ++tries) {
        const int side = rng.below(4);
        int r = 0, c = 0;
        if (side == Up) { c = rng.between(c0, c0 + w - 1); r = r0 - 1; }
        if (side == Down) { c = rng.between(c0, c0 + w - 1); r = r0 + h; }
        if (side == Left) { r = rng.between(r0, r0 + h - 1); c = c0 - 1; }
        if (side == Right) { r = rng.between(r0, r0 + h - 1); c = c0 + w; }
        // Starting on an open cell, such as another street, would merge two streets.
        if (!inside(r, c) || l.open[r][c]) continue;
        if (addStreet(l, r, c, side, toExit ? 0 : rng.between(1, 3))) return true;
    }
    return false;
}

// The parking lot of the plan's size somewhere on the board, with a street to an
// exit for every vehicle to steal, sometimes one more, and dead ends.
Layout makeLot(DesignRandom& rng, const LevelPlan& plan, Lot& lot) {
    Layout l;
    // The size is clamped to leave a ring of at least one cell around the lot, and the placement
    // below keeps that ring. With `between` inclusive, the last lot row is at most (Rows - 1 -
    // rows) + rows - 1 = Rows - 2.
    lot.rows = std::min(plan.lotRows, Rows - 2);
    lot.cols = std::min(plan.lotCols, Cols - 2);
    // The lot is turned on its side half the time, but only when the turned size fits on the board
    // unclamped.
    if (rng.chance(50) && plan.lotCols <= Rows - 2 && plan.lotRows <= Cols - 2) std::swap(lot.rows, lot.cols);
    lot.top = rng.between(1, Rows - 1 - lot.rows);
    lot.left = rng.between(1, Cols - 1 - lot.cols);
    for (int r = lot.top; r < lot.top + lot.rows; ++r)
        for (int c = lot.left; c < lot.left + lot.cols; ++c) l.open[r][c] = true;
    // A way out for a parked vehicle, or a dead end to park in, loosens the jam:
    // only the easier levels have them.
    const int exits = std::min(3, plan.stolen + (plan.looseStreets && rng.chance(30) ? 1 : 0));
    for (int k = 0; k < exits; ++k) addStreetFrom(rng, l, lot.top, lot.left, lot.rows, lot.cols, true);
    // Zero to two dead ends, and none on the harder levels.
    const int deadEnds = plan.looseStreets ? rng.below(3) : 0;
    for (int k = 0; k < deadEnds; ++k) addStreetFrom(rng, l, lot.top, lot.left, lot.rows, lot.cols, false);
    return l;
}

// Crossing streets between blocks of buildings, some of them leading out.
Layout makeStreets(DesignRandom& rng, const LevelPlan& plan) {
    Layout l;
    const int across = rng.between(2, 3), down = rng.between(2, 3);
    auto spread = [&](int count, int size) {
        std::vector<int> at;
        for (int k = 0; k < count; ++k) {
            // The inner range 1 .. size - 2 is split into `count` bands, and one street is picked
            // from each band. With size 10 and count 2, the picks are between(1, 3) and between(5,
            // 7). Consecutive streets therefore differ by at least 2, which leaves a block between
            // them. The picks also increase, so `front()` and `back()` are the outermost streets.
            const int lo = 1 + k * (size - 2) / count, hi = (k + 1) * (size - 2) / count;
            at.push_back(rng.between(lo, std::max(lo, hi - 1)));
        }
        return at;
    };
    const std::vector<int> rows = spread(across, Rows), cols = spread(down, Cols);
    const int top = rows.front(), bottom = rows.back(), left = cols.front(), right = cols.back();
    // Horizontal streets reach only from the leftmost to the rightmost vertical street, and
    // vertical streets only between the outermost rows, so nothing reaches the edge yet.
    for (int r : rows)
        for (int c = left; c <= right; ++c) l.open[r][c] = l.street[r][c] = true;
    for (int c : cols)
        for (int r = top; r <= bottom; ++r) {
            // A crossing keeps the horizontal axis, because the cell was already a street when the
            // vertical street passed.
            l.vertical[r][c] = !l.street[r][c];
            l.open[r][c] = l.street[r][c] = true;
        }
    // At most 3 exits in at most 40 tries. Each exit street starts just beyond the outermost
    // street, at a column or row of at least 0, and runs to the edge. A refused street only costs
    // a try.
    const int exits = std::min(3, plan.stolen + (rng.chance(40) ? 1 : 0));
    for (int k = 0, tries = 0; static_cast<int>(l.exits.size()) < exits && tries < 40; ++tries, ++k) {
        if (rng.chance(50)) {
            const int r = rows[static_cast<size_t>(rng.below(static_cast<int>(rows.size())))];
            const bool toLeft = rng.chance(50);
            addStreet(l, r, toLeft ? left - 1 : right + 1, toLeft ? Left : Right, 0);
        } else {
            const int c = cols[static_cast<size_t>(rng.below(static_cast<int>(cols.size())))];
            const bool toTop = rng.chance(50);
            addStreet(l, toTop ? top - 1 : bottom + 1, c, toTop ? Up : Down, 0);
        }
    }
    return l;
}

int pickVehicle(DesignRandom& rng, const LevelPlan& plan, bool stolen) {
    // On the docks, a vehicle to steal is a car 70% of the time and otherwise a truck. A parked
    // one is a car 50%, a truck 32% and a long vehicle 18% of the time.
    if (plan.docks) {
        const int roll = rng.below(100);
        if (stolen) return roll < 70 ? docks::Cars[rng.below(2)] : docks::Trucks[rng.below(2)];
        if (roll < 50) return docks::Cars[rng.below(2)];
        if (roll < 82) return docks::Trucks[rng.below(2)];
        return docks::Long[rng.below(2)];
    }
    if (stolen) return rng.chance(85) ? city::Cars[rng.below(6)] : city::Trucks[rng.below(2)];
    return rng.chance(65) ? city::Cars[rng.below(6)] : city::Trucks[rng.below(2)];
}

int facing(DesignRandom& rng, bool vertical) { return vertical ? (rng.chance(50) ? Up : Down) : (rng.chance(50) ? Left : Right); }
bool isVertical(const PlacedVehicle& v) { return v.direction == Up || v.direction == Down; }

// A parked vehicle at a random free place, along the street where it stands on one.
bool addParked(DesignRandom& rng, const LevelPlan& plan, Blueprint& d) {
    // The vehicle kind is chosen once; all 40 attempts look for a place for that same kind.
    const int id = pickVehicle(rng, plan, false);
    for (int attempt = 0; attempt < 40; ++attempt) {
        const int r = rng.below(Rows), c = rng.below(Cols);
        bool vertical = rng.chance(50);
        // On a street, the vehicle lies along the street's axis. Elsewhere the axis is a coin
        // toss.
        if (d.layout.street[r][c]) vertical = d.layout.vertical[r][c];
        // A parked vehicle never shares the row or column of a vehicle to steal lying on the same
        // axis.
        if (d.alongStolenLine(vertical, r, c) || !d.fits(r, c, lengthOf(id), vertical)) continue;
        d.vehicles.push_back(PlacedVehicle{id, r, c, facing(rng, vertical), false});
        return true;
    }
    return false;
}

// The 3 x 3 square around the cell, including the cell itself.
bool nearOpen(const Layout& l, int r, int c) {
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (inside(r + dr, c + dc) && l.open[r + dr][c + dc]) return true;
    return false;
}

// The ground under the vehicles and the scenery around it. Nothing here changes
// what can be driven where: open cells stay ground, the rest stays obstacles.
void decorate(DesignRandom& rng, const Layout& l, const LevelPlan& plan, LevelDesign& d) {
    // `pattern` shifts the building blocks, and on the city with 2 it puts water on the top and
    // bottom rows.
    const int pattern = rng.below(4);
    // Parks: patches of trees (grass on the docks) away from the streets.
    bool park[Rows][Cols] = {};
    for (int k = 0, parks = 1 + rng.below(3); k < parks; ++k) {
        const int r0 = rng.below(Rows - 1), c0 = rng.below(Cols - 1), h = rng.between(2, 3), w = rng.between(2, 4);
        // A patch covers only cells that are not open. A later patch can clear an earlier patch's
        // mark only on open cells.
        for (int r = r0; r < std::min(Rows, r0 + h); ++r)
            for (int c = c0; c < std::min(Cols, c0 + w); ++c) park[r][c] = !l.open[r][c];
    }
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Cols; ++c) {
            Cell& cell = d.cells[r][c];
            cell.direction = 0;
            const bool edge = (r == 0 || r == Rows - 1 || c == 0 || c == Cols - 1);
            // The cell kinds are tried in a fixed order: exit, street, open ground, island, then
            // scenery. The first one that matches wins.
            if (isExitCell(l, r, c)) {
                for (const ExitSpot& e : l.exits)
                    if (e.row == r && e.col == c) cell.direction = e.direction;
                cell.brickId = plan.docks ? (rng.chance(50) ? docks::Gate : docks::Ramp)
                                          : (rng.chance(60) ? city::Exit : city::Tunnel);
            } else if (l.street[r][c]) {
                // A crossing has a street neighbour both above or below and to the left or right.
                const bool crossing = l.street[r][c] && ((inside(r - 1, c) && l.street[r - 1][c]) ||
                                                         (inside(r + 1, c) && l.street[r + 1][c])) &&
                                      ((inside(r, c - 1) && l.street[r][c - 1]) ||
                                       (inside(r, c + 1) && l.street[r][c + 1]));
                cell.direction = l.vertical[r][c] ? Up : Right;
                if (plan.docks) {
                    cell.brickId = l.vertical[r][c] && rng.chance(50) ? docks::Rails : docks::Gravel;
                } else if (crossing) {
                    cell.brickId = rng.chance(50) ? city::Crossing : city::Asphalt;
                } else {
                    const int roll = rng.below(100);
                    cell.brickId = roll < 65 ? city::Road : roll < 75 ? city::Manhole : roll < 85 ? city::Arrow
                                                          : roll < 93 ? city::Lane : city::Asphalt;
                    // Half the arrows are turned to point the other way along the street.
                    if (cell.brickId == city::Arrow && rng.chance(50)) cell.direction = (cell.direction + 2) % 4;
                }
            } else if (l.open[r][c]) {
                if (plan.docks) cell.brickId = rng.chance(80) ? docks::Pier : docks::Gravel;
                else cell.brickId = rng.chance(80) ? city::Parking : rng.chance(50) ? city::Asphalt : city::Sidewalk;
                cell.direction = rng.chance(50) ? Up : Down;
            } else if (l.island[r][c]) {
                const int roll = rng.below(4);
                cell.brickId = plan.docks ? (roll < 2 ? docks::Bollard : roll == 2 ? docks::Crates : docks::Fence)
                                          : (roll < 2 ? city::Tree : roll == 2 ? city::Lamp : city::Hydrant);
                cell.direction = rng.below(4);
            } else if (plan.docks) {
                // Water of the harbour lies only on the rim and away from open ground.
                if (edge && !nearOpen(l, r, c)) cell.brickId = docks::Harbour;
                else if (park[r][c]) cell.brickId = docks::Grass;
                else if (nearOpen(l, r, c) && rng.chance(25)) cell.brickId = rng.chance(50) ? docks::Bollard : docks::Fence;
                else cell.brickId = ((r / 2 + c / 3 + pattern) % 3 == 0) ? docks::Shed
                                    : ((r + c) % 2 ? docks::Container : docks::Crates);
                cell.direction = rng.below(4);
                // Grass is ground: a park on the docks is fenced where it meets the open ground.
                if (cell.brickId == docks::Grass && nearOpen(l, r, c)) cell.brickId = docks::Fence;
            } else {
                if (park[r][c]) {
                    cell.brickId = city::Tree;
                } else if (nearOpen(l, r, c) && rng.chance(30)) {
                    const int roll = rng.below(4);
                    cell.brickId = roll == 0 ? city::Tree : roll == 1 ? city::Lamp : roll == 2 ? city::Hydrant
                                                                                          : city::Barrier;
                } else if (pattern == 2 && (r == 0 || r == Rows - 1) && !nearOpen(l, r, c)) {
                    cell.brickId = city::Water;
                } else {
                    // Blocks of 3 x 3 cells cycle through four kinds, shifted by `pattern`, with
                    // the Building kind taking two of the four.
                    const int block = (r / 3 + c / 3 + pattern) % 4;
                    cell.brickId = block == 0 ? city::Rooftop : block == 3 ? city::Wall : city::Building;
                }
                cell.direction = rng.below(4);
            }
        }
    }
    // A stop line before every exit on a city street, a barrier at every dead end.
    if (!plan.docks) {
        for (const ExitSpot& e : l.exits) {
            // One step back from the exit, inward: an exit facing Right at column c gives column c
            // - 1.
            const int r = e.row - (e.direction == Up ? -1 : e.direction == Down ? 1 : 0);
            const int c = e.col - (e.direction == Left ? -1 : e.direction == Right ? 1 : 0);
            // The stop line replaces that street's brick and faces inward, opposite the exit.
            if (inside(r, c) && l.street[r][c]) d.cells[r][c] = Cell{city::Stopline, (e.direction + 2) % 4};
        }
    }
}

}  // namespace

// `except` is the index of a vehicle to ignore, so `fits` can test a vehicle against all the
// others. A vehicle covers its row and col and then extends down if vertical, or right if
// horizontal.
bool Blueprint::taken(int r, int c, int except) const {
    for (size_t i = 0; i < vehicles.size(); ++i) {
        if (static_cast<int>(i) == except) continue;
        const PlacedVehicle& v = vehicles[i];
        for (int k = 0; k < lengthOf(v.brickId); ++k)
            if (v.row + (isVertical(v) ? k : 0) == r && v.col + (isVertical(v) ? 0 : k) == c) return true;
    }
    return false;
}

// This looks only at the first `stolen` entries. A vertical line matches by column and a
// horizontal line by row.
bool Blueprint::alongStolenLine(bool vertical, int r, int c) const {
    for (int i = 0; i < stolen; ++i) {
        const PlacedVehicle& s = vehicles[static_cast<size_t>(i)];
        if (isVertical(s) == vertical && (vertical ? s.col == c : s.row == r)) return true;
    }
    return false;
}

bool Blueprint::fits(int r, int c, int length, bool vertical, int except) const {
    for (int k = 0; k < length; ++k) {
        const int rr = r + (vertical ? k : 0), cc = c + (vertical ? 0 : k);
        // Exit cells are open but never hold a vehicle.
        if (!inside(rr, cc) || !layout.open[rr][cc] || isExitCell(layout, rr, cc) || taken(rr, cc, except))
            return false;
    }
    return true;
}

bool firstBlueprint(const LevelPlan& plan, uint64_t seed, Blueprint& d) {
    // The level's number is mixed into the seed, so levels sharing a seed get different
    // blueprints.
    DesignRandom rng(seed * 0x2545F4914F6CDD1Dull + static_cast<uint64_t>(plan.number));
    d.layout = plan.streets ? makeStreets(rng, plan) : makeLot(rng, plan, d.lot);
    // Exit streets can fail, so a layout with too few exits gives no blueprint.
    if (static_cast<int>(d.layout.exits.size()) < plan.stolen) return false;
    for (int i = 0; i < plan.stolen; ++i) {
        // The i-th vehicle to steal takes the i-th exit. It is placed on that exit's row, or
        // column for an up or down exit, so its way out is straight.
        const ExitSpot& e = d.layout.exits[static_cast<size_t>(i)];
        const bool vertical = (e.direction == Up || e.direction == Down);
        bool placed = false;
        for (int attempt = 0; attempt < 60 && !placed; ++attempt) {
            const int id = pickVehicle(rng, plan, true);
            const int r = vertical ? rng.below(Rows) : e.row, c = vertical ? e.col : rng.below(Cols);
            // Not on the street to its exit: the way out starts in the lot.
            if (d.layout.street[r][c] && !plan.streets) continue;
            if (d.alongStolenLine(vertical, r, c) || !d.fits(r, c, lengthOf(id), vertical)) continue;
            d.vehicles.push_back(PlacedVehicle{id, r, c, facing(rng, vertical), true});
            ++d.stolen;
            placed = true;
        }
        if (!placed) return false;
    }
    // Parked vehicles that find no place are left out, so a blueprint can start below
    // `startVehicles`.
    for (int k = 0; k < plan.startVehicles - plan.stolen; ++k) addParked(rng, plan, d);
    return true;
}

bool changeBlueprint(const LevelPlan& plan, uint64_t seed, int step, Blueprint& d) {
    // The edit depends only on the seed and the step, so replaying the same steps repeats the same
    // edits.
    DesignRandom rng((seed + 1) * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(step) * 0xD1B54A32D192ED03ull));
    const int parked = static_cast<int>(d.vehicles.size()) - d.stolen;
    const int op = rng.below(100);
    // 35% of steps add a parked vehicle, 20% remove one, 25% move one and 10% change one's kind.
    // The last 10% toggle an island.
    if (op < 35) {
        return static_cast<int>(d.vehicles.size()) < plan.maxVehicles && addParked(rng, plan, d);
    }
    if (op < 55) {
        if (parked < 1) return false;
        d.vehicles.erase(d.vehicles.begin() + d.stolen + rng.below(parked));
        return true;
    }
    if (op < 80) {
        if (parked < 1) return false;
        // The move works on a copy, so a failed re-placing leaves `d` unchanged. The re-placed
        // vehicle is a newly chosen kind.
        Blueprint moved = d;
        moved.vehicles.erase(moved.vehicles.begin() + moved.stolen + rng.below(parked));
        if (!addParked(rng, plan, moved)) return false;
        d = std::move(moved);
        return true;
    }
    if (op < 90) {
        if (parked < 1) return false;
        const int i = d.stolen + rng.below(parked);
        PlacedVehicle v = d.vehicles[static_cast<size_t>(i)];
        v.brickId = pickVehicle(rng, plan, false);
        // Only a change of length counts. The fit test ignores the vehicle's own cells by passing
        // its index.
        if (lengthOf(v.brickId) == lengthOf(d.vehicles[static_cast<size_t>(i)].brickId) ||
            !d.fits(v.row, v.col, lengthOf(v.brickId), isVertical(v), i))
            return false;
        d.vehicles[static_cast<size_t>(i)] = v;
        return true;
    }
    // Islands stand inside the lot, off its rim and off the lines of the
    // vehicles to steal.
    if (d.lot.rows < 4 || d.lot.cols < 4) return false;
    // The chosen cell is inside the lot, one cell in from its rim.
    const int r = rng.between(d.lot.top + 1, d.lot.top + d.lot.rows - 2);
    const int c = rng.between(d.lot.left + 1, d.lot.left + d.lot.cols - 2);
    // Picking an existing island removes it and opens the cell again.
    if (d.layout.island[r][c]) {
        d.layout.island[r][c] = false;
        d.layout.open[r][c] = true;
        return true;
    }
    int islands = 0;
    for (int rr = 0; rr < Rows; ++rr)
        for (int cc = 0; cc < Cols; ++cc) islands += d.layout.island[rr][cc] ? 1 : 0;
    // Islands are capped at a tenth of the lot's area: a 6 x 5 lot allows 3. The cell must also be
    // off both axes' lines of every vehicle to steal.
    if (islands >= d.lot.rows * d.lot.cols / 10 || d.layout.street[r][c] || d.taken(r, c) ||
        d.alongStolenLine(true, r, c) || d.alongStolenLine(false, r, c))
        return false;
    d.layout.island[r][c] = true;
    d.layout.open[r][c] = false;
    return true;
}

// An exit takes priority over open ground. Vehicles keep their order, so the vehicles to steal
// stay first on the solver's board.
solver::Board boardOf(const Blueprint& d) {
    solver::Board b;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            b.cells[r][c] = isExitCell(d.layout, r, c) ? solver::CellExit
                            : d.layout.open[r][c]      ? solver::CellFree
                                                       : solver::CellBlocked;
    for (const PlacedVehicle& v : d.vehicles) b.vehicles.push_back(solver::Vehicle{lengthOf(v.brickId), v.direction, v.row, v.col, v.stolen});
    return b;
}

LevelDesign dress(const LevelPlan& plan, const Blueprint& bp, uint64_t seed) {
    LevelDesign level;
    // The decoration draws from its own stream, derived only from the seed, so the bricks do not
    // depend on how many change steps the blueprint went through.
    DesignRandom rng(seed ^ 0x5DEECE66Dull);
    decorate(rng, bp.layout, plan, level);
    level.vehicles = bp.vehicles;
    return level;
}

}  // namespace levelgen

}  // namespace vantrel
