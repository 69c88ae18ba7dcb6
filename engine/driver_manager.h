#pragma once

// The ODBC driver manager (libodbc.so.2), loaded on the first call that needs it and
// kept until exit. Failure to find, load or initialise it raises EDBEngineError with
// the engine's start-up message. Every diagnostic record of a failed call is folded
// into the one EDBEngineError raised for it.

#include <QString>

namespace engine {

// The driver manager library to load; only before the first use (tests).
void setDriverManagerLibrary(const QString& path);
bool driverManagerLoaded();

}  // namespace engine
