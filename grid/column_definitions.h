#pragma once

// The grid's column definitions: one line per shown column, items separated by tabs
// (field name, display width in characters, title, further items ignored).

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class DataSet;
}

namespace grid {

struct ColumnDefinition {
    QString fieldName;
    int width = 0;  // characters; 0 keeps the field's own
    QString title;
};

std::vector<ColumnDefinition> parseColumnDefinitions(const QStringList& lines);

// Hides every field, then gives each defined field its width and title, its line's place
// in the field order, and shows it. Only what differs is changed, so applying the same
// definitions again sends no notices. Names without a field are skipped.
void applyColumnDefinitions(const std::vector<ColumnDefinition>& definitions, db::DataSet& dataSet);

}  // namespace grid
