#pragma once

// Draws a produced page on any paint device at any scale: the preview, printers and
// PDF share it.

class QPainter;

namespace report {

struct Page;

// The painter's transform maps 1 unit = 0.001 mm with (0,0) at the paper's top left;
// callers set it, e.g. painter.scale(dpi / kUnitsPerInch, dpi / kUnitsPerInch), plus
// any translation (a scale and a translation only: text is set upright).
void paintPage(const Page& page, QPainter& painter);

}  // namespace report
