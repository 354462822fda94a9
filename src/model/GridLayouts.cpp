#include "GridLayouts.h"

#include <vector>

namespace kq {

namespace {

GridPositions table(const std::vector<int>& rowsY, const std::vector<int>& columnsX, GridPoint offset) {
    GridPositions positions;
    positions.fill(kHiddenCell);
    std::size_t p = 0;
    for (int y : rowsY) {
        for (int x : columnsX) {
            positions[p++] = GridPoint{x + offset.x, y + offset.y};
        }
    }
    return positions;
}

GridPoint gridOffset(Profile profile) {
    return profile == Profile::MacOS ? GridPoint{10, -25} : GridPoint{-5, 0};
}

const std::vector<int> kSixColumns{10, 90, 170, 250, 330, 410};

} // namespace

std::optional<GridPositions> gridPositions(int model, Profile profile) {
    const GridPoint off = gridOffset(profile);
    switch (model) {
    case 15:
        return table({330}, {40, 120, 200, 280, 360}, off);
    case 23:
        return table({330, 210}, {120, 200, 280}, off);
    case 33:
        return table({330, 210, 90}, {120, 200, 280}, off);
    case 34:
        return table({330, 210, 90}, {90, 170, 250, 330}, off);
    case 26:
        return table({330, 210}, kSixColumns, off);
    case 36:
        return table({330, 210, 90}, kSixColumns, off);
    case 22:
        return profile == Profile::MacOS ? table({360, 240, 120}, kSixColumns, off)
                                         : table({330, 210, 90}, kSixColumns, off);
    default:
        return std::nullopt;
    }
}

GridPositions initialGridPositions() {
    return table({330, 210, 90}, kSixColumns, GridPoint{0, 0});
}

GridPoint presetsOffset(Profile profile) {
    return profile == Profile::MacOS ? GridPoint{-15, 35} : GridPoint{5, 0};
}

} // namespace kq
