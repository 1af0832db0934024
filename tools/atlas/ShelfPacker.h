// Packs rectangles into pages row by row ("shelves"), tallest first: simple, and tight
// enough for a few dozen sprites.
#pragma once

#include <vector>

namespace pb::atlas {

struct PackedRect {
    int page = 0, x = 0, y = 0;
};

class ShelfPacker {
public:
    ShelfPacker(int pageWidth, int maxPageHeight) : width_(pageWidth), maxHeight_(maxPageHeight) {}
    // Places rectangles (w, h) and returns where each went, in the order given; pageHeights
    // gets each page's used height.
    std::vector<PackedRect> Pack(const std::vector<std::pair<int, int>>& sizes, std::vector<int>& pageHeights) const;

private:
    int width_, maxHeight_;
};

}  // namespace pb::atlas
