#include "tools/levelgen/Generator.h"

#include <algorithm>
#include <cmath>

#include "tools/levelgen/Random.h"

namespace levelgen {

namespace {

// Brick ids of the catalogue that the designs use.
namespace city {
constexpr int Asphalt = 100, Road = 101, Crossing = 103, Stopline = 104, Arrow = 105, Parking = 108,
              Manhole = 109;
constexpr int Building = 110, Rooftop = 111, Wall = 112, Tree = 113, Lamp = 114, Hydrant = 115, Barrier = 116,
              Water = 117;
constexpr int Exit = 118, Tunnel = 119;
constexpr int Cars[] = {500, 502, 504, 506, 508, 510};
constexpr int Trucks[] = {512, 515};
}  // namespace city
namespace docks {
constexpr int Pier = 200, Gravel = 201, Rails = 202;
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

struct Layout {
    bool open[Rows][Cols] = {};
    bool street[Rows][Cols] = {};  // open cells outside the lot
    bool vertical[Rows][Cols] = {};
    std::vector<ExitSpot> exits;
};

int lengthOf(int brickId) {
    const catalogue::Entry* e = itemById(brickId);
    return e ? e->length : 2;
}

bool isExitCell(const Layout& l, int r, int c) {
    for (const ExitSpot& e : l.exits)
        if (e.row == r && e.col == c) return true;
    return false;
}

// Opens the lot (r0, c0, h, w) and up to `streets` streets from its sides to the
// edges of the board, where the exits are. sides: bit mask of the sides allowed.
void addLot(Random& rng, Layout& l, int r0, int c0, int h, int w, int streets, int sides) {
    for (int r = r0; r < r0 + h; ++r)
        for (int c = c0; c < c0 + w; ++c) l.open[r][c] = true;
    size_t before = l.exits.size();
    int tries = 0;
    while (static_cast<int>(l.exits.size() - before) < streets && tries++ < 50) {
        int side = rng.below(4);
        if (!(sides & (1 << side))) continue;
        int r = 0, c = 0, dr = 0, dc = 0;
        if (side == Up) { c = rng.between(c0, c0 + w - 1); r = r0 - 1; dr = -1; }
        if (side == Down) { c = rng.between(c0, c0 + w - 1); r = r0 + h; dr = 1; }
        if (side == Left) { r = rng.between(r0, r0 + h - 1); c = c0 - 1; dc = -1; }
        if (side == Right) { r = rng.between(r0, r0 + h - 1); c = c0 + w; dc = 1; }
        bool clash = false;
        for (const ExitSpot& e : l.exits) {
            if ((side == Up || side == Down) && (e.direction == Up || e.direction == Down) && std::abs(e.col - c) < 2)
                clash = true;
            if ((side == Left || side == Right) && (e.direction == Left || e.direction == Right) &&
                std::abs(e.row - r) < 2)
                clash = true;
        }
        if (clash) continue;
        while (r >= 0 && r < Rows && c >= 0 && c < Cols) {
            l.open[r][c] = true;
            l.street[r][c] = true;
            l.vertical[r][c] = (dr != 0);
            if (r + dr < 0 || r + dr >= Rows || c + dc < 0 || c + dc >= Cols) {
                l.exits.push_back(ExitSpot{r, c, side});
                break;
            }
            r += dr;
            c += dc;
        }
    }
}

// One parking lot for the early levels; two lots side by side, a vehicle to
// steal in each, for the long ones.
Layout makeLayout(Random& rng, const LevelPlan& plan) {
    Layout l;
    int hardness = std::clamp(plan.number, 1, 60);
    if (plan.lots >= 2) {
        int h1 = rng.between(6, 9), h2 = rng.between(6, 9);
        int w1 = rng.between(4, 5), w2 = rng.between(4, 5);
        int r1 = rng.between(1, Rows - 1 - h1), r2 = rng.between(1, Rows - 1 - h2);
        int c1 = 1 + rng.below(6 - w1), c2 = 7 + rng.below(5 - w2);
        addLot(rng, l, r1, c1, h1, w1, 1, (1 << Up) | (1 << Down));
        addLot(rng, l, r2, c2, h2, w2, 1, (1 << Up) | (1 << Down));
        return l;
    }
    int w = std::clamp(rng.between(4, 6) + hardness / 20, 4, 8);
    int h = std::clamp(rng.between(4, 6) + hardness / 15, 4, 9);
    int r0 = rng.between(1, Rows - 1 - h);
    int c0 = rng.between(1, Cols - 1 - w);
    int streets = std::clamp(rng.between(1, 2) + (plan.stolen > 1 ? 1 : 0), 1, 4);
    addLot(rng, l, r0, c0, h, w, streets, 15);
    return l;
}

struct Occupancy {
    bool taken[Rows][Cols] = {};
};

bool fits(const Layout& l, const Occupancy& o, int r, int c, int length, bool vertical) {
    for (int k = 0; k < length; ++k) {
        int rr = r + (vertical ? k : 0), cc = c + (vertical ? 0 : k);
        if (rr < 0 || rr >= Rows || cc < 0 || cc >= Cols) return false;
        if (!l.open[rr][cc] || isExitCell(l, rr, cc) || o.taken[rr][cc]) return false;
    }
    return true;
}

void mark(Occupancy& o, const PlacedVehicle& v) {
    bool vertical = v.direction == Up || v.direction == Down;
    for (int k = 0; k < lengthOf(v.brickId); ++k) o.taken[v.row + (vertical ? k : 0)][v.col + (vertical ? 0 : k)] = true;
}

Occupancy occupancyOf(const std::vector<PlacedVehicle>& vehicles) {
    Occupancy o;
    for (const PlacedVehicle& v : vehicles) mark(o, v);
    return o;
}

int pickVehicle(Random& rng, const LevelPlan& plan, bool stolen) {
    if (plan.docks) {
        int roll = rng.below(100);
        if (stolen || roll < 55) return docks::Cars[rng.below(2)];
        if (roll < 85) return docks::Trucks[rng.below(2)];
        return docks::Long[rng.below(2)];
    }
    if (stolen || rng.chance(70)) return city::Cars[rng.below(6)];
    return city::Trucks[rng.below(2)];
}

// A vehicle at a random free place (any line), or false.
bool placeRandom(Random& rng, const Layout& l, const LevelPlan& plan, std::vector<PlacedVehicle>& vehicles) {
    Occupancy o = occupancyOf(vehicles);
    int id = pickVehicle(rng, plan, false);
    int length = lengthOf(id);
    for (int attempt = 0; attempt < 60; ++attempt) {
        int r = rng.below(Rows), c = rng.below(Cols);
        bool vertical = rng.chance(50);
        if (l.street[r][c]) vertical = l.vertical[r][c];
        if (!fits(l, o, r, c, length, vertical)) continue;
        int direction = vertical ? (rng.chance(50) ? Up : Down) : (rng.chance(50) ? Left : Right);
        vehicles.push_back(PlacedVehicle{id, r, c, direction, false});
        return true;
    }
    return false;
}

// A vehicle to steal in the line of an exit, so that it can drive out through it.
bool placeStolen(Random& rng, const Layout& l, const LevelPlan& plan, std::vector<PlacedVehicle>& vehicles,
                 int which) {
    if (l.exits.empty()) return false;
    Occupancy o = occupancyOf(vehicles);
    int id = pickVehicle(rng, plan, true);
    int length = lengthOf(id);
    for (int attempt = 0; attempt < 60; ++attempt) {
        const ExitSpot& e = plan.lots >= 2 ? l.exits[static_cast<size_t>(which) % l.exits.size()]
                                           : l.exits[static_cast<size_t>(rng.below(static_cast<int>(l.exits.size())))];
        bool vertical = (e.direction == Up || e.direction == Down);
        int r = vertical ? rng.below(Rows) : e.row;
        int c = vertical ? e.col : rng.below(Cols);
        if (!fits(l, o, r, c, length, vertical)) continue;
        // Not right next to its exit: the first taps should not be the last.
        int distance = vertical ? (e.direction == Up ? r - e.row : e.row - (r + length - 1))
                                : (e.direction == Left ? c - e.col : e.col - (c + length - 1));
        if (distance < (plan.lots >= 2 ? 4 : 2) && attempt < 40) continue;
        int direction = vertical ? (rng.chance(50) ? Up : Down) : (rng.chance(50) ? Left : Right);
        vehicles.push_back(PlacedVehicle{id, r, c, direction, true});
        return true;
    }
    return false;
}

void decorate(Random& rng, const Layout& l, const LevelPlan& plan, LevelDesign& d) {
    int pattern = rng.below(3);
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Cols; ++c) {
            Cell& cell = d.cells[r][c];
            cell.direction = 0;
            bool nearOpen = false;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    int rr = r + dr, cc = c + dc;
                    if (rr >= 0 && rr < Rows && cc >= 0 && cc < Cols && l.open[rr][cc]) nearOpen = true;
                }
            if (isExitCell(l, r, c)) {
                for (const ExitSpot& e : l.exits)
                    if (e.row == r && e.col == c) cell.direction = e.direction;
                cell.brickId = plan.docks ? (rng.chance(50) ? docks::Gate : docks::Ramp)
                                          : (rng.chance(60) ? city::Exit : city::Tunnel);
            } else if (l.street[r][c]) {
                cell.direction = l.vertical[r][c] ? Up : Right;
                if (plan.docks) {
                    cell.brickId = l.vertical[r][c] && rng.chance(50) ? docks::Rails : docks::Gravel;
                } else {
                    int roll = rng.below(100);
                    cell.brickId = roll < 70 ? city::Road : roll < 80 ? city::Manhole : roll < 90 ? city::Arrow
                                                                                               : city::Crossing;
                }
            } else if (l.open[r][c]) {
                cell.brickId = plan.docks ? docks::Pier : (rng.chance(85) ? city::Parking : city::Asphalt);
                cell.direction = rng.chance(50) ? Up : Down;
            } else if (plan.docks) {
                bool edge = (r == 0 || r == Rows - 1 || c == 0 || c == Cols - 1);
                if (edge && !nearOpen) cell.brickId = docks::Harbour;
                else if (nearOpen && rng.chance(25)) cell.brickId = rng.chance(50) ? docks::Bollard : docks::Fence;
                else cell.brickId = ((r / 2 + c / 3 + pattern) % 3 == 0) ? docks::Shed
                                    : ((r + c) % 2 ? docks::Container : docks::Crates);
                cell.direction = rng.below(4);
            } else {
                if (nearOpen && rng.chance(30)) {
                    int roll = rng.below(4);
                    cell.brickId = roll == 0 ? city::Tree : roll == 1 ? city::Lamp : roll == 2 ? city::Hydrant
                                                                                          : city::Barrier;
                } else if (pattern == 2 && (r == 0 || r == Rows - 1) && !nearOpen) {
                    cell.brickId = city::Water;
                } else {
                    int block = (r / 3 + c / 3 + pattern) % 4;
                    cell.brickId = block == 0 ? city::Rooftop : block == 3 ? city::Wall : city::Building;
                    if (!nearOpen && rng.chance(15)) cell.brickId = city::Tree;
                }
                cell.direction = rng.below(4);
            }
        }
    }
    // A stop line before every exit on a city street.
    if (!plan.docks) {
        for (const ExitSpot& e : l.exits) {
            int r = e.row - (e.direction == Up ? -1 : e.direction == Down ? 1 : 0);
            int c = e.col - (e.direction == Left ? -1 : e.direction == Right ? 1 : 0);
            if (r >= 0 && r < Rows && c >= 0 && c < Cols && l.street[r][c]) {
                d.cells[r][c].brickId = city::Stopline;
                d.cells[r][c].direction = (e.direction + 2) % 4;
            }
        }
    }
}

