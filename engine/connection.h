#pragma once

// A connection to a data source.

#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

namespace engine {

class Statement;
namespace detail {
class Handle;
}

class Connection {
public:
    // Connects to the data source with the given attributes (typically UID and PWD).
    // No value can add or change an attribute: UID and PWD alone go to the driver as
    // separate arguments (SQLConnect), since some drivers split a connection string
    // on every ';' even inside braces; any other attribute set goes as the
    // connection string below (SQLDriverConnect). Refusal raises EDBEngineError
    // with the engine's diagnostic text.
    Connection(const QString& dataSource, const QList<QPair<QString, QString>>& attributes);
    // Ends the connection; statements still on it are released and refuse further use.
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void* handle() const;  // SQLHDBC

    // "DSN=name;" plus "KEY={value};" for each attribute, every value in braces with
    // a closing brace doubled; the name is braced too when it needs quoting.
    static QString connectionString(const QString& dataSource,
                                    const QList<QPair<QString, QString>>& attributes);

private:
    friend class Statement;
    std::unique_ptr<detail::Handle> dbc_;
    // Statements on this connection, released before it ends so none outlives it.
    std::vector<Statement*> statements_;
};

}  // namespace engine
