#include "grid/row_delegate.h"

#include <QPainter>

namespace grid {

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    // The highlight comes from the selected list alone, never from the view's own state.
    cell.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, cell, index);
    if (!columnLines_ && !rowLines_) return;
    painter->save();
    painter->setPen(lineColor_);
    const QRect r = option.rect;
    if (columnLines_) painter->drawLine(r.topRight(), r.bottomRight());
    if (rowLines_) painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

}  // namespace grid
