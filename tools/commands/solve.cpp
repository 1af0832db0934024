// pushball-tool solve: the fewest moves that win a level, with one solution written as the
// MOVEs `pushball-tool play` takes.
#include <chrono>
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "level/LevelInfo.h"
#include "level/LevelParseError.h"
#include "tools/Command.h"
#include "rules/Solver.h"

namespace pb::tool {
namespace {

// Gathers the options and one LEVEL in any order, solves the grid and prints the verdict as text
// or as one line of JSON. All three verdicts exit with 0, since "unsolvable" and "gave up" are
// answers too; 2 is kept for bad input or usage.
int Run(const Args& args) {
    bool json = false;
    // The default limit comes from the solver's own options, so it is set in one place.
    uint64_t maxStates = rules::SolveOptions{}.maxStates;
    std::string level;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--max-states") {
            if (++i >= args.size()) return Fail("--max-states needs a number");
            try {
                size_t used = 0;
                long long n = std::stoll(args[i], &used);
                // stoll stops quietly at the first character that is no digit: "100x" gives 100
                // with 3 of 4 characters used. Throwing here sends that, zero and negatives to the
                // same message as text that stoll itself rejects or finds too large.
                if (used != args[i].size() || n <= 0) throw std::invalid_argument(args[i]);
                maxStates = uint64_t(n);
            } catch (const std::exception&) {
                return Fail("--max-states needs a positive number, not \"" + args[i] + "\"");
            }
        } else if (level.empty()) {
            level = args[i];
        } else {
            return Fail("solve takes one LEVEL, got another: " + args[i]);
        }
    }
    if (level.empty()) return Fail("usage: solve [--json] [--max-states N] LEVEL");
    std::string text;
    if (!ReadInput(level, text)) return 2;
    LevelGrid grid;
    try {
        grid = LevelInfo::StringToLevel(text);
    } catch (const LevelParseError& error) {
        return Fail(level + ": " + error.what());
    }

    rules::SolveOptions options;
    options.maxStates = maxStates;
    auto started = std::chrono::steady_clock::now();
    // Progress goes to stderr so that stdout carries nothing but the result. The lambda holds
    // started by reference, which works because Solve runs while started is in scope.
    options.progress = [&](int depth, uint64_t states) {
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(stderr, "solve: %llu states, searching %d moves deep, %.1f s\n", (unsigned long long)states,
                     depth, seconds);
    };
    rules::SolveResult result = rules::Solve(grid, options);

    bool solved = result.verdict == rules::SolveResult::Verdict::Solved;
    if (json) {
        nlohmann::ordered_json out;
        // Three answers need three values: true, false, and null when the search stopped at its
        // state limit.
        if (solved) out["solvable"] = true;
        else if (result.verdict == rules::SolveResult::Verdict::Unsolvable) out["solvable"] = false;
        else out["solvable"] = nullptr;
        // An unsolved level also shows 0 moves, so readers of the JSON must look at "solvable"
        // first.
        out["moves"] = solved ? result.moves : 0;
        out["solution"] = nlohmann::json::array();
        for (auto& step : result.solution) out["solution"].push_back(step.ToString());
        out["states"] = result.states;
        std::cout << out.dump() << "\n";
        return 0;
    }
    if (solved) {
        std::cout << "solvable in " << result.moves << " moves\nsolution:";
        for (auto& step : result.solution) std::cout << " " << step.ToString();
        std::cout << "\n";
    } else if (result.verdict == rules::SolveResult::Verdict::Unsolvable) {
        std::cout << "unsolvable\n";
    } else {
        std::cout << "gave up at the state limit\n";
    }
    std::cout << "states: " << result.states << "\n";
    return 0;
}

const Registration reg{"solve", "solve [--json] [--max-states N] LEVEL   fewest moves that win LEVEL (a level text file, or - for stdin)", &Run};

}  // namespace
}  // namespace pb::tool
