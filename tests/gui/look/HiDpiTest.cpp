// The window on a screen with more device pixels to a pixel of the window: run as it is by default at a
// ratio of 1, and by CTest again with QT_SCALE_FACTOR 1.25, 1.5 and 2 (tests/CMakeLists.txt).
#include "WindowFixture.h"

#include <QImage>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <optional>
#include <vector>

using namespace kq;

namespace {

// How far two shades of grey may lie apart and still count as one colour.
constexpr int kSameShade = 6;

std::vector<int> greyRow(const QImage& image, int y) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const uchar* line = grey.constScanLine(y);
    return {line, line + grey.width()};
}

struct Edge {
    int position; // the first device pixel off the colour the row starts with
    int width;    // device pixels between that colour and the next one the row holds for a while
};

// The first edge of a row of device pixels, at `ratio` device pixels to a pixel of the window: the row
// leaves its first colour and reaches another that it keeps for at least two pixels of the window. The
// pixels in between are the edge's width: none where the step is sharp, one for an edge smoothed over a
// pixel, more where a picture was enlarged.
std::optional<Edge> firstEdge(const std::vector<int>& row, qreal ratio) {
    const auto size = static_cast<int>(row.size());
    int leave = 1;
    while (leave < size && std::abs(row[leave] - row[0]) <= kSameShade) {
        ++leave;
    }
    const int hold = static_cast<int>(std::ceil(2 * ratio));
    for (int reach = leave; reach + hold <= size; ++reach) {
        bool held = true;
        for (int i = reach + 1; i < reach + hold && held; ++i) {
            held = std::abs(row[i] - row[reach]) <= kSameShade;
        }
        if (held) {
            return Edge{leave, reach - leave};
        }
    }
    return std::nullopt;
}

qreal screenRatio(const QWidget* widget) {
    return widget->devicePixelRatioF();
}

// The grey that the one-pixel border of a button and the dark lines of a ridge are drawn in.
const QColor kBorderGrey(0x80, 0x80, 0x80);

bool isBorderGrey(QRgb pixel) {
    return std::abs(qRed(pixel) - kBorderGrey.red()) <= 24 &&
           std::abs(qGreen(pixel) - kBorderGrey.green()) <= 24 &&
           std::abs(qBlue(pixel) - kBorderGrey.blue()) <= 24;
}

// Which sides of the border of width pixels along the inside of area (in the window's pixels) show no pixel
// of the border grey across the middle of the side, in the window drawn at `ratio`.
QStringList missingSides(const QImage& window, const QRect& area, int width, qreal ratio) {
    // The device pixels that a band [from, from + width) of the window's pixels covers, in part or whole.
    const auto devicePixels = [ratio](int from, int length) {
        return std::pair{int(std::floor(from * ratio)), int(std::ceil((from + length) * ratio))};
    };
    // Whether the band of the border that starts at `from` holds the grey, across the middle of the side:
    // along a row where `horizontal`, else along a column.
    const auto shows = [&](bool horizontal, int from) {
        const int middle =
            horizontal ? int((area.center().y() + 0.5) * ratio) : int((area.center().x() + 0.5) * ratio);
        const auto [first, end] = devicePixels(from, width);
        for (int i = first; i < end; ++i) {
            if (isBorderGrey(horizontal ? window.pixel(i, middle) : window.pixel(middle, i))) {
                return true;
            }
        }
        return false;
    };
    const std::pair<const char*, bool> sides[] = {{"left", shows(true, area.left())},
                                                  {"right", shows(true, area.right() + 1 - width)},
                                                  {"top", shows(false, area.top())},
                                                  {"bottom", shows(false, area.bottom() + 1 - width)}};
    QStringList missing;
    for (const auto& [side, shown] : sides) {
        if (!shown) {
            missing << QString::fromLatin1(side);
        }
    }
    return missing;
}

} // namespace

class HiDpiTest : public QObject {
    Q_OBJECT

  private slots:
    void picturesAreAsSharpAsAtOne_data();
    void picturesAreAsSharpAsAtOne();
    void bordersStayWhole_data();
    void bordersStayWhole();
};

