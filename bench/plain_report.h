#pragma once

// The floor of the print figures: the texts of the two reports drawn with plain QPainter
// calls at their places on the page, one table per page, procedures flowing down the pages,
// no display lists and no layout model.

#include <QDateTime>
#include <QFont>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace bench::plain {

struct TableText {
    QString name;
    std::vector<std::array<QString, 7>>
        columns;  // cname, coltype, length, pk, nulls, default, remarks
    std::vector<std::array<QString, 3>> indexes;  // iname, indextype, colnames
};

struct ProcedureText {
    QString name;
    QString definition;
    QString remarks;
};

// Draws on a painter that is active on `device` (the first page begun); positions are taken
// in thousandths of a millimetre from the paper's corner. `newPage` begins a further page.
class PlainPainter {
public:
    PlainPainter(QPainter& painter, QPaintDevice& device, std::function<void()> newPage,
                 QString alias);

    int pages() const { return pages_; }

    void table(const TableText& table);
    void procedure(const ProcedureText& procedure);

private:
    struct Font {
        QFont font;
        double ascent = 0;      // device pixels
        double lineHeight = 0;  // thousandths of a millimetre
    };

    double px(int units) const { return units * scale_; }
    Font makeFont(double points, bool bold, bool italic) const;
    void text(const Font& font, int left, int top, const QString& text);
    // Lines of a memo at `width`, breaking at blanks and line breaks, long words anywhere.
    std::vector<QString> wrap(const Font& font, int width, const QString& text) const;
    void box(int left, int top, int width, int height, int shadowDx, int shadowDy);
    void rule(int left, int top, int length, bool vertical, double points);
    void newPage();
    void tableHeader(const QString& tableName);
    void procedureHeader();
    void procedureTitle(const QString& name);

    QPainter& painter_;
    QPaintDevice& device_;
    std::function<void()> newPage_;
    QString alias_;
    double scale_;  // device pixels per thousandth of a millimetre
    QString now_;
    int pages_ = 0;
    int y_ = 0;  // the next band's top, from the paper's corner
    Font regular8_, regular9_, regular10_, bold10_, bold12_, bold14_, boldItalic8_, boldItalic10_;
};

}  // namespace bench::plain
