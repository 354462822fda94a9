#include "PresetList.h"

#include "editor/editing/EditorContext.h"
#include "editor/look/Styles.h"

#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace kq {

PresetList::PresetList(EditorContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    const UiProfile& p = m_context.profile;
    setObjectName(QStringLiteral("frame_presets_list"));
    resize(180, 450);
    // Dark text, so that the scroll bar's arrows stand out on its light groove as the list's rows do.
    styles::setColors(this, p.kleur_back, p.kleur_grijs);
    styles::setRidge(this, p.kleur_grijs, 2);
    QWidget* inside = styles::insideBorder(this);

    // Inside the border the list keeps its width; the frame's height bounds it and the scroll bar.
    m_list = new QListWidget(inside);
    m_list->setObjectName(QStringLiteral("listbox_presets"));
    m_list->setGeometry(0, 0, 160, inside->height());
    m_list->setFont(p.FONT);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformItemSizes(true);

    // A scroll bar of its own along the frame's right edge, kept in step with the list.
    m_scrollBar = new QScrollBar(Qt::Vertical, inside);
    m_scrollBar->setObjectName(QStringLiteral("scrollbar_presets"));
    m_scrollBar->setGeometry(160, 0, inside->width() - 160, inside->height());
    QScrollBar* inner = m_list->verticalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, m_scrollBar, &QScrollBar::setRange);
    connect(inner, &QScrollBar::valueChanged, m_scrollBar, &QScrollBar::setValue);
    connect(m_scrollBar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && row >= 0) {
            emit rowSelected(row);
        }
    });
    // A click on the row that is already current chooses it again: the shown preset may have moved on.
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit rowSelected(m_list->row(item)); });
}

QString PresetList::rowCaption(int index, const std::string& name) {
    return QString::number(index + 1) + QLatin1Char(' ') +
           QString::fromLatin1(name.data(), qsizetype(name.size()));
}

void PresetList::fill(int count) {
    m_filling = true;
    m_list->clear();
    const int rows = std::clamp(count, 0, static_cast<int>(m_context.doc.presets.size()));
    for (int i = 0; i < rows; ++i) {
        m_list->addItem(rowCaption(i, m_context.doc.presets[static_cast<std::size_t>(i)].name));
    }
    m_filling = false;
    fitRows();
}

void PresetList::showName(int index) {
    if (QListWidgetItem* item = m_list->item(index)) {
        item->setText(rowCaption(index, m_context.doc.presets[static_cast<std::size_t>(index)].name));
        fitRows();
    }
}

void PresetList::fitRows() {
    // Every row in one font: the profile's, or where the widest row does not fit it, the font a footswitch
    // name would take in its place, so that no row is drawn smaller than the others.
    const QFont& font = m_context.profile.FONT;
    const QFontMetrics metrics(font);
    QString widest;
    for (int i = 0; i < m_list->count(); ++i) {
        const QString text = m_list->item(i)->text();
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest)) {
            widest = text;
        }
    }
    QStyleOptionViewItem option;
    option.initFrom(m_list);
    option.rect = QRect(0, 0, m_list->viewport()->width(), metrics.height() + 4);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = widest;
    option.font = font;
    const int margin = m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1;
    const QSize room(m_list->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, m_list).width() -
                         2 * margin,
                     1000);
    const QFont fitted = styles::fits(font, room, Qt::AlignLeft | Qt::TextSingleLine, widest)
                             ? font
                             : styles::nameFont(font, room, widest);
    if (fitted != m_list->font()) {
        m_list->setFont(fitted);
    }
}

int PresetList::count() const {
    return m_list->count();
}

QString PresetList::rowText(int row) const {
    const QListWidgetItem* item = m_list->item(row);
    return item != nullptr ? item->text() : QString();
}

} // namespace kq
