/*
 * Finds the arrangement farthest from a win by building the full state graph over all
 * arrangements, then counts the positions reachable from it with a forward breadth-first walk.
 * Each check that fails (unsupported board, too many vehicles or arrangements, incomplete graph)
 * returns found false, with the counts filled in up to that point.
 */
#include "tools/levelgen/GraphClusterSearch.h"

#include <vector>

#include "play/PositionModel.h"
#include "play/StateGraph.h"
#include "tools/levelgen/Arranger.h"

namespace vantrel {

namespace levelgen {

HardestStart findHardestStartThroughGraph(const solver::Board& board, const ClusterLimits& limits) {
    HardestStart result;
    if (!solver::checkSupported(board).empty() || board.vehicles.size() > solver::MaxVehicles) return result;
    solver::PositionModel model(board);
    std::vector<solver::State> arrangements;
    if (!Arranger(board, model).run(arrangements, limits.maxArrangements) || arrangements.empty()) return result;
    result.arrangements = arrangements.size();

    solver::StateGraph graph(model, arrangements, limits.maxPositions);
    if (!graph.complete()) return result;
    result.positions = graph.size();

    // The arrangements are the first positions of the graph.
    uint32_t best = 0;
    // The arrangements hold graph indices 0 upward, so this scan picks the longest win; on a tie
    // the lowest index stays.
    for (uint32_t i = 1; i < arrangements.size(); ++i)
        if (graph.distanceToWin(i) > graph.distanceToWin(best)) best = i;
    if (graph.distanceToWin(best) <= 0) return result;

    std::vector<char> seen(graph.size(), 0);
    std::vector<uint32_t> queue{best};
    seen[best] = 1;
    // queue also serves as the visited list, so its final size is the reachable count.
    for (size_t head = 0; head < queue.size(); ++head)
        for (uint32_t m = graph.firstMove(queue[head]); m < graph.endMove(queue[head]); ++m) {
            const uint32_t to = graph.moveTarget(m);
            if (!seen[to]) {
                seen[to] = 1;
                queue.push_back(to);
            }
        }

    result.found = true;
    result.board = model.boardAt(board, graph.state(best));
    result.taps = graph.distanceToWin(best);
    result.reachable = queue.size();
    return result;
}

}  // namespace levelgen

}  // namespace vantrel
