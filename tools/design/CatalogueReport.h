// `pushball-tool catalogue report`: every level of a catalogue solved, one line each (number,
// title, mechanics, par, states explored), and the totals.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "rules/BoardLayout.h"

namespace pb::design {

using rules::CellGrid;

struct CatalogueLevel {
    std::string title;
    CellGrid grid;
    int storedMoves = 0;  // the par the catalogue gives
};

// Prints the report; answers how many levels are unsolved or have a stored par other than the
// solver's minimum.
int PrintCatalogueReport(const std::vector<CatalogueLevel>& levels, std::FILE* out);

}  // namespace pb::design
