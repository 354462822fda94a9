/*
 * Checks that a large block allocated after the heap has been prepared lies in the process heap,
 * and that the kernel counts that memory as eligible for transparent huge pages. The evidence is
 * the entry in /proc/self/smaps that holds the block's last byte. The test skips where the heap is
 * not prepared, and skips the huge page part where the system does not offer them.
 */
#include "editor/app/StartupHeap.h"

#include <QFile>
#include <QTest>

#include <cstdint>
#include <memory>

// A sanitizer's allocator keeps its own heap, which the preparation leaves alone.
#if defined(__SANITIZE_ADDRESS__)
#define KQ_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KQ_SANITIZER_HEAP 1
#endif
#endif
#if defined(__linux__) && defined(__GLIBC__) && !defined(KQ_SANITIZER_HEAP)
// __GLIBC__ comes from the library's headers, so this test has to stay below the includes.
#define KQ_HEAP_PREPARED 1
#endif

namespace {

// The mapping of /proc/self/smaps that holds the address: its first line and its fields.
QStringList mappingHolding(std::uintptr_t address) {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QStringList mapping;
    bool inside = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        bool first = false;
        bool last = false;
        const std::uintptr_t from = dash > 0 ? line.left(dash).toULongLong(&first, 16) : 0;
        const std::uintptr_t to =
            space > dash ? line.mid(dash + 1, space - dash - 1).toULongLong(&last, 16) : 0;
        // Only a line starting with two hex numbers joined by a dash opens a mapping; a field such
        // as "THPeligible: 1" fails to parse and belongs to the mapping above it.
        if (first && last) {
            if (inside) {
                break;
            }
            inside = address >= from && address < to;
        }
        if (inside) {
            // Runs of spaces shrink to one, so callers can compare whole fields.
            mapping << QString::fromLatin1(line.simplified());
        }
    }
    return mapping;
}

bool systemOffersLargePages() {
    QFile mode(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    // The kernel puts brackets around the mode in use.
    return mode.open(QIODevice::ReadOnly) && !mode.readAll().contains("[never]");
}

} // namespace

class StartupHeapTest : public QObject {
    Q_OBJECT

  private slots:
    void largeBlocksComeFromTheHeapAdvisedForLargePages();
};

void StartupHeapTest::largeBlocksComeFromTheHeapAdvisedForLargePages() {
#ifndef KQ_HEAP_PREPARED
    QSKIP("the heap is prepared on Linux with the GNU C library, without a sanitizer's allocator");
#else
    kq::prepareStartupHeap();
    // As large as the window's backing store: served from the heap, not from a mapping of its own.
    constexpr std::size_t size = std::size_t(4) << 20;
    const std::unique_ptr<char[]> block(new char[size]);
    // The last byte, since the address after it may already belong to another mapping.
    const auto last = reinterpret_cast<std::uintptr_t>(block.get()) + size - 1;
    const QStringList mapping = mappingHolding(last);
    QVERIFY2(!mapping.isEmpty(), "no mapping holds the block");
    QVERIFY2(mapping.first().endsWith(QStringLiteral("[heap]")), qPrintable(mapping.first()));
    if (!systemOffersLargePages()) {
        QSKIP("this system offers no transparent huge pages");
    }
    QVERIFY2(mapping.contains(QStringLiteral("THPeligible: 1")), qPrintable(mapping.join(QLatin1Char('\n'))));
#endif
}

QTEST_GUILESS_MAIN(StartupHeapTest)
#include "StartupHeapTest.moc"
