#pragma once

// What every benchmark process sets up: the catalogue's data source in a temporary
// odbc.ini, and for the program's side the main form connected to it, with the login,
// the print dialog and the error boxes answered without a human.

#include <QString>
#include <QStringList>
#include <memory>

#include "app/application.h"
#include "catalogue/testing/odbc_config.h"
#include "report/output/print_hooks.h"

class TfrmTAVUDef;

namespace bench {

// The data source of the benchmark catalogue, under the SQL Anywhere 5.0 driver name.
inline constexpr const char* kAlias = "TAVU Bench";
inline constexpr const char* kUser = "dba";
inline constexpr const char* kPassword = "bench";

// Points the process at the catalogue; before its first ODBC call.
class BenchDataSource {
public:
    explicit BenchDataSource(const QString& catalogueFile);

private:
    catalogue::testing::OdbcConfig config_;
};

class FormSession {
public:
    explicit FormSession(const QString& catalogueFile);
    ~FormSession();
    FormSession(const FormSession&) = delete;
    FormSession& operator=(const FormSession&) = delete;

    TfrmTAVUDef& form() const { return *form_; }
    // Picks the benchmark alias in the alias list, as the user does, without running the
    // change; then aliasChange() runs it.
    void pickAlias();
    void aliasChange();
    // Print dialogs are answered with OK and a PDF file of this name.
    void printTo(const QString& pdfFile) { pdfFile_ = pdfFile; }

    // Throws std::runtime_error naming `where` when an error box was shown since the last call.
    void checkNoErrors(const char* where);

private:
    BenchDataSource dataSource_;
    QStringList errors_;
    app::ErrorPresenter previousPresenter_;
    report::PrintHooks previousHooks_;
    QString pdfFile_;
    std::unique_ptr<TfrmTAVUDef> form_;
};

}  // namespace bench
