#include "app/sorted_combo_box.h"

#include <QCollator>

namespace app {

SortedComboBox::SortedComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
}

int SortedComboBox::addSorted(const QString& text) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // After the last entry that does not sort after the new one, so equal names keep
    // the order in which they came.
    int at = count();
    for (int i = 0; i < count(); ++i) {
        if (collator.compare(itemText(i), text) > 0) {
            at = i;
            break;
        }
    }
    const int chosen = currentIndex();
    insertItem(at, text);
    // Adding entries chooses none.
    if (chosen < 0) setCurrentIndex(-1);
    return at;
}

QString SortedComboBox::text() const { return currentIndex() < 0 ? QString() : currentText(); }

}  // namespace app
