#include "PresetAddPanel.h"

#include "KqSpinBox.h"
#include "SettingCheckBox.h"
#include "SettingWidgets.h"
#include "Styles.h"

#include <QLabel>
#include <QPushButton>

namespace kq {

namespace {

constexpr QRect kCoverStartUp{10, 60, 250, 380};
constexpr QRect kCoverOff{10, 60, 230, 380};
constexpr QRect kCoverOn{10, 60, 0, 0};

int pcRowY(int nr) {
    return 85 + 28 * nr;
}
int ccRowY(int nr) {
    return 330 + 28 * nr;
}

} // namespace

PresetAddPanel::PresetAddPanel(EditorContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    const UiProfile& p = m_context.profile;
    EditorDocument& doc = m_context.doc;
    setObjectName(QStringLiteral("frame_presets_add"));
    resize(250, 450);
    styles::setColors(this, p.kleur_front, p.kleur_grijs);
    ui::panelPicture(this, m_context.pictures, QStringLiteral("rc250x450.png"), p.kleur_grijs);

    ui::fitHeight(ui::label(this, QStringLiteral("label_presets_add_title"),
                            QStringLiteral("per preset pc's & cc's"), QRect(30 + p.xpresets, 3, 185, 30),
                            p.FONT_MIDDLE, p.kleur_front, p.kleur_grijs));

    const auto checkBox = [&](const QString& name, const QRect& geometry) {
        auto* box = new SettingCheckBox(this);
        box->setObjectName(name);
        box->setGeometry(geometry);
        styles::setIndicatorColors(box, p);
        box->setAutoFillBackground(false);
        return box;
    };
    // A channel or CC number box: an arrow click stores the shown number into its setting.
    const auto settingBox = [&](const QString& name, const QRect& geometry, int maximum, int& setting) {
        KqSpinBox* box = ui::spinBox(this, name, geometry, 0, maximum, setting);
        connect(box, &KqSpinBox::arrowClicked, this, [box, &setting] { ui::storeTypedNumber(box, setting); });
        return box;
    };

    m_useThis = checkBox(QStringLiteral("checkbutton_presets_add_usethis"), QRect(65, 35, 20, 20));
    m_useThis->setValue(doc.var_presets_add_usethis);
    connect(m_useThis, &SettingCheckBox::valueChosen, this, [this](int value) {
        m_context.doc.var_presets_add_usethis = value;
        showUseThis();
        emit useThisChanged();
    });
    ui::label(this, QStringLiteral("label_presets_add_usethis"), QStringLiteral("use this function"),
              QRect(85, 30, 120, 30), p.FONT, p.kleur_front, p.kleur_grijs);

    ui::ridgeFrame(this, QStringLiteral("frame_presets_add_box"), QRect(11, 60, 100, 380), p.kleur_btn_grijs,
                   2);

    // Column captions take the size of their text.
    const auto caption = [&](const char* name, const char* text, int x, int y) {
        QLabel* l = ui::label(this, QString::fromLatin1(name), QString::fromLatin1(text), QRect(x, y, 10, 10),
                              p.FONT, p.kleur_front, p.kleur_grijs);
        l->resize(l->sizeHint());
        l->setAutoFillBackground(false);
        return l;
    };
    caption("label_presets_add_pc", "pc", 15, 62);
    caption("label_presets_add_pc_ch", "ch", 170, 62);
    caption("label_presets_add_onoff", "on/off", 15, 307);
    caption("label_presets_add_cc", "cc", 120, 307);
    caption("label_presets_add_cc_ch", "ch", 170, 307);

    for (int nr = 0; nr < kPcRows; ++nr) {
        const int y0 = pcRowY(nr);
        Row& r = m_pcRows[static_cast<std::size_t>(nr)];
        KqSpinBox* number =
            ui::spinBox(this, QStringLiteral("spinbox_presets_add_pcnr_%1").arg(nr), QRect(17, y0, 40, 25), 0,
                        127, doc.presets[0].addpcnr[static_cast<std::size_t>(nr)]);
        connect(number, &KqSpinBox::arrowClicked, this, [this, nr] { addpcnr_changed(nr); });
        m_pcNumber[static_cast<std::size_t>(nr)] = number;
        addField(r, number);
        QLabel* label = ui::label(this, QStringLiteral("label_presets_add_pc_%1").arg(nr),
                                  QStringLiteral("pc #%1").arg(nr + 1), QRect(65, y0 - 1, 40, 27), p.FONT,
                                  p.kleur_front, p.kleur_grijs);
        label->setAutoFillBackground(false);
        addField(r, label);
        KqSpinBox* channel =
            settingBox(QStringLiteral("spinbox_presets_add_pc_ch_%1").arg(nr), QRect(170, y0, 35, 25), 16,
                       doc.var_presets_add_pc_ch[static_cast<std::size_t>(nr)]);
        m_pcChannel[static_cast<std::size_t>(nr)] = channel;
        addField(r, channel);
        r.box = checkBox(QStringLiteral("checkbutton_presets_add_pc_onoff_%1").arg(nr),
                         QRect(215, y0 + 4, 20, 20));
        connect(r.box, &SettingCheckBox::valueChosen, this,
                [this, nr] { checkbutton_presets_add_onoff_changed(nr, true); });
    }

    for (int nr = 0; nr < kCcRows; ++nr) {
        const int y0 = ccRowY(nr);
        Row& r = m_ccRows[static_cast<std::size_t>(nr)];
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("button_presets_add_cc_%1").arg(nr));
        button->setGeometry(17, y0, 20, 20);
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, nr] { button_presets_add_pressed(nr); });
        m_ccButton[static_cast<std::size_t>(nr)] = button;
        addField(r, button);
        QLabel* label = ui::label(this, QStringLiteral("label_presets_add_cc_%1").arg(nr),
                                  QStringLiteral("cc #%1").arg(nr + 1), QRect(65, y0 - 3, 40, 27), p.FONT,
                                  p.kleur_front, p.kleur_grijs);
        m_ccCaption[static_cast<std::size_t>(nr)] = label;
        addField(r, label);
        KqSpinBox* number =
            settingBox(QStringLiteral("spinbox_presets_add_cc_cc_%1").arg(nr), QRect(120, y0, 40, 25), 127,
                       doc.var_presets_add_cc_cc[static_cast<std::size_t>(nr)]);
        m_ccNumber[static_cast<std::size_t>(nr)] = number;
        addField(r, number);
        KqSpinBox* channel =
            settingBox(QStringLiteral("spinbox_presets_add_cc_ch_%1").arg(nr), QRect(170, y0, 35, 25), 16,
                       doc.var_presets_add_cc_ch[static_cast<std::size_t>(nr)]);
        m_ccChannel[static_cast<std::size_t>(nr)] = channel;
        addField(r, channel);
        r.box = checkBox(QStringLiteral("checkbutton_presets_add_cc_onoff_%1").arg(nr),
                         QRect(215, y0 + 4, 20, 20));
        connect(r.box, &SettingCheckBox::valueChosen, this,
                [this, nr] { checkbutton_presets_add_onoff_changed(nr, false); });
        paintCcState(nr);
    }

    // Until the first decode every row is shown, under the cover.
    m_cover = ui::frame(this, QStringLiteral("frame_presets_add_cover"), kCoverStartUp, p.kleur_grijs);
    m_cover->raise();
}

