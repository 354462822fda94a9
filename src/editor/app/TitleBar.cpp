/*
 * Lays out the title picture and a flat picture button that opens a page of the maker's site, then
 * sizes the strip to enclose both. Everything happens in the constructor, and the children are
 * freed with the strip as their Qt parent.
 */
#include "TitleBar.h"

#include "MakerSite.h"
#include "editor/dialogs/DesktopLauncher.h"
#include "editor/look/Styles.h"
#include "editor/look/UiProfile.h"
#include "editor/widgets/PictureView.h"

#include <QPushButton>

#include <algorithm>

namespace kq {

TitleBar::TitleBar(const UiProfile& p, const Pictures& pictures, QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("title_bar"));
    auto* title = new PictureView(pictures, QStringLiteral("titel.png"), this);
    title->setObjectName(QStringLiteral("label_titel"));
    // Half of the width left over goes to each side: a window 1301 wide gives x = 400.
    title->setGeometry((p.windowSize.width() - 501) / 2, 3, 501, 55);
    styles::setColors(title, p.kleur_front, p.kleur_back);

    auto* link = new QPushButton(this);
    link->setObjectName(QStringLiteral("button_midi_cc"));
    const QSize linkSize = pictures.size(QStringLiteral("midi-cc.png"));
    link->setIcon(pictures.icon(QStringLiteral("midi-cc.png")));
    link->setIconSize(linkSize);
    link->setFlat(true);
    styles::setButtonLook(link, styles::ButtonLook::flat(p.kleur_front, p.kleur_back));
    link->setGeometry(QRect(QPoint(p.windows ? 1175 : 1240, p.windows ? 8 : 15), linkSize));
    link->setCursor(Qt::PointingHandCursor);
    connect(link, &QPushButton::clicked, this, [] {
        DesktopLauncher::openUrl(QString::fromLatin1(kMakerSiteUrl) + QStringLiteral("/midi-cc"));
    });

    // QRect::bottom() is top + height - 1, hence the + 1: the title, at y = 3 and 55 high, needs a
    // strip of 58. A link reaching lower makes it taller, since a child is clipped at its parent's
    // edge.
    setGeometry(0, 0, p.windowSize.width(),
                std::max(title->geometry().bottom(), link->geometry().bottom()) + 1);
}

} // namespace kq
