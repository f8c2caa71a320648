#include "tools/levelgen/Generator.h"

#include <algorithm>
#include <cmath>

#include "tools/levelgen/ClusterSearch.h"
#include "tools/levelgen/Random.h"
#include "tools/solver/RandomTapper.h"

namespace vantrel {

namespace levelgen {

namespace {

// Brick ids of the catalogue that the designs use.
namespace city {
constexpr int Asphalt = 100, Road = 101, Lane = 102, Crossing = 103, Stopline = 104, Arrow = 105, Sidewalk = 106,
              Curb = 107, Parking = 108, Manhole = 109;
constexpr int Building = 110, Rooftop = 111, Wall = 112, Tree = 113, Lamp = 114, Hydrant = 115, Barrier = 116,
              Water = 117;
constexpr int Exit = 118, Tunnel = 119;
constexpr int Cars[] = {500, 502, 504, 506, 508, 510};
constexpr int Trucks[] = {512, 515};
}  // namespace city
namespace docks {
constexpr int Pier = 200, Gravel = 201, Rails = 202, Grass = 203;
constexpr int Container = 204, Crates = 205, Bollard = 206, Fence = 207, Shed = 208, Harbour = 209;
constexpr int Gate = 210, Ramp = 211;
constexpr int Cars[] = {700, 702};
constexpr int Trucks[] = {704, 707};
constexpr int Long[] = {710, 714};
}  // namespace docks

constexpr int Up = 0, Right = 1, Down = 2, Left = 3;

struct ExitSpot {
    int row, col, direction;  // direction: the border it opens to
};

// Where vehicles may stand: a lot (open ground) and streets, with islands of
// trees and lamps inside the lot, and the exits at the ends of some streets.
struct Layout {
    bool open[Rows][Cols] = {};
    bool street[Rows][Cols] = {};    // open cells of a street
    bool vertical[Rows][Cols] = {};  // the street runs up and down
    bool island[Rows][Cols] = {};    // an obstacle within the open ground
    std::vector<ExitSpot> exits;
};

bool inside(int r, int c) { return r >= 0 && r < Rows && c >= 0 && c < Cols; }

bool isExitCell(const Layout& l, int r, int c) {
    for (const ExitSpot& e : l.exits)
        if (e.row == r && e.col == c) return true;
    return false;
}

int lengthOf(int brickId) {
    const catalogue::Entry* e = itemById(brickId);
    return e ? e->length : 2;
}

// A straight street from (r, c) outward in direction d: to the board's edge,
// where it ends in an exit, or for `cells` cells when that is positive (a dead
// end). False, and nothing opened, when it would run along or into another
// street's exit.
bool addStreet(Layout& l, int r, int c, int d, int cells) {
    const int dr = d == Up ? -1 : d == Down ? 1 : 0, dc = d == Left ? -1 : d == Right ? 1 : 0;
    std::vector<std::pair<int, int>> path;
    for (int rr = r, cc = c; inside(rr, cc); rr += dr, cc += dc) {
        if (cells > 0 && static_cast<int>(path.size()) == cells) break;
        path.push_back({rr, cc});
    }
    if (path.empty()) return false;
    const bool toEdge = cells <= 0 || !inside(path.back().first + dr, path.back().second + dc);
    for (auto [rr, cc] : path) {
        if (isExitCell(l, rr, cc)) return false;
        // Exits side by side would make one wide mouth: keep them apart.
        for (const ExitSpot& e : l.exits)
            if (toEdge && e.direction == d && std::abs(e.row - rr) + std::abs(e.col - cc) < 2) return false;
    }
    for (auto [rr, cc] : path) {
        if (l.open[rr][cc] && !l.street[rr][cc]) continue;  // crossing the lot
        l.open[rr][cc] = true;
        l.street[rr][cc] = true;
        l.vertical[rr][cc] = (dr != 0);
    }
    if (toEdge) l.exits.push_back(ExitSpot{path.back().first, path.back().second, d});
    return true;
}

// A street leaving the rectangle (r0, c0, h, w) from a random cell of a random
// side; exits > 0 makes it run to the edge, else it is a dead end of 1 to 3 cells.
bool addStreetFrom(Random& rng, Layout& l, int r0, int c0, int h, int w, bool toExit) {
    for (int tries = 0; tries < 30; ++tries) {
        const int side = rng.below(4);
        int r = 0, c = 0;
        if (side == Up) { c = rng.between(c0, c0 + w - 1); r = r0 - 1; }
        if (side == Down) { c = rng.between(c0, c0 + w - 1); r = r0 + h; }
        if (side == Left) { r = rng.between(r0, r0 + h - 1); c = c0 - 1; }
        if (side == Right) { r = rng.between(r0, r0 + h - 1); c = c0 + w; }
        if (!inside(r, c) || l.open[r][c]) continue;
        if (addStreet(l, r, c, side, toExit ? 0 : rng.between(1, 3))) return true;
    }
    return false;
}

// The parking lot of the plan's size somewhere on the board, with a street to an
// exit for every vehicle to steal, sometimes one more, and dead ends.
struct Lot {
    int top = 0, left = 0, rows = 0, cols = 0;
    bool contains(int r, int c) const { return r >= top && r < top + rows && c >= left && c < left + cols; }
};

Layout makeLot(Random& rng, const LevelPlan& plan, Lot& lot) {
    Layout l;
    lot.rows = std::min(plan.lotRows, Rows - 2);
    lot.cols = std::min(plan.lotCols, Cols - 2);
    if (rng.chance(50) && plan.lotCols <= Rows - 2 && plan.lotRows <= Cols - 2) std::swap(lot.rows, lot.cols);
    lot.top = rng.between(1, Rows - 1 - lot.rows);
    lot.left = rng.between(1, Cols - 1 - lot.cols);
    for (int r = lot.top; r < lot.top + lot.rows; ++r)
        for (int c = lot.left; c < lot.left + lot.cols; ++c) l.open[r][c] = true;
    // A way out for a parked vehicle, or a dead end to park in, loosens the jam:
    // only the easier levels have them.
    const int exits = std::min(3, plan.stolen + (plan.looseStreets && rng.chance(30) ? 1 : 0));
    for (int k = 0; k < exits; ++k) addStreetFrom(rng, l, lot.top, lot.left, lot.rows, lot.cols, true);
    const int deadEnds = plan.looseStreets ? rng.below(3) : 0;
    for (int k = 0; k < deadEnds; ++k) addStreetFrom(rng, l, lot.top, lot.left, lot.rows, lot.cols, false);
    return l;
}

// Crossing streets between blocks of buildings, some of them leading out.
Layout makeStreets(Random& rng, const LevelPlan& plan) {
    Layout l;
    const int across = rng.between(2, 3), down = rng.between(2, 3);
    auto spread = [&](int count, int size) {
        std::vector<int> at;
        for (int k = 0; k < count; ++k) {
            const int lo = 1 + k * (size - 2) / count, hi = (k + 1) * (size - 2) / count;
            at.push_back(rng.between(lo, std::max(lo, hi - 1)));
        }
        return at;
    };
    const std::vector<int> rows = spread(across, Rows), cols = spread(down, Cols);
    const int top = rows.front(), bottom = rows.back(), left = cols.front(), right = cols.back();
    for (int r : rows)
        for (int c = left; c <= right; ++c) l.open[r][c] = l.street[r][c] = true;
    for (int c : cols)
        for (int r = top; r <= bottom; ++r) {
            l.vertical[r][c] = !l.street[r][c];
            l.open[r][c] = l.street[r][c] = true;
        }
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

int pickVehicle(Random& rng, const LevelPlan& plan, bool stolen) {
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

int facing(Random& rng, bool vertical) { return vertical ? (rng.chance(50) ? Up : Down) : (rng.chance(50) ? Left : Right); }
bool isVertical(const PlacedVehicle& v) { return v.direction == Up || v.direction == Down; }

// A design on its way: the layout and the vehicles on their lines. Where along
// its line a vehicle stands here only keeps the vehicles apart; the start of
// the level is chosen among all arrangements.
struct Design {
    Layout layout;
    Lot lot;  // empty for crossing streets
    std::vector<PlacedVehicle> vehicles;  // those to steal first
    int stolen = 0;

    bool taken(int r, int c, int except = -1) const {
        for (size_t i = 0; i < vehicles.size(); ++i) {
            if (static_cast<int>(i) == except) continue;
            const PlacedVehicle& v = vehicles[i];
            for (int k = 0; k < lengthOf(v.brickId); ++k)
                if (v.row + (isVertical(v) ? k : 0) == r && v.col + (isVertical(v) ? 0 : k) == c) return true;
        }
        return false;
    }
    // No other vehicle runs along the line of a vehicle to steal: its way out
    // is blocked only by vehicles across it.
    bool alongStolenLine(bool vertical, int r, int c) const {
        for (int i = 0; i < stolen; ++i) {
            const PlacedVehicle& s = vehicles[static_cast<size_t>(i)];
            if (isVertical(s) == vertical && (vertical ? s.col == c : s.row == r)) return true;
        }
        return false;
    }
    bool fits(int r, int c, int length, bool vertical, int except = -1) const {
        for (int k = 0; k < length; ++k) {
            const int rr = r + (vertical ? k : 0), cc = c + (vertical ? 0 : k);
            if (!inside(rr, cc) || !layout.open[rr][cc] || isExitCell(layout, rr, cc) || taken(rr, cc, except))
                return false;
        }
        return true;
    }
};

// A parked vehicle at a random free place, along the street where it stands on one.
bool addParked(Random& rng, const LevelPlan& plan, Design& d) {
    const int id = pickVehicle(rng, plan, false);
    for (int attempt = 0; attempt < 40; ++attempt) {
        const int r = rng.below(Rows), c = rng.below(Cols);
        bool vertical = rng.chance(50);
        if (d.layout.street[r][c]) vertical = d.layout.vertical[r][c];
        if (d.alongStolenLine(vertical, r, c) || !d.fits(r, c, lengthOf(id), vertical)) continue;
        d.vehicles.push_back(PlacedVehicle{id, r, c, facing(rng, vertical), false});
        return true;
    }
    return false;
}

// The first design of a seed: layout, a vehicle to steal on the line of each of
// the first exits, parked vehicles.
bool firstDesign(const LevelPlan& plan, uint64_t seed, Design& d) {
    Random rng(seed * 0x2545F4914F6CDD1Dull + static_cast<uint64_t>(plan.number));
    d.layout = plan.streets ? makeStreets(rng, plan) : makeLot(rng, plan, d.lot);
    if (static_cast<int>(d.layout.exits.size()) < plan.stolen) return false;
    for (int i = 0; i < plan.stolen; ++i) {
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
    for (int k = 0; k < plan.startVehicles - plan.stolen; ++k) addParked(rng, plan, d);
    return true;
}

// Change number `step` of a design: a vehicle added, removed, moved or swapped
// for another, or an island of the lot put down or taken away. False when the
// drawn change cannot be made.
bool change(const LevelPlan& plan, uint64_t seed, int step, Design& d) {
    Random rng((seed + 1) * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(step) * 0xD1B54A32D192ED03ull));
    const int parked = static_cast<int>(d.vehicles.size()) - d.stolen;
    const int op = rng.below(100);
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
        Design moved = d;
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
        if (lengthOf(v.brickId) == lengthOf(d.vehicles[static_cast<size_t>(i)].brickId) ||
            !d.fits(v.row, v.col, lengthOf(v.brickId), isVertical(v), i))
            return false;
        d.vehicles[static_cast<size_t>(i)] = v;
        return true;
    }
    // Islands stand inside the lot, off its rim and off the lines of the
    // vehicles to steal.
    if (d.lot.rows < 4 || d.lot.cols < 4) return false;
    const int r = rng.between(d.lot.top + 1, d.lot.top + d.lot.rows - 2);
    const int c = rng.between(d.lot.left + 1, d.lot.left + d.lot.cols - 2);
    if (d.layout.island[r][c]) {
        d.layout.island[r][c] = false;
        d.layout.open[r][c] = true;
        return true;
    }
    int islands = 0;
    for (int rr = 0; rr < Rows; ++rr)
        for (int cc = 0; cc < Cols; ++cc) islands += d.layout.island[rr][cc] ? 1 : 0;
    if (islands >= d.lot.rows * d.lot.cols / 10 || d.layout.street[r][c] || d.taken(r, c) ||
        d.alongStolenLine(true, r, c) || d.alongStolenLine(false, r, c))
        return false;
    d.layout.island[r][c] = true;
    d.layout.open[r][c] = false;
    return true;
}

solver::Board boardOf(const Design& d) {
    solver::Board b;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            b.cells[r][c] = isExitCell(d.layout, r, c) ? solver::CellExit
                            : d.layout.open[r][c]      ? solver::CellFree
                                                       : solver::CellBlocked;
    for (const PlacedVehicle& v : d.vehicles) b.vehicles.push_back(solver::Vehicle{lengthOf(v.brickId), v.direction, v.row, v.col, v.stolen});
    return b;
}

HardestStart hardestStartOf(const Design& d) {
    ClusterLimits limits;
    limits.maxArrangements = 150'000;
    limits.maxPositions = 750'000;
    return findHardestStart(boardOf(d), limits);
}

bool fitsPlan(const LevelPlan& plan, const HardestStart& start) {
    return start.found && start.taps >= plan.minTaps && start.taps <= plan.maxTaps && start.reachable <= MaxReachable;
}

bool nearOpen(const Layout& l, int r, int c) {
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (inside(r + dr, c + dc) && l.open[r + dr][c + dc]) return true;
    return false;
}

// The ground under the vehicles and the scenery around it. Nothing here changes
// what can be driven where: open cells stay ground, the rest stays obstacles.
void decorate(Random& rng, const Layout& l, const LevelPlan& plan, LevelDesign& d) {
    const int pattern = rng.below(4);
    // Parks: patches of trees (grass on the docks) away from the streets.
    bool park[Rows][Cols] = {};
    for (int k = 0, parks = 1 + rng.below(3); k < parks; ++k) {
        const int r0 = rng.below(Rows - 1), c0 = rng.below(Cols - 1), h = rng.between(2, 3), w = rng.between(2, 4);
        for (int r = r0; r < std::min(Rows, r0 + h); ++r)
            for (int c = c0; c < std::min(Cols, c0 + w); ++c) park[r][c] = !l.open[r][c];
    }
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Cols; ++c) {
            Cell& cell = d.cells[r][c];
            cell.direction = 0;
            const bool edge = (r == 0 || r == Rows - 1 || c == 0 || c == Cols - 1);
            if (isExitCell(l, r, c)) {
                for (const ExitSpot& e : l.exits)
                    if (e.row == r && e.col == c) cell.direction = e.direction;
                cell.brickId = plan.docks ? (rng.chance(50) ? docks::Gate : docks::Ramp)
                                          : (rng.chance(60) ? city::Exit : city::Tunnel);
            } else if (l.street[r][c]) {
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
            const int r = e.row - (e.direction == Up ? -1 : e.direction == Down ? 1 : 0);
            const int c = e.col - (e.direction == Left ? -1 : e.direction == Right ? 1 : 0);
            if (inside(r, c) && l.street[r][c]) d.cells[r][c] = Cell{city::Stopline, (e.direction + 2) % 4};
        }
        (void)city::Curb;
    }
}

int tapsOf(const solver::Result& r) { return static_cast<int>(r.taps.size()); }

// The level of a design at its hardest start: dressed, solved, and measured
// against the plan. False with the reason when it does not fit.
bool finish(const LevelPlan& plan, const Design& d, const HardestStart& start, uint64_t seed, GeneratedLevel& out,
            std::string& why) {
    if (!fitsPlan(plan, start)) {
        why = start.found ? "a shortest win of " + std::to_string(start.taps) + " taps from " +
                                std::to_string(start.reachable) + " positions"
                          : "no start found";
        return false;
    }
    LevelDesign level;
    Random dress(seed ^ 0x5DEECE66Dull);
    decorate(dress, d.layout, plan, level);
    level.vehicles = d.vehicles;
    for (size_t i = 0; i < level.vehicles.size(); ++i) {
        level.vehicles[i].row = start.board.vehicles[i].row;
        level.vehicles[i].col = start.board.vehicles[i].col;
    }
    const solver::Board board = toBoard(level);
    solver::Result solution = solver::solve(board);
    if (solution.status != solver::Result::Status::Solved || tapsOf(solution) != start.taps) {
        why = "the dressed level plays differently";
        return false;
    }
    out.tapperMean = 0;
    if (plan.tapperFactor > 0) {
        solver::TapperLimits limits;
        limits.seed = seed + 7;
        limits.maxTapsPerGame = static_cast<uint64_t>(plan.tapperFactor * start.taps * 100);
        const solver::TapperResult tapper = solver::playRandomly(board, limits);
        if (!tapper.ok || tapper.mean() < plan.tapperFactor * start.taps) {
            why = "a random tapper wins it in " + std::to_string(tapper.mean()) + " taps";
            return false;
        }
        out.tapperMean = tapper.mean();
    }
    out.design = level;
    out.solution = std::move(solution);
    out.reachable = start.reachable;
    out.arrangements = start.arrangements;
    return true;
}

}  // namespace

LevelPlan planFor(int number, int count) {
    LevelPlan p;
    p.number = number;
    // The shortest wins climb from 3 taps at level 2 to 42 at the last level,
    // slowly at first and faster later: 16 at the middle, 32 at five sixths.
    const double x = std::clamp(static_cast<double>(number - 2) / std::max(1, count - 2), 0.0, 1.0);
    const double t = x * 58.0;
    int target = static_cast<int>(std::lround(3 + 0.27 * t + 0.006937 * t * t));
    // The top sixth, but for the last level, rises by one tap a level from 32:
    // what it must keep, and a climb the search reaches in fewer tries.
    const int topFrom = count * 5 / 6 + 1;
    if (number >= topFrom && number < count) target = std::min(target, 32 + (number - topFrom));
    p.minTaps = std::max(2, target);
    // From the middle on the climb often stalls a tap short of the curve; a tap
    // less will do there, since the collection is sorted by its wins and still
    // climbs, but never less than 32 in the top sixth.
    if (x >= 0.5 && number < count) p.minTaps = number >= topFrom ? std::max(32, target - 1) : target - 1;
    p.maxTaps = target + 1 + (x > 0.5 ? 1 : 0);
    // The last level climbs as far as the search gets.
    p.climbToEnd = number == count;
    if (p.climbToEnd) p.maxTaps = target + 30;
    // Larger lots and more vehicles as the wins grow; a second vehicle to steal
    // now and then, a third once.
    p.stolen = (number % 5 == 0 && number >= 10 && x < 0.75) ? 2 : 1;
    if (number == count / 2 + 3) p.stolen = 3;
    p.lotRows = 4 + static_cast<int>(std::lround(x * 3));
    p.lotCols = 4 + static_cast<int>(std::lround(x * 2));
    // From the middle on the lot has its full size: in a smaller one the climb
    // seldom gets past twenty taps.
    if (x >= 0.5) {
        p.lotRows = 7;
        p.lotCols = 6;
    }
    p.startVehicles = 3 + static_cast<int>(std::lround(x * 4));
    p.maxVehicles = std::min(static_cast<int>(solver::MaxVehicles), 5 + static_cast<int>(std::lround(x * 11)));
    p.docks = (number % 4 == 3);
    p.streets = number < count / 3 && number % 3 == 1;
    p.looseStreets = x < 0.45;
    p.climbSteps = 100 + 40 * number;
    // From a little before the middle on, so that levels sorted by their wins
    // still ask for thought wherever they land from level 30 on.
    p.tapperFactor = number >= count * 2 / 5 ? 24.0 : 0.0;
    return p;
}

int timeLimitFor(const solver::Result& solution) {
    int frames = 0;
    for (const solver::Tap& t : solution.taps) frames += solver::framesForTap(t);
    const double taps = tapsOf(solution);
    // A little to read the board, and thinking time per tap that grows as the
    // wins get longer: 2.5 s a tap at first, 4 s a tap for a win of 40 taps.
    const double thinking = 12.0 + 2.5 * taps + taps * taps / 25.0;
    const int limit = static_cast<int>(std::ceil((frames / 60.0 + thinking) / 5.0) * 5.0);
    return std::max(20, limit);
}

LevelDesign tutorialLevel() {
    LevelDesign d;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) d.cells[r][c] = Cell{((r / 3 + c / 3) % 2) ? city::Building : city::Rooftop,
                                                            (r + c) % 4};
    // Street in column 3 from the exit at the top down to row 10.
    for (int r = 0; r <= 10; ++r) d.cells[r][3] = Cell{city::Road, Up};
    d.cells[0][3] = Cell{city::Exit, Up};
    d.cells[1][3] = Cell{city::Stopline, Down};
    // Street in column 8 from row 2 down to the exit at the bottom.
    for (int r = 2; r < Rows; ++r) d.cells[r][8] = Cell{city::Road, Up};
    d.cells[12][8] = Cell{city::Exit, Down};
    d.cells[11][8] = Cell{city::Stopline, Up};
    // A cross street joining them, with trees along it.
    for (int c = 3; c <= 8; ++c) d.cells[6][c] = Cell{city::Road, Right};
    d.cells[6][3] = Cell{city::Crossing, Up};
    d.cells[6][8] = Cell{city::Crossing, Up};
    for (int c = 4; c <= 7; ++c) d.cells[5][c] = Cell{city::Tree, c % 4};
    // Facing its exit: tap the front. Facing away from it: tap the rear.
    d.vehicles.push_back(PlacedVehicle{city::Cars[1], 7, 3, Up, true});
    d.vehicles.push_back(PlacedVehicle{city::Cars[0], 3, 8, Up, true});
    d.timeLimitSeconds = 60;
    return d;
}

bool makeLevel(const LevelPlan& plan, const LevelRecipe& recipe, GeneratedLevel& out, std::string& why) {
    Design d;
    if (!firstDesign(plan, recipe.seed, d)) {
        why = "no first design";
        return false;
    }
    for (uint16_t step : recipe.steps) {
        if (!change(plan, recipe.seed, step, d)) {
            why = "change " + std::to_string(step) + " cannot be made";
            return false;
        }
    }
    if (!finish(plan, d, hardestStartOf(d), recipe.seed, out, why)) return false;
    out.recipe = recipe;
    return true;
}

bool searchLevel(const LevelPlan& plan, uint64_t seed, GeneratedLevel& out) {
    Design d;
    if (!firstDesign(plan, seed, d)) return false;
    HardestStart current = hardestStartOf(d);
    int taps = current.found && current.reachable <= MaxReachable ? current.taps : 0;
    LevelRecipe recipe{seed, {}};
    // The best design so far, for a climb that goes on past the plan's minimum.
    Design best = d;
    HardestStart bestStart = current;
    size_t bestSteps = 0;
    // Now and then a change that shortens the win a little is kept too, which
    // leads the climb off a plateau where no single change helps.
    Random downhill(seed ^ 0xA5A5A5A5u);
    for (int step = 1; step <= plan.climbSteps && step <= UINT16_MAX; ++step) {
        if (taps >= plan.minTaps && !plan.climbToEnd) break;
        Design changed = d;
        if (!change(plan, seed, step, changed)) continue;
        const HardestStart start = hardestStartOf(changed);
        if (!start.found || start.taps > plan.maxTaps || start.reachable > MaxReachable) continue;
        if (start.taps < taps && !(start.taps >= taps - 2 && downhill.chance(8))) continue;
        d = std::move(changed);
        current = start;
        taps = start.taps;
        recipe.steps.push_back(static_cast<uint16_t>(step));
        if (taps > (bestStart.found ? bestStart.taps : 0)) {
            best = d;
            bestStart = current;
            bestSteps = recipe.steps.size();
        }
    }
    if (plan.climbToEnd) {
        d = std::move(best);
        current = bestStart;
        recipe.steps.resize(bestSteps);
    }
    std::string why;
    if (!finish(plan, d, current, seed, out, why)) return false;
    out.recipe = recipe;
    return true;
}

bool findLevel(const LevelPlan& plan, uint64_t firstSeed, int attempts, GeneratedLevel& out) {
    for (int a = 0; a < attempts; ++a) {
        if (searchLevel(plan, firstSeed + static_cast<uint64_t>(a), out)) {
            out.attempts = a + 1;
            return true;
        }
    }
    return false;
}

}  // namespace levelgen

}  // namespace vantrel
