// The window on a screen with more device pixels to a pixel of the window: run as it is by default at a
// ratio of 1, and by CTest again with QT_SCALE_FACTOR 1.25, 1.5 and 2 (tests/CMakeLists.txt).
#include "WindowFixture.h"

#include <QImage>
#include <QPushButton>
#include <QtTest>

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

} // namespace

class HiDpiTest : public QObject {
    Q_OBJECT

  private slots:
    void picturesAreAsSharpAsAtOne_data();
    void picturesAreAsSharpAsAtOne();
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

QTEST_MAIN(HiDpiTest)
#include "HiDpiTest.moc"
