#pragma once

#include <QStringList>

namespace kq::art {

// Checks the encoders against Qt's own GIF and ICO readers and every drawing against its size.
// Returns the failures found, none when all is well.
QStringList selfTest();

} // namespace kq::art
