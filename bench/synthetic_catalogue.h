#pragma once

// A large catalogue in the SQL Anywhere 5.0 layout for the benchmarks: many tables of many
// columns with their indexes, and stored procedures with definitions of several lines, built
// into a SQLite file with the sqlite3 program in one transaction.

#include <QString>

namespace bench {

struct CatalogueSize {
    int tables = 20000;
    int columnsPerTable = 20;
    int procedures = 2000;
};

// What went into the file, for the figures.
struct CatalogueCounts {
    int tables = 0;  // of creator 1
    int columns = 0;
    int indexes = 0;
    int procedures = 0;  // of creator 1
};

// The catalogue tables are declared as the sample catalogue declares them (`schemaFile`,
// its CREATE TABLE statements), plus lookup indexes on the names the queries filter by.
// Throws std::runtime_error when sqlite3 fails.
CatalogueCounts buildCatalogue(const QString& databaseFile, const QString& schemaFile,
                               const CatalogueSize& size);

}  // namespace bench
