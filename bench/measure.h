#pragma once

// Timing and memory around the runs of one step.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <utility>

#include "bench/memory.h"
#include "bench/steps.h"

class QDialog;
class QWidget;

namespace bench {

// Runs `prepare` untimed and `work` timed, `runs` times; the peak memory covers them all.
template <class Prepare, class Work>
Measurement measure(int runs, Prepare&& prepare, Work&& work) {
    Measurement m;
    m.baseKiB = residentKiB();
    m.peakOfStep = resetPeak();
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        m.runsMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    m.peakKiB = peakResidentKiB();
    return m;
}

// Lets the window system deliver what is pending (repaints above all).
void settle();

// Counts the paint events a widget receives while it lives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget);
    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int count_ = 0;
};

// Closes a modal window once `painted` has painted with `ready` true, and tells how long
// after the start of `clock` that paint was done. Should that never come, the window
// closes after two minutes all the same.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget& painted, QDialog& window, const QElapsedTimer& clock,
               std::function<bool()> ready = {});
    double ms() const { return ms_; }  // -1 until then

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QDialog> window_;
    const QElapsedTimer& clock_;
    std::function<bool()> ready_;
    bool seen_ = false;
    double ms_ = -1;
};

// The number of pages of a PDF file by pdfinfo; -1 when it cannot tell.
int pdfPages(const QString& file);

}  // namespace bench
