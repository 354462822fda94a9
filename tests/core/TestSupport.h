#pragma once

#include "image/HexImage.h"

#include <string>

namespace kq::test {

inline std::string dataPath(const std::string& name) { return std::string(KQ_TEST_DATA_DIR) + "/" + name; }

} // namespace kq::test
