// Every tab of both profiles with the widest content a user can give it: every text fits the room the
// style gives it, at a size that can still be read, and every check box and radio button stands out from
// its panel whether ticked or cleared. The renderings are kept in the build folder (readability/).
#include "GuiTestSupport.h"
#include "SettingsTestSupport.h"
#include "UserActions.h"
#include "WindowFixture.h"

#include "easysetup/EasySetupTab.h"
#include "easysetup/core/CaptionTable.h"
#include "easysetup/core/WizardChoices.h"
#include "editor/buttons/ButtonGrid.h"
#include "editor/buttons/ButtonsTab.h"
#include "editor/dialogs/ProgrammerDialog.h"
#include "editor/expinput/ExpInputTab.h"
#include "editor/look/Styles.h"
#include "editor/shared/CommandRow.h"
#include "editor/widgets/KqSpinBox.h"
#include "editor/widgets/NameLabel.h"
#include "image/SettingsCodec.h"
#include "model/Catalogue.h"
#include "model/CommandTypes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace kq;

namespace {

// A text drawn smaller than this share of its widget's font is no longer read at a glance on stage.
constexpr double kSmallestShare = 0.7;
constexpr double kIndicatorContrast = 3.0;
constexpr double kTextContrast = 4.5;

double luminance(const QColor& c) {
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString describe(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The widest character of those a stored name is made of, in font.
QChar widestOf(const QFont& font, const QString& characters) {
    const QFontMetrics metrics(font);
    QChar widest = characters.front();
    for (const QChar c : characters) {
        if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(widest)) {
            widest = c;
        }
    }
    return widest;
}

const QString kNameCharacters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

class Findings {
  public:
    // The text fits room at the size the style draws it, and that size is still readable.
    // For texts the style draws (labels, buttons, combo boxes), which it draws smaller where they do not fit.
    void fit(const QWidget* w, const QFont& font, const QRect& room, int flags, const QString& text,
             double smallestShare = kSmallestShare) {
        fitAt(w, font, styles::fittedFont(font, room.size(), flags, text), room, flags, text, smallestShare);
    }
    // For texts drawn in the widget's own font (entries, spin boxes).
    void fitAsIs(const QWidget* w, const QFont& font, const QRect& room, const QString& text) {
        const int flags = Qt::AlignLeft | Qt::AlignVCenter;
        fitAt(w, font, font, room, flags, text, 0.0);
    }
    void add(const QString& finding) { m_list << finding; }
    const QStringList& list() const { return m_list; }

    // For a text drawn in a font of its own choosing (footswitch names).
    void fitAt(const QWidget* w, const QFont& font, const QFont& drawn, const QRect& room, int flags,
               const QString& text, double smallestShare) {
        if (text.isEmpty()) {
            return;
        }
        const QRect needed = QFontMetrics(drawn).boundingRect(QRect(QPoint(0, 0), room.size()), flags, text);
        const bool whole = needed.width() <= room.width() && needed.height() <= room.height();
        const double share = drawn.pointSizeF() / font.pointSizeF();
        if (!whole || share < smallestShare - 1e-9) {
            m_list << QStringLiteral("%1: \"%2\" needs %3x%4 in %5x%6 (drawn at %7 of its size)")
                          .arg(describe(w), text)
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(room.width())
                          .arg(room.height())
                          .arg(share, 0, 'f', 2);
        }
    }

  private:
    QStringList m_list;
};

void checkLabel(Findings& f, const QLabel* label) {
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText) {
        return;
    }
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    // A footswitch name is drawn whole, never below the size read at arm's length, in a narrow face
    // where need be.
    if (const auto* name = qobject_cast<const NameLabel*>(label)) {
        const QFont drawn = name->drawnFont();
        f.fitAt(label, drawn, drawn, room, flags | Qt::TextSingleLine, label->text(), 0.0);
        if (drawn.pointSizeF() < styles::kSmallestNamePointSize - 1e-9) {
            f.add(QStringLiteral("%1: \"%2\" drawn at %3 pt")
                      .arg(describe(label), label->text())
                      .arg(drawn.pointSizeF()));
        }
        return;
    }
    f.fit(label, label->font(), room, flags, label->text(), kSmallestShare);
}

void checkButton(Findings& f, const QPushButton* button) {
    if (button->text().isEmpty()) {
        return;
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    f.fit(button, button->font(), room, Qt::AlignCenter | Qt::TextShowMnemonic, button->text());
    const QColor text = button->palette().color(QPalette::ButtonText);
    const QColor background = button->palette().color(QPalette::Button);
    if (contrast(text, background) < kTextContrast) {
        f.add(QStringLiteral("%1: text %2 on %3 cannot be read")
                  .arg(describe(button), text.name(), background.name()));
    }
}

// Every entry of the combo box fits its field.
void checkCombo(Findings& f, const QComboBox* combo) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect room =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    for (int i = 0; i < combo->count(); ++i) {
        f.fit(combo, combo->font(), room, Qt::AlignLeft | Qt::AlignVCenter, combo->itemText(i));
    }
    if (contrast(combo->palette().color(QPalette::Text), combo->palette().color(QPalette::Base)) <
        kTextContrast) {
        f.add(QStringLiteral("%1: its text cannot be read").arg(describe(combo)));
    }
}

// Every row of the list fits its width in the list's own font, so all rows are drawn in one size, and that
// size is read at arm's length.
void checkList(Findings& f, const QListWidget* list) {
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        const QRect room = list->visualItemRect(item).adjusted(margin, 0, -margin, 0);
        f.fitAt(list, list->font(), list->font(), room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                item->text(), 0.0);
    }
    if (list->font().pointSizeF() < styles::kSmallestNamePointSize - 1e-9) {
        f.add(QStringLiteral("%1: rows drawn at %2 pt").arg(describe(list)).arg(list->font().pointSizeF()));
    }
}

