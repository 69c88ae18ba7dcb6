// End to end through the print system: a private CUPS scheduler with a cups-pdf queue
// (scripts/cups-test-setup.sh), the report printed on it, the PDF's text read back.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>

#include "report/output/print.h"
#include "report/output/tests/cups_queue.h"
#include "report/output/tests/output_test_support.h"
#include "report/output/tests/sample_report.h"

namespace report {
namespace {

using testing::HooksScope;
using testing::SampleReport;

class CupsPrintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { queue_ = new testing::CupsQueue(QStringLiteral("TavuCupsPdf")); }
    static void TearDownTestSuite() {
        delete queue_;
        queue_ = nullptr;
    }
    void SetUp() override {
        if (!queue_->skipReason().isEmpty())
            GTEST_SKIP() << "CUPS cannot be started here: " << queue_->skipReason().toStdString();
        ASSERT_TRUE(queue_->startError().isEmpty()) << queue_->startError().toStdString();
    }

    static testing::CupsQueue* queue_;
};

testing::CupsQueue* CupsPrintTest::queue_ = nullptr;

TEST_F(CupsPrintTest, PrintsAReportThroughACupsQueue) {
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(queue_->queue()))
        << QPrinterInfo::availablePrinterNames().join(',').toStdString();
    QString chosenFormat;
    HooksScope hooks({{},
                      [&](QPrinter& printer, QWidget*) {
                          printer.setPrinterName(queue_->queue());
                          chosenFormat = printer.outputFormat() == QPrinter::NativeFormat
                                             ? QStringLiteral("native")
                                             : QStringLiteral("pdf");
                          return true;
                      },
                      {}});
    // A title of its own, so that the file of this run is told from earlier ones.
    const QString title = QStringLiteral("ppCups%1").arg(QCoreApplication::applicationPid());
    SampleReport sample(3, title);
    const QDateTime since = QDateTime::currentDateTime();
    sample.report().setDevice(Device::Printer);
    print(sample.report());
    EXPECT_EQ(chosenFormat, "native");
    EXPECT_TRUE(hooks.messages.isEmpty()) << hooks.messages.join('\n').toStdString();

    const QString file = queue_->outputOf(title, since);
    ASSERT_FALSE(file.isEmpty()) << "no file from cups-pdf";
    const QString text = testing::pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Sample Header"))) << text.toStdString();
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(text.contains(SampleReport::rowText(row))) << row;
    QFile::remove(file);
}

}  // namespace
}  // namespace report
