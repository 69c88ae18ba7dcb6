#pragma once

// The database session: the alias list and its descriptions, and the databases
// known by name so that queries find their connection. The engine starts with the
// session's first operation that needs it.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {

class Database;

class Session {
public:
    explicit Session(QString name);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const QString& name() const { return name_; }

    // Empties the list, then appends every alias name in the engine's order.
    void getAliasNames(QStringList& list);
    // The alias's driver name; EDatabaseError "Invalid alias name %s" when the alias
    // cannot be described.
    QString getAliasDriverName(const QString& alias);
    // The alias's parameters in the engine's order; the data source's UID key is the
    // "USER NAME" parameter. Throws like getAliasDriverName.
    QList<QPair<QString, QString>> getAliasParams(const QString& alias);

    // Databases register themselves under their database name.
    void addDatabase(Database* database);
    void removeDatabase(Database* database);
    // By database name, without regard to case; nullptr when none.
    Database* findDatabase(const QString& databaseName) const;
    // The database of that name, connected first when it is not (queries call this
    // when they open); EDatabaseError when no database bears the name.
    Database& openDatabase(const QString& databaseName);

private:
    QString name_;
    std::vector<Database*> databases_;
};

// The session "Default".
Session& defaultSession();

}  // namespace db
