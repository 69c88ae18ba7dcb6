#pragma once

// The report's stored printer setup applied to a printer for one print.

class QPrinter;

namespace report {

class Report;

// Paper, margins, orientation, copies, the job's document name and the printer ("Default":
// the platform's default, else its first printer). Pages are drawn from the paper's corner.
void applyPrinterSetup(const Report& report, QPrinter& printer);

}  // namespace report
