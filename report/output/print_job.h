#pragma once

// One print of a report on a printer the print dialog has set up: the pages are produced
// with the printer's text metrics inside the modal printing dialog, then sent as one job.
// Cancel stops the production before anything reaches the print system; an error in the
// production is shown while the dialog stays open and the pages produced before it are sent.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

#include "report/output/page_supply.h"

class QPainter;
class QPrinter;
class QWidget;

namespace report {

class PrintingDialog;
class Report;

class PrintJob : public QObject {
    Q_OBJECT
public:
    PrintJob(Report& report, QPrinter& printer);
    ~PrintJob() override;

    // Runs the printing dialog until the job has been sent or cancelled.
    void run(QWidget* parent);

    bool cancelled() const { return cancelled_; }
    bool printerTrouble() const { return printerTrouble_; }
    int pagesSent() const { return static_cast<int>(sent_); }

private:
    enum class Phase { Producing, Sending, Done };

    void step();
    void produce();
    void send();
    void beginSending();
    void finish();
    bool pastLastWantedPage() const;
    void planSending();

    QPrinter& printer_;
    PageSupply supply_;
    QPointer<PrintingDialog> dialog_;
    QTimer timer_;
    std::unique_ptr<QPainter> painter_;
    std::vector<int> order_;  // page indexes in the order they go out, copies included
    std::size_t sent_ = 0;
    Phase phase_ = Phase::Producing;
    bool cancelled_ = false;
    bool printerTrouble_ = false;
};

}  // namespace report
