#pragma once

#include "Profile.h"

#include <array>
#include <optional>

namespace kq {

struct GridPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

// Where each of the 18 footswitch cells of a page stands for a model, relative to the page.
using GridPositions = std::array<GridPoint, 18>;

inline constexpr GridPoint kHiddenCell{-100, -100};

// The position table of a model code with the profile's grid offset added to every used position;
// nothing for a code that names no model.
std::optional<GridPositions> gridPositions(int model, Profile profile);

// The KQ-18 base table without offset: where the cells stand before the first model is applied.
GridPositions initialGridPositions();

// Offset of the Presets tab cells relative to the grid positions.
GridPoint presetsOffset(Profile profile);

} // namespace kq
