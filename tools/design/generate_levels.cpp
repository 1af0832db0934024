// pushball-level-generator: random candidate levels for the catalogue, each solved, for a
// designer to pick from. One recipe per run, given as options; prints one line per candidate:
//
//     PAR STATES moves=.. taps=.. push=.. carries=.. twins=.. black=.. | 64 codes
//
// Candidates whose solution does not use every mechanic asked for with --need are dropped.
// With --rate alone it reads levels (64 codes a line) and prints how many of the legal first
// moves lose the par: a level where most first moves are fine is rarely worth playing.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "rules/Rules.h"
#include "rules/Solver.h"
#include "tools/design/Replay.h"

using namespace pb::rules;
using pb::design::Replay;
using pb::design::SolutionUse;

namespace {

struct Recipe {
    int rows = 4, cols = 4, gaps = 0;
    int white = 1, goals = 1, black = 0, directional = 0, rotatable = 0, bluePairs = 0, redPairs = 0;
    int minPar = 1, maxPar = 99;
    int count = 10;
    int tries = 20000;
    unsigned seed = 1;
    uint64_t maxStates = 300000;
    std::string need;  // letters: c chain push, d carry, t tap, b twin, k black pushed, r retrigger
};

bool Option(int& i, int argc, char** argv, const char* name, int& value) {
    if (std::string(argv[i]) != name || i + 1 >= argc) return false;
    value = std::atoi(argv[++i]);
    return true;
}

}  // namespace

