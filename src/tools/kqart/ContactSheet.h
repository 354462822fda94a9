#pragma once

#include <QImage>

namespace kq::art {

// All pictures side by side on the window's black, each named below, decoded from the bytes that
// would be written, so that the set can be judged as a whole.
QImage contactSheet();

} // namespace kq::art