void PresetAddPanel::addField(Row& row, QWidget* field) {
    row.fields.push_back(field);
    row.shownX.push_back(field->x());
}

void PresetAddPanel::showRow(Row& row, bool shown) {
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
        QWidget* field = row.fields[i];
        field->move(shown ? row.shownX[i] : row.shownX[i] - kHiddenShift, field->y());
    }
}

void PresetAddPanel::addpcnr_changed(int nr) {
    EditorDocument& doc = m_context.doc;
    int& value = doc.presets[static_cast<std::size_t>(doc.preset)].addpcnr[static_cast<std::size_t>(nr)];
    ui::storeTypedNumber(m_pcNumber[static_cast<std::size_t>(nr)], value, 0, 127);
}

void PresetAddPanel::button_presets_add_pressed(int nr) {
    EditorDocument& doc = m_context.doc;
    int& state = doc.presets[static_cast<std::size_t>(doc.preset)].addcconoff[static_cast<std::size_t>(nr)];
    state = state == 1 ? 0 : 1;
    paintCcState(nr);
}

void PresetAddPanel::paintCcState(int nr) {
    const UiProfile& p = m_context.profile;
    const EditorDocument& doc = m_context.doc;
    const bool on =
        doc.presets[static_cast<std::size_t>(doc.preset)].addcconoff[static_cast<std::size_t>(nr)] == 1;
    QPushButton* button = m_ccButton[static_cast<std::size_t>(nr)];
    button->setStyleSheet(
        QStringLiteral("#%1 { border: none; background-color: %2; }")
            .arg(button->objectName(), styles::rgb(on ? p.kleur_btn_geel : p.kleur_btn_back)));
    button->setProperty("on", on);
    QLabel* caption = m_ccCaption[static_cast<std::size_t>(nr)];
    styles::setColors(caption, on ? p.kleur_back : p.kleur_front, on ? p.kleur_btn_geel : p.kleur_grijs);
}