void HiDpiTest::picturesAreAsSharpAsAtOne_data() {
    QTest::addColumn<QString>("widget"); // shows the picture in its top left corner, at its size
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("row"); // in the picture's pixels
    // The K of the title, smoothed where it lies between pixels; the inside edge of a pane's border, on
    // whole pixels; the logo's border against its grey, drawn as an icon of a button.
    QTest::newRow("title") << "label_titel"
                           << "titel.png" << 30;
    QTest::newRow("pane background") << "label_background_np"
                                     << "rc345x490.png" << 245;
    QTest::newRow("logo button") << "button_logo"
                                 << "logo.png" << 40;
}

// At a ratio of 2 or more every picture is drawn from its double-size drawing: an edge of the picture spans
// no more device pixels than at 1, where an enlarged picture smears it over two or more.
void HiDpiTest::picturesAreAsSharpAsAtOne() {
    QFETCH(QString, widget);
    QFETCH(QString, picture);
    QFETCH(int, row);
    test::WindowFixture window;
    auto* shown = test::widget<QWidget>(window.get(), widget);
    const qreal ratio = screenRatio(shown);
    if (ratio != std::floor(ratio)) {
        QSKIP("at a fractional ratio the picture's pixels do not fall on whole device pixels");
    }
    const QImage atOne(test::sourceDir() + QStringLiteral("/bin/") + picture);
    QVERIFY(!atOne.isNull());
    QCOMPARE(shown->size(), atOne.size());
    const QImage drawn = shown->grab().toImage();
    QCOMPARE(drawn.size(), atOne.size() * ratio);

    const std::optional<Edge> reference = firstEdge(greyRow(atOne, row), 1.0);
    QVERIFY(reference.has_value());
    const std::optional<Edge> edge = firstEdge(greyRow(drawn, int((row + 0.5) * ratio)), ratio);
    QVERIFY(edge.has_value());
    QVERIFY2(
        std::abs(edge->position / ratio - reference->position) <= 1.0,
        qPrintable(QStringLiteral("edge at %1, at 1 at %2").arg(edge->position).arg(reference->position)));
    QVERIFY2(edge->width <= reference->width,
             qPrintable(QStringLiteral("%1 device pixels wide at %2, %3 at 1")
                            .arg(edge->width)
                            .arg(ratio)
                            .arg(reference->width)));
}

// At every ratio, fractional ones too, each side of a one-pixel button border and of a ridge shows: a line
// drawn along the very edge of a widget must not fall outside it, where it is cut off.
void HiDpiTest::bordersStayWhole_data() {
    test::addProfileRows(); // the macOS model menu starts at 725, a place 1.25 does not divide
}

void HiDpiTest::bordersStayWhole() {
    QFETCH(Profile, profile);
    test::WindowFixture window(profile);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const qreal ratio = screenRatio(window.get());
    const QImage drawn = window->grab().toImage();
    QCOMPARE(drawn.width(), int(std::ceil(window->width() * ratio)));
    struct Bordered {
        QWidget* widget;
        int width;
    };
    std::vector<Bordered> bordered{
        {test::widget<QWidget>(window.get(), QStringLiteral("frame_controls")), 2}};
    for (auto* button :
         test::widget<QWidget>(window.get(), QStringLiteral("frame_menu"))->findChildren<QPushButton*>()) {
        bordered.push_back({button, 1});
    }
    int shown = 0;
    for (const Bordered& each : bordered) {
        const QRect area(each.widget->mapTo(window.get(), QPoint(0, 0)), each.widget->size());
        if (!window->rect().contains(area)) {
            continue; // a model button this layout does not show
        }
        ++shown;
        const QStringList missing = missingSides(drawn, area, each.width, ratio);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 at %2 has no %3 border")
                                                   .arg(each.widget->objectName())
                                                   .arg(ratio)
                                                   .arg(missing.join(QStringLiteral(", ")))));
    }
    QCOMPARE(shown, 7); // the control bar and six model buttons
}

QTEST_MAIN(HiDpiTest)
#include "HiDpiTest.moc"