// Every number of the spin box's range fits its text field.
void checkSpinBox(Findings& f, const KqSpinBox* spin) {
    const QLineEdit* field = spin->findChild<QLineEdit*>();
    const QRect room = styles::lineEditTextRect(field);
    const int from = std::max(spin->minimum(), spin->maximum() - 1000);
    for (int n = from; n <= spin->maximum(); ++n) {
        f.fitAsIs(spin, field->font(), room, QString::number(n));
    }
    f.fitAsIs(spin, field->font(), room, QString::number(spin->minimum()));
    if (field->font().pointSizeF() < kSmallestShare * spin->font().pointSizeF()) {
        f.add(QStringLiteral("%1: its numbers are drawn too small").arg(describe(spin)));
    }
    if (contrast(field->palette().color(QPalette::Text), field->palette().color(QPalette::Base)) <
        kTextContrast) {
        f.add(QStringLiteral("%1: its numbers cannot be read").arg(describe(spin)));
    }
}

// The longest text a user can give the entry fits it: a footswitch name of eight, a preset name of twelve
// of the widest capitals or digits, two hex digits for a SysEx byte.
void checkEntry(Findings& f, const QLineEdit* entry) {
    const QString name = entry->objectName();
    QString widest;
    if (name.startsWith(QStringLiteral("entry_sysex"))) {
        widest = QString(2, widestOf(entry->font(), QStringLiteral("0123456789ABCDEF")));
    } else if (name == QStringLiteral("entry_preset_name")) {
        widest = QString(12, widestOf(entry->font(), kNameCharacters));
    } else if (name.startsWith(QStringLiteral("entry_name"))) {
        widest = QString(8, widestOf(entry->font(), kNameCharacters));
    } else {
        return;
    }
    f.fitAsIs(entry, entry->font(), styles::lineEditTextRect(entry), widest);
    // The window's font is the profile's ordinary font.
    if (entry->font().pointSizeF() < kSmallestShare * entry->window()->font().pointSizeF()) {
        f.add(QStringLiteral("%1: its text is drawn too small").arg(name));
    }
    if (contrast(entry->palette().color(QPalette::Text), entry->palette().color(QPalette::Base)) <
        kTextContrast) {
        f.add(QStringLiteral("%1: its text cannot be read").arg(name));
    }
}