// How forgiving a level is: of the first moves the player can make, how many lose the par.
// Reads levels as lines of 64 codes and prints "TRAPS LEGAL" for each.
int Rate() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        CellGrid grid;
        for (auto& row : grid)
            for (auto& code : row) in >> code;
        BoardLayout layout(grid);
        Rules rules(layout);
        Position start = Position::Start(layout);
        rules.Settle(start);
        SolveResult best = Solve(layout, start);
        int legal = 0, traps = 0;
        for (int ball = 0; ball < layout.BallCount() && best.verdict == SolveResult::Verdict::Solved; ++ball) {
            for (int d = 0; d < 4; ++d) {
                Position next = start;
                if (!rules.IsPlayable(ball) || rules.Apply(next, ball, Dir(d)) != MoveResult::Settled) continue;
                ++legal;
                bool won = rules.IsWon(next);
                SolveResult rest = won ? SolveResult{} : Solve(layout, next);
                int total = won ? 1 : rest.verdict == SolveResult::Verdict::Solved ? 1 + rest.moves : 1000;
                if (total > best.moves) ++traps;
            }
        }
        std::printf("%d %d\n", traps, legal);
        std::fflush(stdout);
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--rate") return Rate();
    Recipe r;
    for (int i = 1; i < argc; ++i) {
        int seed = 0, states = 0;
        if (Option(i, argc, argv, "--rows", r.rows) || Option(i, argc, argv, "--cols", r.cols) ||
            Option(i, argc, argv, "--gaps", r.gaps) || Option(i, argc, argv, "--white", r.white) ||
            Option(i, argc, argv, "--goals", r.goals) || Option(i, argc, argv, "--black", r.black) ||
            Option(i, argc, argv, "--dir", r.directional) || Option(i, argc, argv, "--rot", r.rotatable) ||
            Option(i, argc, argv, "--blue", r.bluePairs) || Option(i, argc, argv, "--red", r.redPairs) ||
            Option(i, argc, argv, "--min-par", r.minPar) || Option(i, argc, argv, "--max-par", r.maxPar) ||
            Option(i, argc, argv, "--count", r.count) || Option(i, argc, argv, "--tries", r.tries))
            continue;
        if (Option(i, argc, argv, "--seed", seed)) { r.seed = unsigned(seed); continue; }
        if (Option(i, argc, argv, "--max-states", states)) { r.maxStates = uint64_t(states); continue; }
        if (std::string(argv[i]) == "--need" && i + 1 < argc) { r.need = argv[++i]; continue; }
        std::fprintf(stderr, "pushball-level-generator: unknown option %s\n", argv[i]);
        return 2;
    }
    std::mt19937 rng(r.seed);
    std::set<std::string> printed;
    int found = 0;
    int top = (8 - r.rows) / 2, left = (8 - r.cols) / 2;
    for (int attempt = 0; attempt < r.tries && found < r.count; ++attempt) {
        CellGrid grid;
        for (auto& row : grid) row.fill(110);
        std::vector<int> cells;
        for (int y = 0; y < r.rows; ++y)
            for (int x = 0; x < r.cols; ++x) cells.push_back((top + y) * 8 + left + x);
        std::shuffle(cells.begin(), cells.end(), rng);
        size_t next = 0;
        auto take = [&]() { return next < cells.size() ? cells[next++] : -1; };
        int kinds[64];
        int balls[64];
        int ids[64];
        for (int c = 0; c < 64; ++c) kinds[c] = 1, balls[c] = 1, ids[c] = 0;
        for (int c : cells) kinds[c] = 2;
        bool ok = true;
        auto place = [&](int n, auto fill) {
            for (int i = 0; i < n; ++i) {
                int c = take();
                if (c < 0) { ok = false; return; }
                fill(c, i);
            }
        };
        place(r.gaps, [&](int c, int) { kinds[c] = 1; });
        place(r.goals, [&](int c, int) { kinds[c] = 3; });
        place(r.directional, [&](int c, int) { kinds[c] = 4; ids[c] = int(rng() % 4); });
        place(r.rotatable, [&](int c, int) { kinds[c] = 5; ids[c] = int(rng() % 4); });
        // Balls go on plain cells only, so that nothing is carried before the first move and
        // no goal starts filled.
        std::vector<int> plain;
        for (size_t i = next; i < cells.size(); ++i) plain.push_back(cells[i]);
        size_t p = 0;
        auto ball = [&](int n, int colour, bool pairs) {
            for (int i = 0; i < n * (pairs ? 2 : 1); ++i) {
                if (p >= plain.size()) { ok = false; return; }
                int c = plain[p++];
                balls[c] = colour;
                ids[c] = pairs ? i / 2 : 0;
            }
        };
        ball(r.white, 2, false);
        ball(r.black, 3, false);
        ball(r.bluePairs, 5, true);
        ball(r.redPairs, 4, true);
        if (!ok) continue;
        for (int c = 0; c < 64; ++c) grid[c / 8][c % 8] = kinds[c] * 100 + balls[c] * 10 + ids[c];
        // Red and blue symbols must not collide with the cell's direction digit: balls sit on
        // plain cells, so the units digit is the symbol alone.
        SolveOptions options;
        options.maxStates = r.maxStates;
        SolveResult result = Solve(grid, options);
        if (result.verdict != SolveResult::Verdict::Solved) continue;
        if (result.moves < r.minPar || result.moves > r.maxPar) continue;
        SolutionUse use = Replay(grid, result.solution);
        if (!use.valid) continue;
        bool needed = true;
        for (char ch : r.need) {
            if (ch == 'c' && use.longestPush < 2) needed = false;
            if (ch == 'd' && use.carries == 0) needed = false;
            if (ch == 't' && use.taps == 0) needed = false;
            if (ch == 'b' && use.twinMoves == 0) needed = false;
            if (ch == 'k' && !use.blackPushed) needed = false;
            if (ch == 'r' && use.retriggers == 0) needed = false;
        }
        if (!needed) continue;
        std::string codes;
        for (auto& row : grid)
            for (int v : row) codes += std::to_string(v) + " ";
        if (!printed.insert(codes).second) continue;
        ++found;
        std::printf("%d %llu moves=%d taps=%d push=%d carries=%d retriggers=%d twins=%d black=%d | %s\n",
                    result.moves, (unsigned long long)result.states, use.moves, use.taps, use.longestPush,
                    use.carries, use.retriggers, use.twinMoves, use.blackPushed ? 1 : 0, codes.c_str());
        std::fflush(stdout);
    }
    return 0;
}
