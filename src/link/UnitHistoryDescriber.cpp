#include "UnitHistoryDescriber.h"

#include "image/HexFile.h"
#include "image/SettingsDiff.h"
#include "image/SettingsJson.h"
#include "image/SettingsLoader.h"
#include "model/EditorDocument.h"
#include "model/Models.h"

namespace kq {

namespace {

QString modelName(int code) {
    if (const ModelInfo* model = findModel(code)) {
        return QString::fromLatin1(model->caption.data(), static_cast<qsizetype>(model->caption.size()));
    }
    return QStringLiteral("model code %1").arg(code);
}

} // namespace

UnitHistoryDescriber::UnitHistoryDescriber(std::vector<UnitHistoryEntry> entries)
    : m_entries(std::move(entries)) {}

UnitHistoryDescriber::Decoded UnitHistoryDescriber::decode(const HexImage& image) {
    HexImage loaded;
    EditorDocument document;
    const LoadOutcome outcome = loadSettingsImage(image, loaded, document);
    if (!outcome.status.ok()) {
        return {std::nullopt, 0,
                QStringLiteral("cannot be loaded: ") + QString::fromStdString(outcome.status.message())};
    }
    return {SettingsJson::toJson(document, SettingsJsonExtra{}), document.model, {}};
}

UnitHistoryDescriber::Decoded UnitHistoryDescriber::decodeEntry(std::size_t index) const {
    const HexReadResult read = read_hex(m_entries[index].path.toStdString());
    if (!read.status.ok()) {
        return {std::nullopt, 0,
                QStringLiteral("cannot be read: ") + QString::fromStdString(read.status.message())};
    }
    return decode(read.image);
}

UnitHistoryDescription UnitHistoryDescriber::describe(const Decoded* older, const Decoded& newer) {
    if (!newer.json) {
        return {QString(), newer.refusal};
    }
    UnitHistoryDescription description{modelName(newer.model), QString()};
    if (older == nullptr) {
        description.change = QStringLiteral("oldest entry");
        return description;
    }
    if (!older->json) {
        description.change = QStringLiteral("the entry before cannot be loaded");
        return description;
    }
    const std::vector<std::string> lines = SettingsDiff::inWords(*older->json, *newer.json);
    if (lines.empty()) {
        description.change = QStringLiteral("no setting differs");
        return description;
    }
    description.change = QString::fromStdString(lines.front());
    if (lines.size() > 1) {
        description.change += QStringLiteral(", and %1 more").arg(lines.size() - 1);
    }
    return description;
}

UnitHistoryDescription UnitHistoryDescriber::describe(const std::optional<HexImage>& older,
                                                      const HexImage& newer) {
    const std::optional<Decoded> before = older ? std::optional<Decoded>(decode(*older)) : std::nullopt;
    return describe(before ? &*before : nullptr, decode(newer));
}

UnitHistoryDescription UnitHistoryDescriber::next() {
    const Decoded newer = m_decodedNext ? std::move(*m_decodedNext) : decodeEntry(m_next);
    m_decodedNext.reset();
    ++m_next;
    if (m_next < m_entries.size()) {
        m_decodedNext = decodeEntry(m_next);
    }
    return describe(m_decodedNext ? &*m_decodedNext : nullptr, newer);
}

} // namespace kq