// Widgets placed in a frame with a ridge border stay off the border.
void checkInsideBorder(Findings& f, const QWidget* frame) {
    const int border = frame->property("kqRidgeWidth").toInt();
    const QRect inside = frame->rect().adjusted(border, border, -border, -border);
    for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !child->isHidden() && child->x() >= 0 &&
            !inside.contains(child->geometry())) {
            f.add(QStringLiteral("%1 covers the border of %2").arg(describe(child), describe(frame)));
        }
    }
}

QStyleOptionButton indicatorOption(const QAbstractButton* box, bool on) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.rect = QRect(QPoint(0, 0), box->size());
    option.text = box->text();
    option.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_HasFocus);
    option.state |= on ? QStyle::State_On : QStyle::State_Off;
    return option;
}

// The check box or radio button as it is drawn on its panel: its indicator stands out from the panel in
// both states, the two states differ clearly, the indicator keeps a gap to a caption beside it, and the
// rest of the box shows the panel.
void checkIndicator(Findings& f, QAbstractButton* box) {
    const bool radio = qobject_cast<QRadioButton*>(box) != nullptr;
    QWidget* panel = box->parentWidget();
    box->hide();
    const QImage background = panel->grab(box->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    box->show();
    const QImage asShown = panel->grab(box->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = background.devicePixelRatio();

    const QStyleOptionButton cleared = indicatorOption(box, false);
    const QRect indicator = box->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &cleared, box);
    QImage states[2];
    for (const bool on : {false, true}) {
        QImage image = background;
        QPainter painter(&image);
        const QStyleOptionButton option = indicatorOption(box, on);
        box->style()->drawControl(radio ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, &option, &painter,
                                  box);
        states[on ? 1 : 0] = image;
    }
    const auto pixel = [ratio](const QImage& image, int x, int y) {
        return QColor(image.pixel(int(x * ratio), int(y * ratio)));
    };
    int edgeStandsOut[2] = {0, 0};
    int edge = 0;
    int marked = 0;
    const int area = indicator.width() * indicator.height();
    // The edge: the square's outer ring of pixels, or the circle's outer pixel of rim.
    const QPointF centre = QRectF(indicator).center();
    const qreal radius = indicator.width() / 2.0;
    const auto onEdge = [&](int x, int y) {
        if (!radio) {
            return x == indicator.left() || x == indicator.right() || y == indicator.top() ||
                   y == indicator.bottom();
        }
        const qreal d = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
        return d <= radius - 0.5 && d > radius - 1.5;
    };
    for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
        for (int x = indicator.left(); x <= indicator.right(); ++x) {
            const QColor panelColor = pixel(background, x, y);
            if (onEdge(x, y)) {
                ++edge;
                for (int s = 0; s < 2; ++s) {
                    if (contrast(pixel(states[s], x, y), panelColor) >= kIndicatorContrast) {
                        ++edgeStandsOut[s];
                    }
                }
            }
            if (contrast(pixel(states[0], x, y), pixel(states[1], x, y)) >= kIndicatorContrast) {
                ++marked;
            }
        }
    }
    for (int s = 0; s < 2; ++s) {
        // Its edge stands out all round (three quarters of it, for the smoothed rim of a circle).
        if (edgeStandsOut[s] * 4 < edge * 3) {
            f.add(QStringLiteral("%1 (%2): only %3 of %4 edge pixels stand out from the panel")
                      .arg(describe(box), s == 0 ? QStringLiteral("cleared") : QStringLiteral("ticked"))
                      .arg(edgeStandsOut[s])
                      .arg(edge));
        }
    }
    if (marked < area / 8) {
        f.add(QStringLiteral("%1: ticked and cleared look alike").arg(describe(box)));
    }
    if (box->text().isEmpty()) {
        // Outside the indicator the box shows its panel: no light strip beside a small indicator.
        for (int y = 0; y < box->height(); ++y) {
            for (int x = 0; x < box->width(); ++x) {
                if (!indicator.adjusted(-1, -1, 1, 1).contains(x, y) &&
                    contrast(pixel(asShown, x, y), pixel(background, x, y)) >= 1.5) {
                    f.add(QStringLiteral("%1 paints over its panel at (%2, %3)")
                              .arg(describe(box))
                              .arg(x)
                              .arg(y));
                    return;
                }
            }
        }
    }
    if (radio) {
        // A caption to the right on the same row starts clear of the circle.
        const QRect circle = indicator.translated(box->pos());
        for (const QLabel* label : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QRect g = label->geometry();
            if (label->text().isEmpty() || g.bottom() < circle.top() || g.top() > circle.bottom() ||
                g.left() < circle.left() || g.left() > circle.right() + 20) {
                continue;
            }
            const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
            const QRect room = label->contentsRect();
            int left = g.left() + room.left();
            if (label->alignment() & Qt::AlignHCenter) {
                left += (room.width() - textWidth) / 2;
            } else if (label->alignment() & Qt::AlignRight) {
                left += room.width() - textWidth;
            }
            if (left - circle.right() - 1 < 2) {
                f.add(QStringLiteral("%1 touches its caption \"%2\"").arg(describe(box), label->text()));
            }
        }
    }
}

