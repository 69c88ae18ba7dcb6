#pragma once

// The modal "Printing" dialog: a progress text and a Cancel button, open while a print job
// produces and sends its pages.

#include <QDialog>

class QLabel;
class QPushButton;

namespace report {

class PrintingDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintingDialog(QWidget* parent = nullptr);

    QString progressText() const;
    void setProgressText(const QString& text);
    QPushButton* cancelButton() const { return cancelButton_; }

    // While the pages go to the print system the job can no longer be taken back, so Cancel,
    // Escape and the close box do nothing.
    void setCancellable(bool cancellable);
    bool cancellable() const { return cancellable_; }

public slots:
    void reject() override;

private:
    QLabel* progress_;
    QPushButton* cancelButton_;
    bool cancellable_ = true;
};

}  // namespace report
