#include "report/output/print_hooks.h"

#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/application.h"

namespace report {
namespace {

bool platformOffersPrinter() {
    return !QPrinterInfo::availablePrinterNames().isEmpty() ||
           !QPrinterInfo::defaultPrinterName().isEmpty();
}

bool showPrintDialog(QPrinter& printer, QWidget* parent) {
    // Held so that a parent deleted while the dialog runs takes the dialog with it safely.
    QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, parent);
    dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog->setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    delete dialog.data();
    return accepted;
}

void showPrinterMessage(const QString& text, QWidget* parent) {
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Warning, app::Application::title(),
                                                text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->exec();
    delete box.data();
}

PrintHooks& current() {
    static PrintHooks hooks = defaultPrintHooks();
    return hooks;
}

}  // namespace

PrintHooks defaultPrintHooks() {
    return PrintHooks{&platformOffersPrinter, &showPrintDialog, &showPrinterMessage};
}

const PrintHooks& printHooks() { return current(); }

PrintHooks setPrintHooks(PrintHooks hooks) {
    const PrintHooks defaults = defaultPrintHooks();
    if (!hooks.printerAvailable) hooks.printerAvailable = defaults.printerAvailable;
    if (!hooks.printDialog) hooks.printDialog = defaults.printDialog;
    if (!hooks.printerMessage) hooks.printerMessage = defaults.printerMessage;
    PrintHooks previous = std::move(current());
    current() = std::move(hooks);
    return previous;
}

QString noPrintersText() {
    return QStringLiteral("There are no printers connected to your computer.");
}

QString printerSetupProblemText() {
    return QStringLiteral("Windows cannot print due to a problem with the current printer setup.");
}

}  // namespace report