bool inSight(const QWidget* w, const QWidget* page) {
    if (!w->isVisibleTo(page)) {
        return false;
    }
    const QRect onPage(w->mapTo(page, QPoint(0, 0)), w->size());
    return page->rect().intersects(onPage) && onPage.left() >= 0 && onPage.top() >= 0;
}

// Checks every widget under root; indicators only where they are in sight on page.
void checkAll(Findings& f, QWidget* root, QWidget* page) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        checkLabel(f, label);
    }
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        checkButton(f, button);
    }
    for (QComboBox* combo : root->findChildren<QComboBox*>()) {
        checkCombo(f, combo);
    }
    for (KqSpinBox* spin : root->findChildren<KqSpinBox*>()) {
        checkSpinBox(f, spin);
    }
    for (QListWidget* list : root->findChildren<QListWidget*>()) {
        checkList(f, list);
    }
    for (QLineEdit* entry : root->findChildren<QLineEdit*>()) {
        checkEntry(f, entry);
    }
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->property("kqRidgeWidth").isValid()) {
            checkInsideBorder(f, w);
        }
    }
    for (QAbstractButton* box : root->findChildren<QAbstractButton*>()) {
        if ((qobject_cast<QCheckBox*>(box) != nullptr || qobject_cast<QRadioButton*>(box) != nullptr) &&
            inSight(box, page)) {
            checkIndicator(f, box);
        }
    }
}

// Settings with the widest names and the values that take the most room.
EditorDocument worstCase() {
    EditorDocument doc;
    for (IA& ia : doc.ias) {
        ia.name = "WWWWWWWW";
        ia.holdtype = 3; // "H", the widest hold-type mark
    }
    for (Preset& preset : doc.presets) {
        preset.name = "WWWWWWWWWWWW";
        preset.addpcnr.fill(127);
    }
    doc.var_presets_add_usethis = 1;
    doc.var_presets_add_pc_ch.fill(16);
    doc.var_presets_add_cc_ch.fill(16);
    doc.var_presets_add_cc_cc.fill(127);
    return doc;
}

