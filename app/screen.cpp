#include "app/screen.h"

#include <QCursor>
#include <QGuiApplication>

namespace app {
namespace {

Cursor current = crDefault;
// Whether one level of Qt's override-cursor stack is ours; there is never more than one.
bool overriding = false;

Qt::CursorShape shapeOf(Cursor c) {
    switch (c) {
        case crHourGlass:
            return Qt::WaitCursor;
        case crDefault:
            break;
    }
    return Qt::ArrowCursor;
}

}  // namespace

void Screen::setCursor(Cursor c) {
    if (c == current) return;
    current = c;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (c == crDefault) {
        if (overriding) QGuiApplication::restoreOverrideCursor();
        overriding = false;
    } else if (overriding) {
        QGuiApplication::changeOverrideCursor(QCursor(shapeOf(c)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shapeOf(c)));
        overriding = true;
    }
}

Cursor Screen::cursor() { return current; }

}  // namespace app
