#include "UiProfile.h"

#include "model/Catalogue.h"

#include <QDir>
#include <QFontDatabase>
#include <QStandardPaths>

namespace kq {

namespace {

// The macOS profile's sizes are meant for a 72 dpi screen, where a point is a pixel; at the 96 dpi the
// toolkit assumes elsewhere they are scaled so that text keeps the size the layout was made for.
QFont helvetica(double points, bool bold = false, bool italic = false, bool underline = false) {
    QFont font(UiProfile::helveticaFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

} // namespace

// Helvetica, or where it is not installed and Nimbus Sans is, Nimbus Sans: the metric twin that the font
// configuration of Linux systems puts in Helvetica's place anyway. Naming it at once spares every font of
// the window the search for a stand-in, which the font system would otherwise make for each style.
QString UiProfile::helveticaFamily() {
    static const QString family = [] {
        const QString helvetica = QStringLiteral("Helvetica");
        const QString nimbus = QStringLiteral("Nimbus Sans");
        return !QFontDatabase::hasFamily(helvetica) && QFontDatabase::hasFamily(nimbus) ? nimbus : helvetica;
    }();
    return family;
}

QColor UiProfile::color(int index) const {
    return QColor(QString::fromStdString(catalogue::colors(index, profile)));
}

Qt::MouseButton UiProfile::mouseButton(int number) const {
    switch (number) {
    case 1:
        return Qt::LeftButton;
    case 2:
        return windows ? Qt::MiddleButton : Qt::RightButton;
    case 3:
        return windows ? Qt::RightButton : Qt::MiddleButton;
    default:
        return Qt::NoButton;
    }
}

UiProfile UiProfile::make(Profile profile, bool v4, const DataPaths& paths) {
    UiProfile p;
    p.profile = profile;
    p.windows = profile == Profile::Windows;
    p.v4 = v4;
    p.path_bin = paths.binDir();
    p.path_templates = paths.templatesDir();
    p.path_avr = paths.avrDir();
    if (p.windows) {
        p.path_kq = QStringLiteral("/");
        p.FONT = helvetica(10);
        p.FONT_BIG = helvetica(16, true);
        p.FONT_MIDDLE = helvetica(14);
        p.FONT_TMPL = helvetica(12);
        p.FONT_TAB = helvetica(11, true);
        p.FONT_KNOP = helvetica(10);
        p.FONT_KNOP_ITALIC = helvetica(10, false, true);
        p.FONT_KNOP_NR = helvetica(9, true);
        p.FONT_KNOP_MENU = helvetica(12);
        p.FONT_MODEL = helvetica(9, true);
        p.FONT_MODEL_SELECTED = helvetica(9, true);
        p.FONT_DRAGDROP = helvetica(9, true);
    } else {
        p.dragbutton = 2;
        p.keyshift = 3;
        p.EASYPOSX = 10;
        p.xpresets = 30;
        p.windowSize = QSize(1300, 730);
        p.kleur_btn_wit = QColor("#999999");
        p.kleur_btn_front = QColor("#000000");
        p.kleur_btn_back = QColor("#EEEEEE");
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty()) {
            documents = QDir::homePath() + QStringLiteral("/Documents");
        }
        p.path_kq = documents + QStringLiteral("/");
        constexpr double px = 72.0 / 96.0;
        p.FONT = helvetica(14 * px);
        p.FONT_BIG = helvetica(22 * px);
        p.FONT_MIDDLE = helvetica(16 * px);
        p.FONT_TMPL = helvetica(16 * px);
        p.FONT_TAB = helvetica(14 * px, true);
        p.FONT_KNOP = helvetica(13 * px);
        p.FONT_KNOP_ITALIC = helvetica(13 * px, false, true);
        p.FONT_KNOP_NR = helvetica(11 * px, true);
        p.FONT_KNOP_MENU = helvetica(16 * px);
        p.FONT_MODEL = helvetica(13 * px);
        p.FONT_MODEL_SELECTED = helvetica(13 * px, true, false, true);
        p.FONT_DRAGDROP = helvetica(12 * px);
    }
    return p;
}

} // namespace kq
