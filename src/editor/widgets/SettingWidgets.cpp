/*
 * Creates widgets, names and places them, and hands them back ready for use; each is a child of
 * the widget passed in, which deletes it under Qt's ownership rule. Colours, ridges and delayed
 * fitting are left to the styles helpers. Combo box lists go through fillItems(), which can also
 * be called later to replace a list.
 */
#include "SettingWidgets.h"

#include "KqSpinBox.h"
#include "PictureView.h"
#include "editor/look/Styles.h"
#include "model/ChoiceList.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QStandardItemModel>

namespace kq::ui {

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
              const QFont& font, const QColor& textColor, const QColor& background, Qt::Alignment alignment) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setFont(font);
    l->setAlignment(alignment);
    styles::setColors(l, textColor, background);
    return l;
}

QLabel* fitHeight(QLabel* label) {
    styles::fitWhenShown(label, [label] {
        // The 10000 pixel rectangle is far larger than a label's text, so the measured height does
        // not depend on the label's present size.
        const int needed =
            label->fontMetrics()
                .boundingRect(QRect(0, 0, 10000, 10000), int(label->alignment()), label->text())
                .height();
        if (needed > label->height()) {
            const QRect g = label->geometry();
            // Half of the extra height goes above: a label at y 100 with height 20 that needs 30
            // moves to y 95 with height 30.
            label->setGeometry(g.x(), g.y() - (needed - g.height()) / 2, g.width(), needed);
        }
    });
    return label;
}

QFrame* frame(QWidget* parent, const QString& name, const QRect& geometry, const QColor& background) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(geometry);
    f->setFrameShape(QFrame::NoFrame);
    styles::setColors(f, QColor(), background);
    return f;
}

QFrame* ridgeFrame(QWidget* parent, const QString& name, const QRect& geometry, const QColor& background,
                   int border) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(geometry);
    styles::setRidge(f, background, border);
    return f;
}

QWidget* panelPicture(QWidget* panel, const Pictures& pictures, const QString& file,
                      const QColor& background) {
    auto* picture = new PictureView(pictures, file, panel);
    // The name and size are taken from the panel once, so the panel needs both before this call; a
    // later resize of the panel does not reach the picture.
    picture->setObjectName(panel->objectName() + QStringLiteral("_picture"));
    picture->setGeometry(0, 0, panel->width(), panel->height());
    styles::setColors(picture, QColor(), background);
    // A new child is stacked on top, so without this the picture would cover children the panel
    // already has.
    picture->lower();
    return picture;
}

KqSpinBox* spinBox(QWidget* parent, const QString& name, const QRect& geometry, int minimum, int maximum,
                   int value) {
    auto* box = new KqSpinBox(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setRange(minimum, maximum);
    // The start value is not clamped to the range, since setNumber() shows whatever it is given.
    box->setNumber(value);
    return box;
}

QComboBox* comboBox(QWidget* parent, const QString& name, const QRect& geometry, const QStringList& items) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setGeometry(geometry);
    combo->setEditable(false);
    fillItems(combo, items);
    combo->setCurrentIndex(0);
    return combo;
}

void fillItems(QComboBox* combo, const QStringList& items) {
    // Clearing also drops the current choice, so a caller that refills a list has to select its
    // row again.
    combo->clear();
    combo->addItems(items);
    // Item flags can be changed only through the standard model; with another model the separators
    // stay ordinary rows.
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    for (int i = 0; i < items.size(); ++i) {
        if (model != nullptr && isSeparatorCaption(items[i].toStdString())) {
            QStandardItem* item = model->item(i);
            // Without these flags the row cannot be chosen by the user, yet it keeps its index, so
            // row numbers still match positions in items.
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
            item->setTextAlignment(Qt::AlignCenter);
        }
    }
}

QStringList toQStringList(const std::vector<std::string>& items) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) {
        list << QString::fromStdString(item);
    }
    return list;
}

} // namespace kq::ui
