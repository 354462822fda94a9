#include "UnitHistory.h"

#include "EepromChanges.h"
#include "image/SettingsCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimeZone>

#include <algorithm>
#include <array>

namespace kq {

namespace {

struct ReasonName {
    UnitReadReason reason;
    const char* slug;  // in the file name
    const char* words; // in the History window and kqtool
};

constexpr std::array<ReasonName, 4> kReasons{{
    {UnitReadReason::LoadFromKq, "load-from-kq", "load from KQ"},
    {UnitReadReason::BeforeSend, "before-send", "before send"},
    {UnitReadReason::Compare, "compare-with-kq", "compare with KQ"},
    {UnitReadReason::BeforeFirmwareUpdate, "before-firmware-update", "before firmware update"},
}};

const ReasonName& reasonName(UnitReadReason reason) {
    return *std::find_if(kReasons.begin(), kReasons.end(),
                         [reason](const ReasonName& n) { return n.reason == reason; });
}

// A name tried after another entry of the same millisecond: the next millisecond, as often as needed.
constexpr int kNameTries = 1000;

} // namespace

QString UnitHistoryEntry::fileName() const {
    return QFileInfo(path).fileName();
}

UnitHistory::UnitHistory(QString folder, Bounds bounds) : m_folder(std::move(folder)), m_bounds(bounds) {}

QString UnitHistory::defaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("history"));
}

QString UnitHistory::reasonWords(UnitReadReason reason) {
    return QString::fromLatin1(reasonName(reason).words);
}

UnitReadReason UnitHistory::reasonOf(DeviceOperation operation) {
    switch (operation) {
    case DeviceOperation::Send:
        return UnitReadReason::BeforeSend;
    case DeviceOperation::Compare:
        return UnitReadReason::Compare;
    case DeviceOperation::UpdateFirmware:
        return UnitReadReason::BeforeFirmwareUpdate;
    case DeviceOperation::Read:
    case DeviceOperation::TestConnection:
        break;
    }
    return UnitReadReason::LoadFromKq;
}

QString UnitHistory::fileNameFor(const QDateTime& when, UnitReadReason reason) {
    const int offsetMinutes = when.offsetFromUtc() / 60;
    const int absolute = std::abs(offsetMinutes);
    return when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss.zzz")) +
           (offsetMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1%2")
               .arg(absolute / 60, 2, 10, QLatin1Char('0'))
               .arg(absolute % 60, 2, 10, QLatin1Char('0')) +
           QLatin1Char('_') + QString::fromLatin1(reasonName(reason).slug) + QStringLiteral(".hex");
}

std::optional<UnitHistoryEntry> UnitHistory::parseFileName(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})_(\d{2})-(\d{2})-(\d{2})\.(\d{3})([+-])(\d{2})(\d{2})_([a-z-]+)\.hex$)"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const auto number = [&match](int group) { return match.captured(group).toInt(); };
    const auto reason = std::find_if(kReasons.begin(), kReasons.end(), [&match](const ReasonName& n) {
        return match.captured(11) == QLatin1String(n.slug);
    });
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6), number(7));
    const int offsetSeconds =
        (number(9) * 60 + number(10)) * 60 * (match.captured(8) == QLatin1String("-") ? -1 : 1);
    if (reason == kReasons.end() || !date.isValid() || !time.isValid() ||
        std::abs(offsetSeconds) > 18 * 3600) {
        return std::nullopt;
    }
    UnitHistoryEntry entry;
    entry.time = QDateTime(date, time, QTimeZone(offsetSeconds)).toLocalTime();
    entry.reason = reason->reason;
    entry.path = fileName;
    return entry;
}

std::vector<UnitHistoryEntry> UnitHistory::entries() const {
    std::vector<UnitHistoryEntry> found;
    const QDir dir(m_folder);
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.hex")}, QDir::Files)) {
        std::optional<UnitHistoryEntry> entry = parseFileName(info.fileName());
        if (!entry) {
            continue;
        }
        entry->path = info.filePath();
        entry->size = info.size();
        found.push_back(std::move(*entry));
    }
    std::sort(found.begin(), found.end(), [](const UnitHistoryEntry& a, const UnitHistoryEntry& b) {
        if (a.time != b.time) {
            return a.time > b.time;
        }
        return a.path > b.path;
    });
    return found;
}

UnitHistory::Added UnitHistory::add(const HexImage& image, UnitReadReason reason, const QDateTime& when) {
    Added added;
    if (findStructuralFault(image) || isErasedImage(image)) {
        return added;
    }
    const std::vector<UnitHistoryEntry> kept = entries();
    if (!kept.empty()) {
        const HexReadResult newest = read_hex(kept.front().path.toStdString());
        if (newest.status.ok() && eepromOf(newest.image) == eepromOf(image)) {
            return added;
        }
    }
    if (!QDir().mkpath(m_folder)) {
        added.status = Status::error("The folder " + QDir::toNativeSeparators(m_folder).toStdString() +
                                     " cannot be made.");
        return added;
    }
    const QDir dir(m_folder);
    // The newest entry is the latest read, even when the clock was set back or two reads share a
    // millisecond.
    QDateTime stamp = when;
    if (!kept.empty() && stamp <= kept.front().time) {
        stamp = kept.front().time.addMSecs(1).toTimeZone(when.timeZone());
    }
    QString path = dir.filePath(fileNameFor(stamp, reason));
    for (int tries = 0; QFileInfo::exists(path) && tries < kNameTries; ++tries) {
        stamp = stamp.addMSecs(1);
        path = dir.filePath(fileNameFor(stamp, reason));
    }
    added.status = write_hex_checksummed(image, path.toStdString());
    if (!added.status.ok()) {
        return added;
    }
    added.kept = true;
    added.path = path;
    dropBeyondBounds();
    return added;
}

void UnitHistory::dropBeyondBounds() {
    int count = 0;
    qint64 bytes = 0;
    for (const UnitHistoryEntry& entry : entries()) {
        ++count;
        bytes += entry.size;
        // The newest entry stays whatever its size.
        if (count > 1 && (count > m_bounds.entries || bytes > m_bounds.bytes)) {
            QFile::remove(entry.path);
        }
    }
}

} // namespace kq
