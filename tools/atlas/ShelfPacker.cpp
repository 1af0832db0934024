/*
 * Fills each page with rows from left to right, starting a new row when the width runs out and a
 * new page when the height does. It sorts indices rather than the sizes, so each result lands at
 * its rectangle's original position.
 */
#include "tools/atlas/ShelfPacker.h"

#include <algorithm>
#include <numeric>

namespace pb::atlas {

std::vector<PackedRect> ShelfPacker::Pack(const std::vector<std::pair<int, int>>& sizes, std::vector<int>& pageHeights) const {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
    std::vector<PackedRect> out(sizes.size());
    pageHeights.assign(1, 0);
    int page = 0, x = 0, shelfY = 0, shelfHeight = 0;
    for (size_t i : order) {
        auto [w, h] = sizes[i];
        if (x + w > width_) {  // next shelf
            shelfY += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        // Heights only fall along the order, so this fires just for a shelf's first rectangle.
        // With shelfY at 0 the page is still fresh and is kept.
        if (shelfY + h > maxHeight_ && shelfY > 0) {  // next page
            ++page;
            pageHeights.push_back(0);
            x = shelfY = shelfHeight = 0;
        }
        out[i] = {page, x, shelfY};
        x += w;
        shelfHeight = std::max(shelfHeight, h);
        pageHeights[page] = std::max(pageHeights[page], shelfY + shelfHeight);
    }
    return out;
}

}  // namespace pb::atlas