// Every spin box shows its largest number, every combo box its longest entry, chosen in its list as the
// user chooses it.
void showWidestValues(QWidget* root) {
    for (KqSpinBox* spin : root->findChildren<KqSpinBox*>()) {
        spin->setNumber(spin->maximum());
    }
    for (QComboBox* combo : root->findChildren<QComboBox*>()) {
        // The longest entry a user can choose: separator rows are no choice.
        int longest = -1;
        for (int i = 0; i < combo->count(); ++i) {
            if ((combo->model()->flags(combo->model()->index(i, 0)) & Qt::ItemIsEnabled) &&
                (longest < 0 || combo->fontMetrics().horizontalAdvance(combo->itemText(i)) >
                                    combo->fontMetrics().horizontalAdvance(combo->itemText(longest)))) {
                longest = i;
            }
        }
        QVERIFY(test::choose(combo, longest));
    }
}

void save(QWidget* window, const QString& name) {
    const QString folder = QStringLiteral(KQ_BINARY_DIR "/readability");
    QDir().mkpath(folder);
    window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void addProfileRows() {
    QTest::addColumn<int>("profile");
    QTest::newRow("windows") << int(Profile::Windows);
    QTest::newRow("macos") << int(Profile::MacOS);
}

void failOn(const Findings& f) {
    if (!f.list().isEmpty()) {
        QFAIL(qPrintable(f.list().join(QLatin1Char('\n'))));
    }
}

} // namespace

class ReadabilityTest : public QObject {
    Q_OBJECT

  private slots:
    void everyTab_data();
    void everyTab();
    void everyCommandShape_data();
    void everyCommandShape();
    void templateCaptions_data();
    void templateCaptions();
    void footswitchNamesInEveryColour_data();
    void footswitchNamesInEveryColour();
};

void ReadabilityTest::everyTab_data() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("tab");
    // Opened later: the window is shown on the Buttons tab first, and the tab chosen afterwards, so that its
    // texts are fitted when it is first shown in a window already on the screen.
    QTest::addColumn<bool>("openedLater");
    const char* tabs[] = {"buttons", "presets", "expinput", "sysex", "global", "easysetup"};
    for (const Profile profile : {Profile::Windows, Profile::MacOS}) {
        for (int tab = 0; tab < 6; ++tab) {
            const QString name = QStringLiteral("%1-%2").arg(QString::fromLatin1(profileName(profile).data()),
                                                             QString::fromLatin1(tabs[tab]));
            QTest::newRow(qPrintable(name)) << int(profile) << tab << false;
            if (tab != MainWindow::TabButtons && tab != MainWindow::TabEasySetup) {
                QTest::newRow(qPrintable(name + QStringLiteral("-opened-later")))
                    << int(profile) << tab << true;
            }
        }
    }
}

