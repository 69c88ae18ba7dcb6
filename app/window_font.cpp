#include "app/window_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace app {
namespace {

// The first installed family of the list: the original font where present, then one with the
// metrics of Arial (close to the original's widths, so captions fit their stored sizes), then
// whatever fontconfig gives as the general sans font.
QString windowFontFamily() {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* name :
             {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial"}) {
            const QString candidate = QString::fromLatin1(name);
            if (installed.contains(candidate, Qt::CaseInsensitive)) return candidate;
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

}  // namespace

QFont windowFont() {
    QFont font(windowFontFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}

QFont boldWindowFont() {
    QFont font = windowFont();
    font.setBold(true);
    return font;
}

}  // namespace app
