#pragma once

// The system colours the window uses, read from the application palette.

#include <QColor>
#include <QPalette>

namespace app {

enum SystemColor {
    clBtnFace,        // face of panels, buttons and the form
    clBtnHighlight,   // lit edge of a bevel
    clBtnShadow,      // shaded edge of a bevel
    cl3DLight,        // between face and lit edge
    clActiveCaption,  // the accent colour stands in for the active title bar
    clWindowText,
    clHighlight,
    clHighlightText,
};

QPalette::ColorRole paletteRole(SystemColor color);
QColor systemColor(SystemColor color, const QPalette& palette);
// From the application palette.
QColor systemColor(SystemColor color);

}  // namespace app
