#pragma once

// A report's view of one data source: it opens the dataset when the run starts
// (OpenDataSource), leaves it open afterwards (CloseDataSource False) and steps from
// the first record to the last. Detail datasets follow their masters through their
// own data-source links, so a pipeline only ever moves its own dataset.

#include <QString>
#include <optional>

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace report {

class Pipeline {
public:
    Pipeline(QString name, db::DataSource* dataSource);
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    const QString& name() const { return name_; }
    db::DataSource* dataSource() const { return dataSource_; }
    void setDataSource(db::DataSource* source) { dataSource_ = source; }
    db::DataSet* dataSet() const;  // nullptr when the source has none

    bool openDataSource = true;
    bool closeDataSource = false;
    bool skipWhenNoRecords = true;
    int moveBy = 1;

    void open();   // opens the dataset when closed (OpenDataSource)
    void close();  // closes it only with CloseDataSource
    void first();
    void next();
    bool eof() const;
    bool empty() const;
    bool hasNext() const;

    // The text of a field in the current record; empty without a record.
    QString fieldText(const QString& fieldName) const;
    // The text of a field in the record after the current one, without moving.
    std::optional<QString> nextFieldText(const QString& fieldName) const;

private:
    db::DataSet& requireDataSet() const;

    QString name_;
    db::DataSource* dataSource_;
};

}  // namespace report