int tapsOf(const solver::Result& r) { return static_cast<int>(r.taps.size()); }

}  // namespace

LevelPlan planFor(int number, int count) {
    LevelPlan p;
    p.number = number;
    double t = count > 2 ? static_cast<double>(number - 2) / (count - 2) : 1.0;
    t = std::clamp(t, 0.0, 1.0);
    int target = static_cast<int>(std::lround(3 + t * 24));  // 3 .. 27
    p.minTaps = std::max(2, target - 1);
    p.maxTaps = target + 2;
    if (number >= count - 4) p.minTaps = std::max(p.minTaps, 25);
    p.stolen = number < 8 ? 1 : (number % 5 == 0 ? 3 : (number % 3 == 0 ? 2 : 1));
    if (number > 30) {
        p.lots = 2;
        p.stolen = 2;
    }
    p.minVehicles = 2 + static_cast<int>(t * 8);
    p.maxVehicles = std::min(solver::MaxVehicles, 6 + static_cast<int>(t * 12));
    p.docks = (number % 4 == 3);
    return p;
}

int timeLimitFor(const LevelPlan& plan, const solver::Result& solution, int count) {
    int frames = 0;
    for (const solver::Tap& t : solution.taps) frames += solver::framesForTap(t);
    double t = count > 1 ? static_cast<double>(plan.number - 1) / (count - 1) : 1.0;
    double perTap = 7.0 - 4.0 * t;     // seconds of thinking per tap: 7 down to 3
    double base = 20.0 - 8.0 * t;      // and a little to read the board: 20 down to 12
    double seconds = frames / 60.0 + base + perTap * tapsOf(solution);
    int limit = static_cast<int>(std::ceil(seconds / 5.0) * 5.0);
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

bool generateFromSeed(const LevelPlan& plan, uint64_t seed, GeneratedLevel& out) {
    Random rng(seed * 0x2545F4914F6CDD1Dull + static_cast<uint64_t>(plan.number));
    Layout layout = makeLayout(rng, plan);
    if (layout.exits.empty()) return false;

    LevelDesign design;
    decorate(rng, layout, plan, design);
    std::vector<PlacedVehicle> vehicles;
    for (int i = 0; i < plan.stolen; ++i)
        if (!placeStolen(rng, layout, plan, vehicles, i)) return false;
    while (static_cast<int>(vehicles.size()) < plan.minVehicles)
        if (!placeRandom(rng, layout, plan, vehicles)) break;

    solver::Limits limits;
    limits.maxStates = 400000;
    design.vehicles = vehicles;
    solver::Result best = solver::solve(toBoard(design), limits);
    int bestTaps = best.status == solver::Result::Status::Solved ? tapsOf(best) : -1;

    // Climb: change the parked vehicles and keep what makes the shortest win longer.
    int iterations = 150 + plan.number * 12;
    for (int it = 0; it < iterations && bestTaps < plan.minTaps + 1; ++it) {
        std::vector<PlacedVehicle> trial = design.vehicles;
        int op = rng.below(100);
        int parked = static_cast<int>(trial.size()) - plan.stolen;
        if ((op < 45 || parked == 0) && static_cast<int>(trial.size()) < plan.maxVehicles) {
            if (!placeRandom(rng, layout, plan, trial)) continue;
        } else if (op < 60 && parked > 0) {
            trial.erase(trial.begin() + plan.stolen + rng.below(parked));
        } else if (op < 85 && parked > 0) {
            trial.erase(trial.begin() + plan.stolen + rng.below(parked));
            if (!placeRandom(rng, layout, plan, trial)) continue;
        } else {
            PlacedVehicle& v = trial[static_cast<size_t>(rng.below(static_cast<int>(trial.size())))];
            v.direction = (v.direction + 2) % 4;
        }
        LevelDesign candidate = design;
        candidate.vehicles = trial;
        solver::Result r = solver::solve(toBoard(candidate), limits);
        if (r.status != solver::Result::Status::Solved) continue;
        int taps = tapsOf(r);
        if (taps > plan.maxTaps) continue;
        if (taps >= bestTaps) {
            design = candidate;
            best = r;
            bestTaps = taps;
        }
    }
    if (bestTaps < plan.minTaps || bestTaps > plan.maxTaps) return false;
    out.design = design;
    out.solution = best;
    out.seed = seed;
    return true;
}

bool generateLevel(const LevelPlan& plan, uint64_t firstSeed, int maxAttempts, GeneratedLevel& out) {
    for (int a = 0; a < maxAttempts; ++a) {
        if (generateFromSeed(plan, firstSeed + static_cast<uint64_t>(a), out)) {
            out.attempts = a + 1;
            return true;
        }
    }
    return false;
}

}  // namespace levelgen