// The tab, and the control bar, model menu and info panel around it.
void ReadabilityTest::everyTab() {
    QFETCH(int, profile);
    QFETCH(int, tab);
    QFETCH(bool, openedLater);
    test::WindowFixture window{Profile(profile)};
    QVERIFY(window->settings().loadImage(test::imageOf(worstCase())));
    if (!openedLater) {
        QVERIFY(test::openTab(window->notebook(), tab));
    }
    if (tab == MainWindow::TabButtons) {
        window->buttonsTab()->press_button(0);
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    if (openedLater) {
        QVERIFY(test::openTab(window->notebook(), tab));
    }
    QWidget* page = window->notebook()->widget(tab);
    showWidestValues(page);
    QApplication::processEvents();
    save(window.get(), QString::fromLatin1(QTest::currentDataTag()));
    if (tab == MainWindow::TabButtons) {
        window->press_logo();
        QApplication::processEvents();
        save(window.get(), QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral("-info"));
    }

    Findings f;
    checkAll(f, page, page);
    if (tab == MainWindow::TabExpInput) {
        // Inputs 2 and 3 on the "Act as Button" panel, input 1 on the RZ-2x panel.
        for (int arrow : {1, 2, 3}) {
            window->expInputTab()->press_exppijl(arrow);
        }
        showWidestValues(page);
        QApplication::processEvents();
        save(window.get(), QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral("-moved"));
        checkAll(f, page, page);
    }
    if (tab == MainWindow::TabButtons) {
        for (QWidget* around : {window->findChild<QWidget*>(QStringLiteral("frame_controls")),
                                window->findChild<QWidget*>(QStringLiteral("frame_menu")),
                                window->findChild<QWidget*>(QStringLiteral("frame_info"))}) {
            QVERIFY(around != nullptr);
            checkAll(f, around, window.get());
        }
        // The programmer dialog, where the editor runs avrdude itself.
        if (window->findChild<QPushButton*>(QStringLiteral("button_programmer")) != nullptr) {
            window->press_programmer();
            QWidget* dialog = window->programmerDialog();
            QVERIFY(dialog != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            save(dialog, QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral("-programmer"));
            checkAll(f, dialog, dialog);
            window->programmerDialog()->reject();
        }
    }
    failOn(f);
}

void ReadabilityTest::everyCommandShape_data() {
    addProfileRows();
}

// Every command type a row can show: its value fields, block and option combos with every entry they
// offer for that type.
void ReadabilityTest::everyCommandShape() {
    QFETCH(int, profile);
    test::WindowFixture window{Profile(profile)};
    Findings f;
    const QList<CommandRow*> rows = window->findChildren<CommandRow*>();
    QVERIFY(!rows.isEmpty());
    for (CommandRow* row : rows) {
        if (row->row() != 0 && row->row() != 6) {
            continue; // the rows of a pane are alike
        }
        const ChoiceList& list = row->commandList();
        for (int position = 0; position < row->combobox_cmd()->count(); ++position) {
            row->adjust_layout_ccch(list[static_cast<std::size_t>(position)].code);
            for (QComboBox* combo : {row->combobox_cmd(), row->combobox_afx(), row->combobox_special()}) {
                checkCombo(f, combo);
            }
            for (KqSpinBox* spin : {row->spinbox_cc(), row->spinbox_ch()}) {
                checkSpinBox(f, spin);
            }
            for (QLabel* label : {row->label_cc(), row->label_ch()}) {
                checkLabel(f, label);
            }
        }
    }
    failOn(f);
}

void ReadabilityTest::templateCaptions_data() {
    addProfileRows();
}

// Every caption of step 3 for every model and device: whole, readable, light on the grey, and an "&"
// shown as it stands.
void ReadabilityTest::templateCaptions() {
    QFETCH(int, profile);
    test::WindowFixture window(Profile(profile), {.v4 = true});
    QVERIFY(test::openTab(window->notebook(), MainWindow::TabEasySetup));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    EasySetupTab* wizard = window->easySetupTab();
    Findings f;
    int ampersands = 0;
    for (const easysetup::WizardModel& model : easysetup::kWizardModels) {
        const QString code = QString::fromLatin1(model.code.data(), qsizetype(model.code.size()));
        for (int device = 1; device <= easysetup::kWizardDeviceCount; ++device) {
            wizard->press_easysetup_return(0);
            wizard->press_easysetup1(code);
            wizard->press_easysetup2(QStringLiteral("%1").arg(device, 2, 10, QLatin1Char('0')));
            for (int t = 1; t <= 10; ++t) {
                auto* button = window->findChild<QPushButton*>(
                    QStringLiteral("button_easysetup3_%1").arg(t, 2, 10, QLatin1Char('0')));
                checkButton(f, button);
                const std::string& caption = easysetup::templateCaption(model.code, device, t);
                const QString expected = QString::fromStdString(caption);
                // What the button shows: "&&" is drawn as one "&", and a lone "&" would mark a shortcut.
                QString shown = button->text();
                shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
                shown.replace(QLatin1Char('\x01'), QLatin1Char('&'));
                if (!expected.isEmpty() && expected != QStringLiteral("BLANK") && shown != expected &&
                    !button->text().isEmpty()) {
                    f.add(QStringLiteral("%1 %2 %3 shows \"%4\" for \"%5\"")
                              .arg(code)
                              .arg(device)
                              .arg(t)
                              .arg(shown, expected));
                }
                ampersands += expected.contains(QLatin1Char('&')) ? 1 : 0;
            }
        }
    }
    QVERIFY(ampersands > 0);
    // The five-line captions of the KQ-18 with the seventh device, kept for a look.
    wizard->press_easysetup_return(0);
    wizard->press_easysetup1(QStringLiteral("1836"));
    wizard->press_easysetup2(QStringLiteral("07"));
    QApplication::processEvents();
    save(window.get(), QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral("-templates"));
    failOn(f);
}

void ReadabilityTest::footswitchNamesInEveryColour_data() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("colour");
    for (const Profile profile : {Profile::Windows, Profile::MacOS}) {
        for (int colour = 0; colour < 8; ++colour) {
            QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(
                QString::fromLatin1(profileName(profile).data()),
                QString::fromStdString(catalogue::kleuren()[static_cast<std::size_t>(colour)]))))
                << int(profile) << colour;
        }
    }
}

