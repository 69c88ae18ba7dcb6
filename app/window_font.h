#pragma once

// The window font: "MS Sans Serif" at a character height of 11 pixels, or its nearest stand-in.

#include <QFont>

namespace app {

QFont windowFont();
QFont boldWindowFont();

}  // namespace app
