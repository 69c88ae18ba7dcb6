// End to end through the print system: a private CUPS scheduler with a cups-pdf queue
// (scripts/cups-test-setup.sh), the report printed on it, the PDF's text read back.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QThread>

#include "report/output/print.h"
#include "report/output/tests/output_test_support.h"
#include "report/output/tests/sample_report.h"

namespace report {
namespace {

using testing::HooksScope;
using testing::SampleReport;

const QString kQueue = QStringLiteral("TavuCupsPdf");

struct ScriptResult {
    int exitCode = -1;
    QString out;
    QString err;
};

ScriptResult runSetup(const QStringList& arguments, int timeoutMs = 60000) {
    QProcess process;
    process.start(QStringLiteral(TAVU_SOURCE_DIR "/scripts/cups-test-setup.sh"), arguments);
    ScriptResult result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("timed out");
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    result.err = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return result;
}

class CupsPrintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = QDir::tempPath() +
               QStringLiteral("/tavu-cups-%1").arg(QCoreApplication::applicationPid());
        const ScriptResult started = runSetup({QStringLiteral("start"), dir_, kQueue});
        if (started.exitCode == 77) {
            skipReason_ = started.err;
            return;
        }
        startError_ = started.exitCode == 0 ? QString() : started.err;
        // Set before the first call into the print system, which keeps the server it found.
        if (startError_.isEmpty()) qputenv("CUPS_SERVER", started.out.toLocal8Bit());
    }
    static void TearDownTestSuite() {
        if (skipReason_.isEmpty()) runSetup({QStringLiteral("stop"), dir_});
    }
    void SetUp() override {
        if (!skipReason_.isEmpty())
            GTEST_SKIP() << "CUPS cannot be started here: " << skipReason_.toStdString();
        ASSERT_TRUE(startError_.isEmpty()) << startError_.toStdString();
    }

    // The file cups-pdf wrote for a job titled `title` since `since`, once the queue is idle.
    static QString outputOf(const QString& title, const QDateTime& since) {
        const ScriptResult waited =
            runSetup({QStringLiteral("wait"), dir_, QStringLiteral("60")}, 90000);
        EXPECT_EQ(waited.exitCode, 0) << waited.err.toStdString();
        const QStringList dirs = runSetup({QStringLiteral("outdirs")}).out.split(QChar('\n'));
        // The backend may still be renaming its file when the job counts as completed.
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (const QString& path : dirs) {
                const QFileInfoList files = QDir(path).entryInfoList(
                    {title + QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
                for (const QFileInfo& file : files)
                    if (file.lastModified() >= since.addSecs(-1)) return file.absoluteFilePath();
            }
            QThread::msleep(200);
        }
        return QString();
    }

    static QString dir_;
    static QString skipReason_;
    static QString startError_;
};

QString CupsPrintTest::dir_;
QString CupsPrintTest::skipReason_;
QString CupsPrintTest::startError_;

TEST_F(CupsPrintTest, PrintsAReportThroughACupsQueue) {
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(kQueue))
        << QPrinterInfo::availablePrinterNames().join(',').toStdString();
    QString chosenFormat;
    HooksScope hooks({{},
                      [&](QPrinter& printer, QWidget*) {
                          printer.setPrinterName(kQueue);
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

    const QString file = outputOf(title, since);
    ASSERT_FALSE(file.isEmpty()) << "no file from cups-pdf";
    const QString text = testing::pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Sample Header"))) << text.toStdString();
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(text.contains(SampleReport::rowText(row))) << row;
    QFile::remove(file);
}

}  // namespace
}  // namespace report