// A footswitch name in each LED colour, on everything it is drawn on: the grid's black, the selected
// footswitch, the Presets tab with the footswitch switched off and on. Every one reads at 4.5:1 or more,
// and a name keeps its LED colour wherever that colour reads as it is.
void ReadabilityTest::footswitchNamesInEveryColour() {
    QFETCH(int, profile);
    QFETCH(int, colour);
    test::WindowFixture window{Profile(profile)};
    EditorDocument doc;
    for (const int slot : {0, 1, 18, 19}) {
        doc.ias[static_cast<std::size_t>(slot)].name = "Lead";
        doc.ias[static_cast<std::size_t>(slot)].color = colour;
    }
    doc.ias[1].cmd[0] = Cmd{TYPE_CCONOFF, 20, 1};
    doc.presets[0].ison[1] = 1;
    QVERIFY(window->settings().loadImage(test::imageOf(doc, Profile(profile))));
    QCOMPARE(window->buttonsTab()->grid()->selected(), 0);
    const UiProfile& p = window->profile();
    const QColor led = p.color(colour);

    const std::pair<const char*, const char*> places[] = {
        {"label_knop_name_0", "grid, selected"},
        {"label_knop_name_18", "grid, selected, long press"},
        {"label_knop_name_1", "grid"},
        {"label_knop_name_19", "grid, long press"},
        {"label_preset_knop_name_0", "Presets tab, off"},
        {"label_preset_knop_name_1", "Presets tab, on"},
    };
    QStringList faults;
    for (const auto& [name, place] : places) {
        auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY(label != nullptr);
        // What is drawn: the label's background behind its text, in the colour the text is drawn in.
        const QImage drawn = label->grab().toImage();
        const QColor background(drawn.pixel(1, 1));
        const QColor text = label->palette().color(QPalette::WindowText);
        QCOMPARE(background, label->palette().color(QPalette::Window));
        if (contrast(text, background) < kTextContrast) {
            faults << QStringLiteral("%1: %2 on %3 is %4:1")
                          .arg(QLatin1String(place), text.name(), background.name())
                          .arg(contrast(text, background), 0, 'f', 2);
        }
        const bool onGrid = QLatin1String(name).startsWith(QLatin1String("label_knop_name"));
        if (onGrid && colour != 0 && contrast(led, background) >= kTextContrast && text != led) {
            faults << QStringLiteral("%1: drawn in %2, not in its LED colour %3")
                          .arg(QLatin1String(place), text.name(), led.name());
        }
    }
    if (!faults.isEmpty()) {
        QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }
}

QTEST_MAIN(ReadabilityTest)
#include "ReadabilityTest.moc"
