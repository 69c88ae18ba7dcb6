// Both reports of the sample catalogue printed through a real CUPS queue (cups-pdf), the
// PDF text read back. A private scheduler is started by scripts/cups-test-setup.sh.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include "app/sorted_combo_box.h"
#include "db/database.h"
#include "db/query.h"
#include "grid/db_grid.h"
#include "report/output/print_hooks.h"
#include "zadovidedev/tests/form_fixture.h"

namespace {

const QString kQueue = QStringLiteral("TavuFormPdf");

struct Script {
    int exitCode = -1;
    QString out, err;
};

Script setup(const QStringList& arguments, int timeoutMs = 60000) {
    QProcess p;
    p.start(QStringLiteral(TAVU_SOURCE_DIR "/scripts/cups-test-setup.sh"), arguments);
    Script s;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        s.err = QStringLiteral("timed out");
        return s;
    }
    s.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    s.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return s;
}

QString pdfText(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class CupsEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = QDir::tempPath() + QStringLiteral("/tavu-form-cups-%1").arg(getpid());
        const Script started = setup({QStringLiteral("start"), dir_, kQueue});
        if (started.exitCode == 77) {
            skip_ = started.err;
            return;
        }
        error_ = started.exitCode == 0 ? QString() : started.err;
        // Before the first call into the print system, which keeps the server it found.
        if (error_.isEmpty()) qputenv("CUPS_SERVER", started.out.toLocal8Bit());
    }
    static void TearDownTestSuite() {
        if (skip_.isEmpty()) setup({QStringLiteral("stop"), dir_});
    }
    void SetUp() override {
        if (!skip_.isEmpty())
            GTEST_SKIP() << "CUPS cannot be started here: " << skip_.toStdString();
        ASSERT_TRUE(error_.isEmpty()) << error_.toStdString();
    }

    // The newest file cups-pdf wrote for a job titled `title` since `since`.
    static QString outputOf(const QString& title, const QDateTime& since) {
        const Script waited = setup({QStringLiteral("wait"), dir_, QStringLiteral("60")}, 90000);
        EXPECT_EQ(waited.exitCode, 0) << waited.err.toStdString();
        const QStringList dirs = setup({QStringLiteral("outdirs")}).out.split(QChar('\n'));
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (const QString& path : dirs) {
                const QFileInfoList files = QDir(path).entryInfoList(
                    {title + QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
                for (const QFileInfo& file : files)
                    if (file.lastModified() >= since.addSecs(-1)) return file.absoluteFilePath();
            }
            QThread::msleep(200);
        }
        return {};
    }

    static QString dir_, skip_, error_;
};

QString CupsEndToEnd::dir_;
QString CupsEndToEnd::skip_;
QString CupsEndToEnd::error_;

TEST_F(CupsEndToEnd, BothReportsPrintOnACupsQueue) {
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(kQueue));
    ErrorBoxes boxes;
    db::Database::setLoginHandler([](const QString&, QString&, QString& password) {
        password = QStringLiteral("sql");
        return true;
    });
    const report::PrintHooks previous =
        report::setPrintHooks(report::PrintHooks{{},
                                                 [](QPrinter& printer, QWidget*) {
                                                     printer.setPrinterName(kQueue);
                                                     return true;
                                                 },
                                                 {}});
    auto form = makeForm();
    form->show();
    const int index = form->AliasCombo->findText("TAVU Test Sample");
    form->AliasCombo->setCurrentIndex(index);
    emit form->AliasCombo->activated(index);
    ASSERT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();

    // Every table and every procedure, by title clicks.
    form->wwDBGrid1->unselectAll();
    form->wwDBGrid1->selectAll();
    form->wwDBGrid2->selectAll();

    QDateTime since = QDateTime::currentDateTime();
    QTest::mouseClick(form->btnTblSelect, Qt::LeftButton);
    const QString tables = outputOf(QStringLiteral("ppTableDef"), since);
    since = QDateTime::currentDateTime();
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    const QString procs = outputOf(QStringLiteral("ppStoredProcs"), since);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
    report::setPrintHooks(previous);
    db::Database::setLoginHandler({});

    ASSERT_FALSE(tables.isEmpty()) << "no table report from cups-pdf";
    const QString tableText = pdfText(tables);
    for (const char* expected : {"Table Name", "customer", "sales_order_items", "Column Name",
                                 "Default Value", "Table Indexes", "Page 1", "TAVU Test Sample"})
        EXPECT_TRUE(tableText.contains(QLatin1String(expected))) << expected;

    ASSERT_FALSE(procs.isEmpty()) << "no procedure report from cups-pdf";
    const QString procText = pdfText(procs);
    for (const char* expected :
         {"Stored Procedures", "sp_manager's_report", "sp_customer_list", "create procedure"})
        EXPECT_TRUE(procText.contains(QLatin1String(expected))) << expected;
    QFile::remove(tables);
    QFile::remove(procs);
}

}  // namespace
