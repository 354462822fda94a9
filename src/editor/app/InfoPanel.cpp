#include "InfoPanel.h"

#include "MakerSite.h"
#include "editor/dialogs/DesktopLauncher.h"
#include "editor/look/Styles.h"
#include "editor/look/UiProfile.h"

#include <QLabel>
#include <QPushButton>

namespace kq {

namespace {

constexpr int kHiddenInfoX = -1250;
constexpr int kInfoY = 220;

} // namespace

InfoPanel::InfoPanel(const UiProfile& p, bool choosesProgrammer, QWidget* window)
    : QFrame(window), m_profile(p) {
    setObjectName(QStringLiteral("frame_info"));
    setGeometry(kHiddenInfoX, kInfoY, 400, 280);
    styles::setRidge(this, p.kleur_grijs, 2);
    QWidget* info = styles::insideBorder(this);

    m_labelFirmware = new QLabel(info);
    m_labelFirmware->setObjectName(QStringLiteral("label_firmware"));
    m_labelFirmware->setGeometry(0, 10, 395, 120);
    m_labelFirmware->setFont(p.FONT);
    m_labelFirmware->setAlignment(Qt::AlignCenter);
    styles::setColors(m_labelFirmware, p.kleur_front, p.kleur_grijs);

    m_webButton = new QPushButton(QString::fromLatin1(kMakerSiteCaption), info);
    m_webButton->setObjectName(QStringLiteral("button_web"));
    m_webButton->setGeometry(155, 130, 90, 30);
    markWebButton(false);
    connect(m_webButton, &QPushButton::clicked, this, [] {
        DesktopLauncher::openUrl(QString::fromLatin1(kMakerSiteUrl) + QStringLiteral("/downloads"));
    });

    auto* closeButton = new QPushButton(QStringLiteral("Close this window"), info);
    closeButton->setObjectName(QStringLiteral("button_close_info"));
    closeButton->setGeometry(125, 200, 150, 40);
    closeButton->setFont(p.FONT);
    styles::setButtonLook(closeButton, styles::ButtonLook::lined(p.kleur_back, p.kleur_front));
    connect(closeButton, &QPushButton::clicked, this, &InfoPanel::closePanel);

    // Light text on the grey buttons: dark text cannot be read on it.
    const auto greyButton = [&](const QString& caption, const char* name, const QRect& place) {
        auto* button = new QPushButton(caption, info);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(place);
        button->setFont(p.FONT);
        styles::setButtonLook(button, styles::ButtonLook::lined(p.kleur_front, p.kleur_btn_grijs));
        return button;
    };
    if (choosesProgrammer) {
        connect(greyButton(QStringLiteral("Programmer"), "button_programmer", QRect(40, 166, 150, 26)),
                &QPushButton::clicked, this, &InfoPanel::programmerPressed);
    }
    // The unit's history, beside "Programmer" where it is shown.
    connect(greyButton(QStringLiteral("History"), "button_history",
                       QRect(choosesProgrammer ? 206 : 125, 166, 150, 26)),
            &QPushButton::clicked, this, &InfoPanel::historyPressed);
    if (!p.windows) {
        connect(
            greyButton(QStringLiteral("Test Connection"), "button_test_connection", QRect(125, 250, 150, 20)),
            &QPushButton::clicked, this, &InfoPanel::testConnectionPressed);
    }
    raise();
}

void InfoPanel::openPanel() {
    move(m_profile.windows ? 415 : 450, kInfoY);
}

void InfoPanel::closePanel() {
    move(kHiddenInfoX, kInfoY);
}

void InfoPanel::setFirmwareText(const QString& text) {
    m_labelFirmware->setText(text);
}

void InfoPanel::markWebButton(bool marked) {
    const UiProfile& p = m_profile;
    m_webButton->setProperty("marked", marked);
    styles::setButtonLook(m_webButton,
                          styles::ButtonLook::lined(p.kleur_back, marked ? p.kleur_geel : p.kleur_front));
}

} // namespace kq
