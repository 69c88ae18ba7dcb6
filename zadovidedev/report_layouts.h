#pragma once

// The form's two stored report layouts, ppTableDef and ppStoredProcs, with their
// pipelines on the form's data sources. The form binds the events: OnCalc of
// ppTableDefCalc1 / ppStoredProcsCalc1 (report.findCalc(name)->onCalc) and the
// report's onPreviewFormCreate.

#include <memory>

#include "report/report.h"

namespace db {
class DataSource;
}

namespace zadovidedev {

// Pipelines ppBDETable (wwTableDS), ppBDEColumn (wwColumnDS), ppBDEIndex (wwIndexDS).
std::unique_ptr<report::Report> makeTableDefReport(db::DataSource* tableSource,
                                                   db::DataSource* columnSource,
                                                   db::DataSource* indexSource);

// Pipeline ppBDEPipeline1 (wwStoredProcDS).
std::unique_ptr<report::Report> makeStoredProcsReport(db::DataSource* procSource);

}  // namespace zadovidedev
