#include "engine/connection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "engine/statement.h"
#include "engine/tests/test_config.h"
#include "sysutils/exceptions.h"

namespace {

using engine::Connection;
using engine::testing::config;
using Attributes = QList<QPair<QString, QString>>;

TEST(ConnectionTest, ConnectionStringBracesEveryValue) {
    const struct {
        const char* why;
        QString dataSource;
        Attributes attributes;
        QString expected;
    } cases[] = {
        {"plain values", "TAVU", {{"UID", "dba"}, {"PWD", "sql"}}, "DSN=TAVU;UID={dba};PWD={sql};"},
        {"separators stay inside the braces",
         "TAVU",
         {{"UID", "a;b=c"}, {"PWD", "x;DSN=other"}},
         "DSN=TAVU;UID={a;b=c};PWD={x;DSN=other};"},
        {"a closing brace is doubled",
         "TAVU",
         {{"PWD", "x}};Database=/tmp/y;{"}},
         "DSN=TAVU;PWD={x}}}};Database=/tmp/y;{};"},
        {"a name that needs quoting", "we;ird", {}, "DSN={we;ird};"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Connection::connectionString(c.dataSource, c.attributes), c.expected);
    }
}

int countRows(Connection& connection, const QString& sql) {
    engine::Statement statement(connection);
    statement.prepare(sql);
    statement.execute();
    int rows = 0;
    while (statement.fetch()) ++rows;
    return rows;
}

TEST(ConnectionTest, UserNameAndPasswordCannotAddAttributes) {
    config();
    QTemporaryDir dir;
    const QString other = dir.filePath("other.db");
    const std::pair<QString, QString> cases[] = {
        {"dba", "sql"},
        {"dba;Database=" + other, "x;Database=" + other},
        {"dba", "x}};Database=" + other + ";{"},
        {"{dba}", "}{=;"},
        {"", ""},
    };
    for (const auto& [user, password] : cases) {
        SCOPED_TRACE((user + " / " + password).toStdString());
        Connection connection("zulu", {{"UID", user}, {"PWD", password}});
        EXPECT_NE(connection.handle(), nullptr);
        // The data source's own catalogue: four rows in SYSTABLE.
        EXPECT_EQ(countRows(connection, "select * from SYSTABLE"), 4);
        EXPECT_FALSE(QFile::exists(other));
        EXPECT_FALSE(QFile::exists(other + "}"));
    }
}

TEST(ConnectionTest, ConnectsByNonAsciiNameAndWithoutAttributes) {
    config();
    Connection connection("Ääkköset ja €", {});
    EXPECT_EQ(countRows(connection, "select * from sysprocedure"), 3);
}

TEST(ConnectionTest, OtherAttributesGoAsTheConnectionString) {
    config();
    Connection connection("zulu", {{"UID", "dba"}, {"Timeout", "1000"}});
    EXPECT_EQ(countRows(connection, "select * from SYSTABLE"), 4);
}

TEST(ConnectionTest, RefusalCarriesTheEnginesMessage) {
    config();
    const std::pair<QString, QString> cases[] = {
        {"missing file", "connect failed"},
        {"nosuch", "Data source name not found"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name.toStdString());
        try {
            Connection connection(name, {{"UID", "dba"}, {"PWD", "secret"}});
            FAIL() << "connected";
        } catch (const sysutils::EDBEngineError& e) {
            EXPECT_TRUE(e.message().contains(text)) << e.what();
            EXPECT_TRUE(e.message().contains("SQLSTATE")) << e.what();
            EXPECT_FALSE(e.message().contains("secret")) << e.what();
        }
    }
}

}  // namespace
