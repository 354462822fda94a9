#include "StageSheetPainter.h"

#include "editor/look/UiProfile.h"
#include "model/Catalogue.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace kq {

namespace {

constexpr qreal kMarginMm = 12;

const QColor kInk(0x00, 0x00, 0x00);
const QColor kSoftInk(0x33, 0x33, 0x33); // 12.6:1 on white
const QColor kFrameInk(0x44, 0x44, 0x44);
const QColor kRuleInk(0x88, 0x88, 0x88);
const QColor kBand(0xEE, 0xEE, 0xEE); // every other preset row; black on it is 16.7:1

// Point sizes of a grid cell's texts. A name never goes below 10 points.
struct CellSizes {
    qreal number;
    qreal name;
    qreal command;
    qreal commandFloor;
    qreal label;

    // The sizes grown by a factor; the floor stays.
    CellSizes scaled(qreal factor) const {
        return {number * factor, name * factor, command * factor, commandFloor, label * factor};
    }
};
constexpr CellSizes kRoomy{18, 14, 10, 8, 10};
// A grid with room to spare on its page is printed larger, up to this factor, for reading from a distance;
// one that does not fit is printed smaller, down to the other factor, before it takes a second page.
constexpr qreal kLargestGrowth = 1.6;
constexpr qreal kSmallestGrowth = 0.8;
constexpr int kSizeSteps = 9; // from the largest to the smallest factor in tenths

constexpr qreal kNameFloor = 10;
constexpr qreal kCellPad = 5;
constexpr qreal kText = 10;       // labels, table texts, settings
constexpr qreal kTextFloor = 8;   // a label too wide for its place shrinks to this
constexpr qreal kPresetName = 11; // preset names in the table
constexpr qreal kTitleSize = 16;  // page title and model in the header
constexpr qreal kSection = 13;    // "Expression inputs", "Global"

// A block of text on a page: its top-left corner and width; the text wraps within the width.
struct Text {
    QPointF at;
    qreal width = 0;
    QString text;
    QFont font;
    QColor color = kInk;
    Qt::Alignment align = Qt::AlignLeft;
};

struct Shape {
    enum class Kind { Frame, Swatch, EmptySwatch, Rule, Band };
    Kind kind = Kind::Rule;
    QRectF rect; // a rule runs along its top edge
    QColor fill;
};

struct Page {
    std::vector<Shape> shapes;
    std::vector<Text> texts;
};

QString qs(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Lays text out in a width on a device, wrapping at word boundaries, or anywhere in a word longer than the
// width; draws it when given a painter. Returns its height.
qreal layOutText(const QString& text, const QFont& font, qreal width, Qt::Alignment align,
                 QPaintDevice* device, QPainter* painter = nullptr, QPointF at = {}) {
    QTextLayout layout(text, font, device);
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    if (painter != nullptr) {
        layout.draw(painter, at);
    }
    return height;
}

// Fonts and measures on one device, in its pixels.
class Typesetter {
  public:
    explicit Typesetter(QPaintDevice* device) : m_device(device), m_dpi(device->logicalDpiY()) {}

    QPaintDevice* device() const { return m_device; }
    qreal pt(qreal points) const { return points * m_dpi / 72.0; }

    static QFont font(qreal points, bool bold = false, bool italic = false) {
        QFont f(UiProfile::helveticaFamily());
        f.setPointSizeF(points);
        f.setBold(bold);
        f.setItalic(italic);
        return f;
    }
    qreal lineWidth(const QString& text, const QFont& font) const {
        return QFontMetricsF(font, m_device).horizontalAdvance(text);
    }
    qreal lineHeight(const QFont& font) const { return QFontMetricsF(font, m_device).height(); }
    qreal height(const QString& text, const QFont& font, qreal width) const {
        return layOutText(text, font, width, Qt::AlignLeft, m_device);
    }
    // The font at the largest size from its own down to floor, in half points, at which the text fits the
    // width on one line; the floor when it fits at none (it then wraps).
    QFont fitted(const QString& text, QFont font, qreal floor, qreal width) const {
        for (qreal size = font.pointSizeF(); size >= floor; size -= 0.5) {
            font.setPointSizeF(size);
            if (lineWidth(text, font) <= width) {
                return font;
            }
        }
        font.setPointSizeF(floor);
        return font;
    }

  private:
    QPaintDevice* m_device;
    qreal m_dpi;
};

// Lays the sheet out on pages of one size: where each text and shape goes. The header of each page and
// the page numbers are placed by the painter, which knows the page count.
class SheetLayout {
  public:
    SheetLayout(const StageSheet& sheet, Profile profile, QPaintDevice* device, QSizeF page)
        : m_sheet(sheet), m_profile(profile), m_t(device), m_page(page) {
        m_footerHeight = m_t.lineHeight(Typesetter::font(kText)) + m_t.pt(6);
    }

    // The grid pages only.
    void layOutGrids() {
        for (const StageSheet::Grid& grid : m_sheet.grids) {
            gridPages(grid);
        }
    }
    void layOutAll() {
        layOutGrids();
        presetPages();
        settingSection(QStringLiteral("Expression inputs"), m_sheet.expression, true);
        settingSection(QStringLiteral("Global"), m_sheet.global, false);
    }

    std::vector<Page> pages;
    std::vector<QString> titles;

    // The page header: title and model, then the source, the date and the version; returns its height.
    qreal header(const QString& title, Page* out) const {
        const qreal width = m_page.width();
        qreal y = sideBySide(title, qs(m_sheet.model), Typesetter::font(kTitleSize, true), 0, out);
        y += m_t.pt(2);
        const QString printed =
            QStringLiteral("printed %1 \u00B7 %2").arg(qs(m_sheet.date), qs(m_sheet.version));
        y = sideBySide(qs(m_sheet.source), printed, Typesetter::font(kText), y, out);
        y += m_t.pt(3);
        if (out != nullptr) {
            out->shapes.push_back({Shape::Kind::Rule, QRectF(0, y, width, 0), {}});
        }
        return y + m_t.pt(7);
    }

    // "page N of M", centred at the foot of the page.
    Text footer(int number, int count) const {
        Text text;
        text.font = Typesetter::font(kText);
        text.text = QStringLiteral("page %1 of %2").arg(number).arg(count);
        text.width = m_page.width();
        text.at = QPointF(0, m_page.height() - m_t.lineHeight(text.font));
        text.align = Qt::AlignHCenter;
        text.color = kSoftInk;
        return text;
    }

  private:
    qreal bodyBottom() const { return m_page.height() - m_footerHeight; }
    bool fits(qreal height) const { return m_y + height <= bodyBottom(); }
    Page& current() { return pages.back(); }

    void newPage(const QString& title) {
        pages.emplace_back();
        titles.push_back(title);
        m_y = header(title, nullptr);
        m_pageHasBody = false;
    }

    void addText(Page* out, QPointF at, qreal width, const QString& text, const QFont& font,
                 const QColor& color = kInk, Qt::Alignment align = Qt::AlignLeft) const {
        if (out != nullptr) {
            out->texts.push_back(Text{at, width, text, font, color, align});
        }
    }

    // Two texts on one line, the first at the left and the second at the right, or, where they do not fit
    // side by side, one below the other, each wrapped within the width. Returns the y below them.
    qreal sideBySide(const QString& left, const QString& right, const QFont& font, qreal y, Page* out) const {
        const qreal width = m_page.width();
        const qreal leftWidth = m_t.lineWidth(left, font);
        const qreal rightWidth = m_t.lineWidth(right, font);
        if (leftWidth + rightWidth + m_t.pt(12) <= width) {
            addText(out, QPointF(0, y), leftWidth + 1, left, font);
            addText(out, QPointF(width - rightWidth - 1, y), rightWidth + 1, right, font);
            return y + m_t.lineHeight(font);
        }
        addText(out, QPointF(0, y), width, left, font);
        y += m_t.height(left, font, width);
        addText(out, QPointF(0, y), width, right, font, kInk, Qt::AlignRight);
        return y + m_t.height(right, font, width);
    }

    // The fonts of one grid page's cells. The commands of a page share one size, and so do the labels: the
    // largest, up to the page's size, at which each of them fits its line, but not below the floor; the
    // labels are no larger than the commands.
    struct CellFonts {
        QFont number;
        QFont name;     // the size a name starts from; each name shrinks on its own where it must
        QFont longName; // italic, as on the grid
        QFont command;
        QFont label;
    };

    static QString longPressLabel(const StageSheet::Cell& c) {
        return c.holdType.empty() ? QStringLiteral("long press")
                                  : QStringLiteral("long press: ") + qs(c.holdType);
    }
    static QString colourLabel(const StageSheet::Cell& c) { return QStringLiteral("LED ") + qs(c.colorName); }

    CellFonts cellFonts(const StageSheet::Grid& grid, const CellSizes& sizes, qreal cellWidth) const {
        const qreal width = cellWidth - 2 * m_t.pt(kCellPad);
        CellFonts fonts{Typesetter::font(sizes.number, true), Typesetter::font(sizes.name, true),
                        Typesetter::font(sizes.name - 1, true, true), Typesetter::font(sizes.command),
                        Typesetter::font(sizes.label)};
        const auto shrinkFor = [this](QFont& font, const QString& text, qreal floor, qreal w) {
            font.setPointSizeF(std::min(font.pointSizeF(), m_t.fitted(text, font, floor, w).pointSizeF()));
        };
        const qreal swatch = m_t.pt(sizes.label * 0.9) + m_t.pt(4);
        for (const StageSheet::Cell& c : grid.cells) {
            for (const auto* list : {&c.commands, &c.longCommands}) {
                for (const std::string& words : *list) {
                    shrinkFor(fonts.command, qs(words), sizes.commandFloor, width);
                }
            }
            shrinkFor(fonts.label, longPressLabel(c), kTextFloor, width);
            if (c.color) {
                shrinkFor(fonts.label, colourLabel(c), kTextFloor, width - swatch);
            }
        }
        // A label is never larger than what it labels.
        fonts.label.setPointSizeF(std::min(fonts.label.pointSizeF(), fonts.command.pointSizeF()));
        return fonts;
    }

    // Lays one cell out in its frame (frame height 0 while measuring); returns the height its content needs.
    qreal cell(const StageSheet::Cell& c, const QRectF& frame, const CellFonts& fonts, Page* out) const {
        const qreal pad = m_t.pt(kCellPad);
        const qreal x = frame.x() + pad;
        const qreal width = frame.width() - 2 * pad;
        qreal y = frame.y() + pad;
        if (out != nullptr) {
            out->shapes.push_back({Shape::Kind::Frame, frame, {}});
        }

        // The number as the grid shows it, and the normal-press name beside it, or below it where the name
        // would not fit beside it at 10 points.
        const QString number = qs(c.number);
        const qreal numberWidth = m_t.lineWidth(number, fonts.number) + m_t.pt(5);
        const qreal numberHeight = m_t.lineHeight(fonts.number);
        addText(out, QPointF(x, y), numberWidth, number, fonts.number);
        const qreal besideWidth = width - numberWidth;
        QFont floorName = fonts.name;
        floorName.setPointSizeF(kNameFloor);
        if (c.name.empty() || m_t.lineWidth(qs(c.name), floorName) <= besideWidth) {
            y += std::max(numberHeight, name(c.name, QPointF(x + numberWidth, y), besideWidth, numberHeight,
                                             fonts.name, out));
        } else {
            y += numberHeight;
            y += name(c.name, QPointF(x, y), width, 0, fonts.name, out);
        }
        y += m_t.pt(2);

        // The LED colour: a swatch and its name.
        if (c.color) {
            const qreal lineHeight = m_t.lineHeight(fonts.label);
            const qreal side = m_t.pt(fonts.label.pointSizeF() * 0.9);
            if (out != nullptr) {
                const bool none = *c.color == 0;
                out->shapes.push_back({none ? Shape::Kind::EmptySwatch : Shape::Kind::Swatch,
                                       QRectF(x, y + (lineHeight - side) / 2, side, side),
                                       QColor(qs(catalogue::colors(*c.color, m_profile)))});
            }
            y += label(colourLabel(c), QPointF(x + side + m_t.pt(4), y), width - side - m_t.pt(4),
                       fonts.label, out);
            y += m_t.pt(2);
        }
        y += commands(c.commands, QPointF(x, y), width, fonts.command, out);

        // The long press, in italics as on the grid.
        y += m_t.pt(3);
        if (out != nullptr) {
            out->shapes.push_back({Shape::Kind::Rule, QRectF(x, y, width, 0), {}});
        }
        y += m_t.pt(4);
        y += label(longPressLabel(c), QPointF(x, y), width, fonts.label, out);
        y += name(c.longName, QPointF(x, y), width, 0, fonts.longName, out);
        y += m_t.pt(2);
        y += commands(c.longCommands, QPointF(x, y), width, fonts.command, out);
        return y + pad - frame.y();
    }

    // A name at the largest size that fits, down to 10 points, wrapped below that; "(no name)" for none.
    // Its first line is centred on a line of height `beside` where that is taller. Returns its height.
    qreal name(const std::string& text, QPointF at, qreal width, qreal beside, const QFont& font,
               Page* out) const {
        if (text.empty()) {
            const QFont none = Typesetter::font(std::max(kText, font.pointSizeF() * 0.6), false, true);
            const qreal offset = std::max(0.0, (beside - m_t.lineHeight(none)) / 2);
            addText(out, at + QPointF(0, offset), width, QStringLiteral("(no name)"), none, kSoftInk);
            return offset + m_t.height(QStringLiteral("(no name)"), none, width);
        }
        const QString shown = qs(text);
        const QFont fitted = m_t.fitted(shown, font, kNameFloor, width);
        const qreal offset = std::max(0.0, (beside - m_t.lineHeight(fitted)) / 2);
        addText(out, at + QPointF(0, offset), width, shown, fitted);
        return offset + m_t.height(shown, fitted, width);
    }

    // A label in soft ink, wrapped where it does not fit. Returns its height.
    qreal label(const QString& text, QPointF at, qreal width, const QFont& font, Page* out) const {
        addText(out, at, width, text, font, kSoftInk);
        return m_t.height(text, font, width);
    }

    // One line per command, wrapped where it does not fit; "no command" for none.
    qreal commands(const std::vector<std::string>& words, QPointF at, qreal width, const QFont& font,
                   Page* out) const {
        if (words.empty()) {
            QFont none = font;
            none.setItalic(true);
            addText(out, at, width, QStringLiteral("no command"), none, kSoftInk);
            return m_t.height(QStringLiteral("no command"), none, width);
        }
        qreal y = 0;
        for (const std::string& w : words) {
            const QString text = qs(w);
            addText(out, at + QPointF(0, y), width, text, font);
            y += m_t.height(text, font, width) + m_t.pt(1);
        }
        return y;
    }

    void gridPages(const StageSheet::Grid& grid) {
        const QString title = qs(grid.title);
        const qreal gap = m_t.pt(6);
        const int columns = std::max(grid.columns, 1);
        const qreal cellWidth = (m_page.width() - gap * (columns - 1)) / columns;
        const qreal bodyHeight = bodyBottom() - header(title, nullptr);

        const auto rowHeights = [&](const CellSizes& sizes) {
            const CellFonts fonts = cellFonts(grid, sizes, cellWidth);
            std::vector<qreal> heights(static_cast<std::size_t>(std::max(grid.rows, 0)), 0.0);
            for (const StageSheet::Cell& c : grid.cells) {
                qreal& h = heights[static_cast<std::size_t>(c.row)];
                h = std::max(h, cell(c, QRectF(0, 0, cellWidth, 0), fonts, nullptr));
            }
            return heights;
        };
        const auto total = [gap](const std::vector<qreal>& heights) {
            qreal sum = 0;
            for (const qreal h : heights) {
                sum += h + gap;
            }
            return sum - gap;
        };
        // The largest sizes at which the whole grid fits its page; where none does, the grid continues on the
        // next page, at the smallest sizes where a row alone is taller than a page.
        CellSizes sizes = kRoomy;
        std::vector<qreal> heights;
        bool fitted = false;
        for (int step = 0; step < kSizeSteps && !fitted; ++step) {
            sizes = kRoomy.scaled(kLargestGrowth - 0.1 * step);
            heights = rowHeights(sizes);
            fitted = total(heights) <= bodyHeight;
        }
        if (!fitted) {
            sizes = kRoomy;
            heights = rowHeights(sizes);
            if (*std::max_element(heights.begin(), heights.end()) > bodyHeight) {
                sizes = kRoomy.scaled(kSmallestGrowth);
                heights = rowHeights(sizes);
            }
        }
        const CellFonts fonts = cellFonts(grid, sizes, cellWidth);
        newPage(title);
        for (int row = 0; row < grid.rows; ++row) {
            const qreal height = heights[static_cast<std::size_t>(row)];
            if (!fits(height) && m_pageHasBody) {
                newPage(title + QStringLiteral(" (continued)"));
            }
            for (const StageSheet::Cell& c : grid.cells) {
                if (c.row == row) {
                    const QRectF frame(c.column * (cellWidth + gap), m_y, cellWidth, height);
                    cell(c, frame, fonts, &current());
                }
            }
            m_y += height + gap;
            m_pageHasBody = true;
        }
    }

    // The presets as a table: number, name, the footswitches that start on and, with the per-preset PCs
    // and CCs in use, what the preset sends. Without that column the table runs in two bands side by side
    // where the page is wide enough, the first down the left half.
    void presetPages() {
        const QString title = QStringLiteral("Presets");
        const qreal width = m_page.width();
        const qreal pad = m_t.pt(3);
        const QFont headFont = Typesetter::font(kText, true);
        const QFont nameFont = Typesetter::font(kPresetName, true);
        const QFont textFont = Typesetter::font(kText);
        const int count = m_sheet.presetSends ? 4 : 3;
        const int bands = !m_sheet.presetSends && width >= m_t.pt(480) ? 2 : 1;
        const qreal bandGap = m_t.pt(16);
        const qreal bandWidth = (width - bandGap * (bands - 1)) / bands;

        const qreal numberWidth = m_t.lineWidth(QStringLiteral("100"), headFont) + 2 * pad;
        qreal nameWidth = m_t.lineWidth(QStringLiteral("Name"), headFont);
        for (const StageSheet::PresetRow& row : m_sheet.presets) {
            nameWidth = std::max(nameWidth, m_t.lineWidth(qs(row.name), nameFont));
        }
        nameWidth = std::min(nameWidth + 2 * pad, bandWidth * 0.3);
        const qreal rest = bandWidth - numberWidth - nameWidth;
        const qreal onWidth = m_sheet.presetSends ? rest / 2 : rest;
        const qreal xs[] = {0, numberWidth, numberWidth + nameWidth, numberWidth + nameWidth + onWidth};
        const qreal widths[] = {numberWidth, nameWidth, onWidth, rest - onWidth};

        int band = 0;
        qreal tableTop = 0;
        qreal tableBottom = 0; // below the longest band of the page
        const auto bandLeft = [&] { return band * (bandWidth + bandGap); };
        // The column heads of the current band, at the top of the table.
        const auto tableHead = [&] {
            const QString heads[] = {QStringLiteral("#"), QStringLiteral("Name"),
                                     QStringLiteral("Footswitches on"), QStringLiteral("Sends")};
            qreal height = 0;
            for (int i = 0; i < count; ++i) {
                const qreal w = widths[i] - 2 * pad;
                addText(&current(), QPointF(bandLeft() + xs[i] + pad, tableTop), w, heads[i], headFont, kInk,
                        i == 0 ? Qt::AlignRight : Qt::AlignLeft);
                height = std::max(height, m_t.height(heads[i], headFont, w));
            }
            current().shapes.push_back(
                {Shape::Kind::Rule, QRectF(bandLeft(), tableTop + height + pad, bandWidth, 0), {}});
            m_y = tableTop + height + 2 * pad;
        };
        const auto startPage = [&](const QString& pageTitle) {
            newPage(pageTitle);
            band = 0;
            tableTop = m_y;
            tableHead();
            tableBottom = m_y;
        };

        startPage(title);
        int index = 0;
        for (const StageSheet::PresetRow& row : m_sheet.presets) {
            // An entry of a list ("5 Delay", "CC 64 ch 1 on") is never broken over two lines.
            const auto list = [](const std::vector<std::string>& entries) {
                QStringList texts;
                for (const std::string& entry : entries) {
                    texts << qs(entry).replace(QLatin1Char(' '), QChar(0x00A0));
                }
                return texts.join(QStringLiteral(", "));
            };
            const QString name = qs(row.name);
            const struct {
                QString text;
                QFont font;
            } cells[] = {{qs(row.number), textFont},
                         {name, m_t.fitted(name, nameFont, kNameFloor, widths[1] - 2 * pad)},
                         {list(row.on), textFont},
                         {list(row.sends), textFont}};
            qreal height = 0;
            for (int i = 0; i < count; ++i) {
                height = std::max(height, m_t.height(cells[i].text, cells[i].font, widths[i] - 2 * pad));
            }
            height += 2 * pad;
            if (!fits(height)) {
                if (band + 1 < bands) {
                    ++band;
                    tableHead();
                } else {
                    startPage(title + QStringLiteral(" (continued)"));
                }
                index = 0;
            }
            if (index++ % 2 == 1) {
                current().shapes.push_back(
                    {Shape::Kind::Band, QRectF(bandLeft(), m_y, bandWidth, height), kBand});
            }
            for (int i = 0; i < count; ++i) {
                addText(&current(), QPointF(bandLeft() + xs[i] + pad, m_y + pad), widths[i] - 2 * pad,
                        cells[i].text, cells[i].font, kInk, i == 0 ? Qt::AlignRight : Qt::AlignLeft);
            }
            m_y += height;
            tableBottom = std::max(tableBottom, m_y);
        }
        m_y = tableBottom;
        m_pageHasBody = true;
    }

    // A titled list of "label: value" lines; on the page where the last section ended when it fits there.
    void settingSection(const QString& title, const std::vector<StageSheet::Line>& lines, bool firstSection) {
        const qreal width = m_page.width();
        const QFont titleFont = Typesetter::font(kSection, true);
        const QFont labelFont = Typesetter::font(kText, true);
        const QFont valueFont = Typesetter::font(kText);
        qreal labelWidth = 0;
        for (const StageSheet::Line& line : lines) {
            labelWidth = std::max(labelWidth, m_t.lineWidth(qs(line.label), labelFont));
        }
        labelWidth = std::min(labelWidth + m_t.pt(10), width * 0.4);
        const qreal valueWidth = width - labelWidth;

        const qreal space = firstSection ? m_t.pt(14) : m_t.pt(8);
        const qreal titleHeight = m_t.lineHeight(titleFont) + m_t.pt(4);
        const qreal firstLine = lines.empty() ? 0 : m_t.lineHeight(valueFont);
        if (!fits(space + titleHeight + firstLine)) {
            newPage(title); // the page's title names the section
        } else {
            m_y += space;
            addText(&current(), QPointF(0, m_y), width, title, titleFont);
            m_y += titleHeight;
        }
        for (const StageSheet::Line& line : lines) {
            const QString label = qs(line.label);
            const QString value = qs(line.value);
            const qreal height = std::max(m_t.height(label, labelFont, labelWidth - m_t.pt(6)),
                                          m_t.height(value, valueFont, valueWidth));
            if (!fits(height)) {
                newPage(title + QStringLiteral(" (continued)"));
            }
            addText(&current(), QPointF(0, m_y), labelWidth - m_t.pt(6), label, labelFont);
            addText(&current(), QPointF(labelWidth, m_y), valueWidth, value, valueFont);
            m_y += height + m_t.pt(3);
        }
        m_pageHasBody = true;
    }

    const StageSheet& m_sheet;
    Profile m_profile;
    Typesetter m_t;
    QSizeF m_page;
    qreal m_footerHeight = 0;
    qreal m_y = 0;
    bool m_pageHasBody = false;
};

QSizeF paintSize(const QPagedPaintDevice& device, QPageLayout::Orientation orientation) {
    QPageLayout layout = device.pageLayout();
    layout.setOrientation(orientation);
    return layout.paintRectPixels(device.logicalDpiX()).size().toSizeF();
}

QPaintDevice* metricsOf(const QPagedPaintDevice& device) {
    // Measuring does not change the device; the text layout API takes it non-const.
    return const_cast<QPagedPaintDevice*>(&device);
}

void drawShape(QPainter& painter, const Shape& shape, const Typesetter& t) {
    switch (shape.kind) {
    case Shape::Kind::Frame:
        painter.setPen(QPen(kFrameInk, t.pt(1)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(shape.rect, t.pt(3), t.pt(3));
        break;
    case Shape::Kind::Swatch:
        painter.setPen(QPen(kInk, t.pt(0.75)));
        painter.setBrush(shape.fill);
        painter.drawRect(shape.rect);
        break;
    case Shape::Kind::EmptySwatch:
        painter.setPen(QPen(kInk, t.pt(0.75)));
        painter.setBrush(Qt::white);
        painter.drawRect(shape.rect);
        break;
    case Shape::Kind::Rule:
        painter.setPen(QPen(kRuleInk, t.pt(0.75)));
        painter.drawLine(shape.rect.topLeft(), shape.rect.topRight());
        break;
    case Shape::Kind::Band:
        painter.setPen(Qt::NoPen);
        painter.setBrush(shape.fill);
        painter.drawRect(shape.rect);
        break;
    }
}

void drawText(QPainter& painter, const Text& text) {
    painter.setPen(text.color);
    layOutText(text.text, text.font, text.width, text.align, painter.device(), &painter, text.at);
}

} // namespace

StageSheetPainter::StageSheetPainter(const StageSheet& sheet, Profile profile)
    : m_sheet(sheet), m_profile(profile) {}

QPageSize StageSheetPainter::defaultPageSize() {
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                      : QPageSize(QPageSize::A4);
}

void StageSheetPainter::prepare(QPagedPaintDevice& device) const {
    device.setPageSize(defaultPageSize());
    device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    device.setPageOrientation(bestOrientation(device));
}

QPageLayout::Orientation StageSheetPainter::bestOrientation(const QPagedPaintDevice& device) const {
    std::size_t pages[2] = {0, 0};
    const QPageLayout::Orientation orientations[2] = {QPageLayout::Portrait, QPageLayout::Landscape};
    for (int i = 0; i < 2; ++i) {
        SheetLayout layout(m_sheet, m_profile, metricsOf(device), paintSize(device, orientations[i]));
        layout.layOutGrids();
        pages[i] = layout.pages.size();
    }
    if (pages[0] != pages[1]) {
        return pages[0] < pages[1] ? QPageLayout::Portrait : QPageLayout::Landscape;
    }
    const StageSheet::Grid& grid = m_sheet.grids.front();
    return grid.columns > grid.rows ? QPageLayout::Landscape : QPageLayout::Portrait;
}

int StageSheetPainter::pageCount(const QPagedPaintDevice& device) const {
    SheetLayout layout(m_sheet, m_profile, metricsOf(device),
                       paintSize(device, device.pageLayout().orientation()));
    layout.layOutAll();
    return static_cast<int>(layout.pages.size());
}

bool StageSheetPainter::paint(QPagedPaintDevice& device) const {
    SheetLayout layout(m_sheet, m_profile, metricsOf(device),
                       paintSize(device, device.pageLayout().orientation()));
    layout.layOutAll();
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const Typesetter t(&device);
    const int count = static_cast<int>(layout.pages.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            device.newPage();
        }
        Page page = layout.pages[static_cast<std::size_t>(i)];
        layout.header(layout.titles[static_cast<std::size_t>(i)], &page);
        page.texts.push_back(layout.footer(i + 1, count));
        for (const Shape& shape : page.shapes) {
            drawShape(painter, shape, t);
        }
        for (const Text& text : page.texts) {
            drawText(painter, text);
        }
    }
    return painter.end();
}

} // namespace kq
