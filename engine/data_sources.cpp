#include "engine/data_sources.h"

#include <vector>

#include "engine/diagnostics.h"
#include "engine/odbc_api.h"
#include "sysutils/exceptions.h"

namespace engine {
namespace {

constexpr const char* kDataSourceFile = "ODBC.INI";

[[noreturn]] void invalidAlias(const QString& name) {
    throw sysutils::EDatabaseError(QStringLiteral("Invalid alias name %1").arg(name));
}

// One profile string; with a null key, the section's key names separated by zero bytes.
QByteArray profileString(const QByteArray& section, const char* key) {
    const detail::OdbcApi& a = detail::api();
    std::vector<char> buffer(4096);
    for (;;) {
        const int length = a.getPrivateProfileString(section.constData(), key, "", buffer.data(),
                                                     int(buffer.size()), kDataSourceFile);
        if (length < 0) return {};
        // A result that fills the buffer may have been cut: try again with more room.
        if (std::size_t(length) + 2 < buffer.size()) return QByteArray(buffer.data(), length);
        buffer.resize(buffer.size() * 4);
    }
}

}  // namespace

QStringList dataSourceNames() {
    const detail::OdbcApi& a = detail::api();
    SQLHENV env = detail::environment();
    QStringList names;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;  // user data sources, then system ones
    for (;;) {
        SQLCHAR name[256] = {};
        SQLCHAR description[256] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT descriptionLength = 0;
        const SQLRETURN rc = a.dataSources(env, direction, name, sizeof name, &nameLength,
                                           description, sizeof description, &descriptionLength);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) {
            // A list that cannot be opened is an error; one that fails part-way just ends.
            if (direction == SQL_FETCH_FIRST) detail::raise(rc, SQL_HANDLE_ENV, env);
            break;
        }
        names << QString::fromLocal8Bit(reinterpret_cast<const char*>(name));
        direction = SQL_FETCH_NEXT;
    }
    return names;
}

QList<QPair<QString, QString>> dataSourceKeys(const QString& name) {
    if (name.isEmpty()) invalidAlias(name);
    const QByteArray section = name.toLocal8Bit();
    const QByteArray keyList = profileString(section, nullptr);
    QList<QPair<QString, QString>> keys;
    for (const QByteArray& key : keyList.split('\0')) {
        if (key.isEmpty()) continue;
        const QByteArray value = profileString(section, key.constData());
        keys.append({QString::fromLocal8Bit(key), QString::fromLocal8Bit(value)});
    }
    if (keys.isEmpty()) invalidAlias(name);
    return keys;
}

QString dataSourceDriver(const QString& name) {
    for (const auto& [key, value] : dataSourceKeys(name)) {
        if (key.compare(QLatin1String("Driver"), Qt::CaseInsensitive) == 0) {
            if (value.isEmpty()) break;
            return value;
        }
    }
    invalidAlias(name);
}

}  // namespace engine
