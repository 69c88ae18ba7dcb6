#pragma once

// The data sources (aliases) the driver manager knows.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace engine {

// Names in the driver manager's order (user data sources, then system ones).
// Names are the driver manager's bytes in the local 8-bit encoding.
QStringList dataSourceNames();

// The data source's driver name; EDatabaseError "Invalid alias name %s" when it
// cannot be described (no such data source, no driver).
QString dataSourceDriver(const QString& name);

// The data source's keys in file order (Driver and Description included); throws
// like dataSourceDriver.
QList<QPair<QString, QString>> dataSourceKeys(const QString& name);

}  // namespace engine
