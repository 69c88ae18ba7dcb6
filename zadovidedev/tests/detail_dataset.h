#pragma once

// A detail dataset for tests without a database: it holds rows of several masters
// and, like a detail query, runs again at every move of its master, keeping the rows
// whose key equals the master's current value.

#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

#include "db/dataset.h"

namespace report_test {

class DetailDataSet : public db::MemoryDataSet {
public:
    DetailDataSet(QString name, std::vector<Column> columns, QString keyField,
                  db::DataSource* master, QString masterField);

    void setAllRows(std::vector<std::vector<QVariant>> rows);
    // Run number `run` (1 is the first open) fails with this message, as a detail
    // query that cannot run again.
    void failOnRun(int run, QString message) {
        failingRun_ = run;
        failure_ = std::move(message);
    }
    int runs() const { return runs_; }

protected:
    void doOpen() override;

private:
    class MasterLink : public db::DataLink {
    public:
        explicit MasterLink(DetailDataSet& owner) : owner_(owner) {}
        void dataEvent(db::DataEvent event) override;

    private:
        DetailDataSet& owner_;
    };

    int keyColumn_ = -1;
    QString masterField_;
    MasterLink link_;
    std::vector<std::vector<QVariant>> all_;
    QHash<QString, std::vector<int>> byKey_;  // row numbers of each key
    int failingRun_ = 0;
    QString failure_;
    int runs_ = 0;
};

}  // namespace report_test
