#include "engine/connection.h"

#include <algorithm>
#include <optional>

#include "engine/diagnostics.h"
#include "engine/handle.h"
#include "engine/odbc_api.h"
#include "engine/statement.h"

namespace engine {
namespace {

// Overwrites a byte array that held a password before it is released.
void wipe(QByteArray& bytes) {
    std::fill(bytes.data(), bytes.data() + bytes.size(), '\0');
    bytes.clear();
}

QString braced(const QString& value) {
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

bool needsBraces(const QString& value) {
    static const QString special = QStringLiteral(";{}=");
    return std::any_of(value.begin(), value.end(), [](QChar c) { return special.contains(c); }) ||
           (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
}

bool isKey(const QString& key, const char* name) {
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// True when the attributes are at most one UID and one PWD, which SQLConnect takes
// as arguments of their own.
bool onlyUserAndPassword(const QList<QPair<QString, QString>>& attributes) {
    int uid = 0;
    int pwd = 0;
    for (const auto& attribute : attributes) {
        if (isKey(attribute.first, "UID"))
            ++uid;
        else if (isKey(attribute.first, "PWD"))
            ++pwd;
        else
            return false;
    }
    return uid <= 1 && pwd <= 1;
}

}  // namespace

QString Connection::connectionString(const QString& dataSource,
                                     const QList<QPair<QString, QString>>& attributes) {
    QString text = QStringLiteral("DSN=") +
                   (needsBraces(dataSource) ? braced(dataSource) : dataSource) + QLatin1Char(';');
    for (const auto& [key, value] : attributes)
        text += key + QLatin1Char('=') + braced(value) + QLatin1Char(';');
    return text;
}

Connection::Connection(const QString& dataSource,
                       const QList<QPair<QString, QString>>& attributes) {
    const detail::OdbcApi& a = detail::api();
    SQLHENV env = detail::environment();
    dbc_ = std::make_unique<detail::Handle>(SQL_HANDLE_DBC, env);
    SQLHDBC dbc = dbc_->get();

    SQLRETURN rc;
    if (onlyUserAndPassword(attributes)) {
        QByteArray name = dataSource.toLocal8Bit();
        std::optional<QByteArray> user;
        QByteArray password;
        bool hasPassword = false;
        for (const auto& [key, value] : attributes) {
            if (isKey(key, "UID")) {
                user = value.toLocal8Bit();
            } else {
                password = value.toLocal8Bit();
                hasPassword = true;
            }
        }
        auto text = [](QByteArray& bytes) { return reinterpret_cast<SQLCHAR*>(bytes.data()); };
        rc = a.connect(dbc, text(name), SQLSMALLINT(name.size()), user ? text(*user) : nullptr,
                       user ? SQLSMALLINT(user->size()) : 0, hasPassword ? text(password) : nullptr,
                       hasPassword ? SQLSMALLINT(password.size()) : 0);
        wipe(password);
    } else {
        QString string = connectionString(dataSource, attributes);
        QByteArray text = string.toLocal8Bit();
        string.fill(QChar(u'\0'));
        rc = a.driverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                             SQLSMALLINT(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        wipe(text);
    }
    if (!SQL_SUCCEEDED(rc)) detail::raise(rc, SQL_HANDLE_DBC, dbc, SQL_HANDLE_ENV, env);
}

Connection::~Connection() {
    const std::vector<Statement*> statements = statements_;
    for (Statement* statement : statements) statement->detach();
    if (dbc_) detail::api().disconnect(dbc_->get());
}

void* Connection::handle() const { return dbc_ ? dbc_->get() : nullptr; }

}  // namespace engine