void PresetAddPanel::checkbutton_presets_add_onoff_changed(int nr, bool ispc) {
    EditorDocument& doc = m_context.doc;
    Row& r = row(nr, ispc);
    const int value = r.box->value();
    (ispc ? doc.var_presets_add_pc_onoff[static_cast<std::size_t>(nr)]
          : doc.var_presets_add_cc_onoff[static_cast<std::size_t>(nr)]) = value;
    if (value == 1) {
        showRow(r, true);
        return;
    }
    // A row that is off sends nothing: its channel is 0.
    (ispc ? doc.var_presets_add_pc_ch[static_cast<std::size_t>(nr)]
          : doc.var_presets_add_cc_ch[static_cast<std::size_t>(nr)]) = 0;
    (ispc ? m_pcChannel[static_cast<std::size_t>(nr)] : m_ccChannel[static_cast<std::size_t>(nr)])
        ->setNumber(0);
    showRow(r, false);
}

void PresetAddPanel::showUseThis() {
    m_useThis->setValue(m_context.doc.var_presets_add_usethis);
    m_cover->setGeometry(m_context.doc.var_presets_add_usethis != 0 ? kCoverOn : kCoverOff);
}

void PresetAddPanel::showPreset() {
    const EditorDocument& doc = m_context.doc;
    if (doc.var_presets_add_usethis == 0) {
        return;
    }
    const Preset& preset = doc.presets[static_cast<std::size_t>(doc.preset)];
    for (int nr = 0; nr < kPcRows; ++nr) {
        m_pcNumber[static_cast<std::size_t>(nr)]->setNumber(preset.addpcnr[static_cast<std::size_t>(nr)]);
    }
    for (int nr = 0; nr < kCcRows; ++nr) {
        paintCcState(nr);
    }
}

void PresetAddPanel::showDocument() {
    EditorDocument& doc = m_context.doc;
    for (int nr = 0; nr < kPcRows; ++nr) {
        const int channel = doc.var_presets_add_pc_ch[static_cast<std::size_t>(nr)];
        m_pcChannel[static_cast<std::size_t>(nr)]->setNumber(channel);
        doc.var_presets_add_pc_onoff[static_cast<std::size_t>(nr)] = channel > 0 ? 1 : 0;
        m_pcRows[static_cast<std::size_t>(nr)].box->setValue(channel > 0 ? 1 : 0);
        // A row in use must show its fields, even when the user had hidden it before this load.
        showRow(m_pcRows[static_cast<std::size_t>(nr)], channel > 0);
    }
    for (int nr = 0; nr < kCcRows; ++nr) {
        const int channel = doc.var_presets_add_cc_ch[static_cast<std::size_t>(nr)];
        m_ccNumber[static_cast<std::size_t>(nr)]->setNumber(
            doc.var_presets_add_cc_cc[static_cast<std::size_t>(nr)]);
        m_ccChannel[static_cast<std::size_t>(nr)]->setNumber(channel);
        doc.var_presets_add_cc_onoff[static_cast<std::size_t>(nr)] = channel > 0 ? 1 : 0;
        m_ccRows[static_cast<std::size_t>(nr)].box->setValue(channel > 0 ? 1 : 0);
        showRow(m_ccRows[static_cast<std::size_t>(nr)], channel > 0);
    }
    showUseThis();
}

void PresetAddPanel::storeTypedValues() {
    EditorDocument& doc = m_context.doc;
    for (int nr = 0; nr < kPcRows; ++nr) {
        ui::storeTypedNumber(m_pcChannel[static_cast<std::size_t>(nr)],
                             doc.var_presets_add_pc_ch[static_cast<std::size_t>(nr)]);
    }
    for (int nr = 0; nr < kCcRows; ++nr) {
        ui::storeTypedNumber(m_ccNumber[static_cast<std::size_t>(nr)],
                             doc.var_presets_add_cc_cc[static_cast<std::size_t>(nr)]);
        ui::storeTypedNumber(m_ccChannel[static_cast<std::size_t>(nr)],
                             doc.var_presets_add_cc_ch[static_cast<std::size_t>(nr)]);
    }
}

} // namespace kq
