#pragma once

// The form's stored layout: window, controls, database, queries with their SQL texts
// and persistent fields, data sources and grids. Data only; TfrmTAVUDef builds from it.

#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <span>

#include "db/dataset.h"
#include "grid/grid_options.h"

class TfrmTAVUDef;
namespace db {
class Query;
}
namespace grid {
class DBGrid;
}

namespace layout {

struct WindowSettings {
    QString caption;
    QRect frame;   // outer position and size
    QSize client;  // client area
    QString activeControl;
};

enum class ControlKind { Panel, StepCaption, StepText, Label, ComboBox, Grid, Button, CheckBox };

struct ControlDef {
    QString name;
    ControlKind kind;
    QString parent;  // empty: the form
    QRect geometry;  // labels: left, top and design-time size
    QString caption;
    int tabOrder = -1;
    // Panels: inner bevel lowered and border width.
    int borderWidth = 0;
};

struct FieldDef {
    db::Field* TfrmTAVUDef::*member;
    QString fieldName;
    db::FieldKind kind;
    int size = 0;
    bool visible = true;
    QString displayLabel;
    int displayWidth = -1;
    QString origin;
};

struct StoredParam {
    QString name;
    QString value;  // design-time text; never reaches the database
};

struct QueryDef {
    std::unique_ptr<db::Query> TfrmTAVUDef::*member;
    QString name;
    QString databaseName;
    QStringList sql;
    QString masterSource;              // data source of the master, if any
    StoredParam storedParam;           // the detail queries' parameter block
    std::span<const FieldDef> fields;  // persistent fields; empty: created at open
};

struct DataSourceDef {
    std::unique_ptr<db::DataSource> TfrmTAVUDef::*member;
    QString name;
    QString dataSet;
};

struct GridDef {
    grid::DBGrid* TfrmTAVUDef::*member;
    QString name;
    QString dataSource;
    QStringList selected;  // column definitions: field, width, title, ...
    grid::GridOptions options;
    grid::MultiSelectOptions multiSelectOptions;
    bool titleButtons = true;
    grid::BorderStyle borderStyle = grid::BorderStyle::bsNone;
};

struct DatabaseDef {
    QString name;
    QString databaseName;
    QStringList params;
    QString sessionName;  // the default session
};

const WindowSettings& window();
std::span<const ControlDef> controls();
const DatabaseDef& database();
std::span<const QueryDef> queries();
std::span<const DataSourceDef> dataSources();
std::span<const GridDef> grids();

// The texts the print requests put into the queries.
struct PrintTexts {
    QString tableFilterPrefix;
    QString tableFilterSuffix;
    QString procFilterPrefix;
    QString procFilterSuffix;
    QString columnsByName;
    QString columnsByPosition;
    QString tableFullList;
    QString procFullList;
};
const PrintTexts& printTexts();

}  // namespace layout
