#include "report/output/print_job.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "app/guard.h"
#include "report/output/print_hooks.h"
#include "report/output/printing_dialog.h"
#include "report/page_painter.h"
#include "report/units.h"

namespace report {
namespace {

constexpr qint64 kSliceMs = 30;

}  // namespace

PrintJob::PrintJob(Report& report, QPrinter& printer)
    : printer_(printer), supply_(report, &printer) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &PrintJob::step);
}

PrintJob::~PrintJob() = default;

void PrintJob::run(QWidget* parent) {
    // Held so that a parent deleted while the dialog runs takes the dialog with it safely.
    QPointer<PrintingDialog> dialog = new PrintingDialog(parent);
    dialog_ = dialog;
    dialog->setProgressText(QStringLiteral("Processing page 1"));
    timer_.start();
    const int result = dialog->exec();
    timer_.stop();
    if (result != QDialog::Accepted && phase_ == Phase::Producing) cancelled_ = true;
    finish();
    delete dialog.data();
}

void PrintJob::step() {
    if (!dialog_ || !dialog_->isVisible()) return;
    // Pages go in slices of time, so the dialog repaints and hears Cancel a few dozen
    // times a second rather than once per page.
    QElapsedTimer slice;
    slice.start();
    bool stepped = true;
    do {
        stepped = app::guard([&] {
            if (phase_ == Phase::Producing)
                produce();
            else if (phase_ == Phase::Sending)
                send();
        });
    } while (stepped && phase_ != Phase::Done && dialog_ && slice.elapsed() < kSliceMs);
    // Whatever went wrong has been shown; the dialog must not stay open without work.
    if (!stepped) phase_ = Phase::Done;
    if (!dialog_) return;
    if (phase_ == Phase::Done) {
        dialog_->accept();
        return;
    }
    if (phase_ == Phase::Producing)
        dialog_->setProgressText(QStringLiteral("Processing page %1").arg(supply_.count() + 1));
    else
        dialog_->setProgressText(
            QStringLiteral("Sending page %1 of %2").arg(sent_).arg(order_.size()));
    timer_.start();
}

bool PrintJob::pastLastWantedPage() const {
    return printer_.printRange() == QPrinter::PageRange && printer_.toPage() > 0 &&
           supply_.count() >= printer_.toPage();
}

void PrintJob::produce() {
    if (!supply_.finished() && !pastLastWantedPage()) {
        app::guard([&] { supply_.produceNext(); });
        if (!supply_.finished() && !pastLastWantedPage()) return;
    }
    planSending();
    if (order_.empty()) {
        phase_ = Phase::Done;
        return;
    }
    beginSending();
}

void PrintJob::planSending() {
    int first = 0;
    int last = supply_.count() - 1;
    if (printer_.printRange() == QPrinter::PageRange) {
        if (printer_.fromPage() > 0) first = printer_.fromPage() - 1;
        if (printer_.toPage() > 0) last = std::min(last, printer_.toPage() - 1);
    }
    std::vector<int> pages;
    for (int index = first; index <= last; ++index) pages.push_back(index);
    if (printer_.pageOrder() == QPrinter::LastPageFirst) std::reverse(pages.begin(), pages.end());

    // A print system that makes no copies of its own (a PDF file) gets each copy sent.
    const int copies = printer_.supportsMultipleCopies() ? 1 : std::max(1, printer_.copyCount());
    order_.clear();
    if (printer_.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            order_.insert(order_.end(), pages.begin(), pages.end());
    } else {
        for (int page : pages) order_.insert(order_.end(), copies, page);
    }
}

void PrintJob::beginSending() {
    if (dialog_) dialog_->setCancellable(false);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
        painter_.reset();
        phase_ = Phase::Done;
        printerTrouble_ = true;
        printHooks().printerMessage(printerSetupProblemText(), dialog_);
        return;
    }
    painter_->scale(printer_.logicalDpiX() / kUnitsPerInch, printer_.logicalDpiY() / kUnitsPerInch);
    phase_ = Phase::Sending;
}

void PrintJob::send() {
    if (sent_ > 0) printer_.newPage();
    paintPage(supply_.page(order_[sent_]), *painter_);
    ++sent_;
    if (sent_ == order_.size()) phase_ = Phase::Done;
}

void PrintJob::finish() {
    phase_ = Phase::Done;
    // Ending the painter hands the job to the print system.
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
}

}  // namespace report
