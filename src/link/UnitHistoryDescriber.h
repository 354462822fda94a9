#pragma once

#include "UnitHistory.h"

#include <QJsonObject>

#include <optional>
#include <vector>

namespace kq {

// What a history entry holds, for its line in a listing.
struct UnitHistoryDescription {
    // The model's name ("KQ-18"), or "model code NN" for a code the editor does not know; empty when the
    // image cannot be loaded.
    QString model;
    // How its settings differ from those of the entry before it, in the words "compare with KQ" uses:
    // "Footswitch 3 name: Lead -> Solo", "Preset 2 name: A -> B, and 4 more", "no setting differs";
    // "oldest entry" without one before it. An image the editor cannot load, or a file that cannot be read,
    // says why.
    QString change;
};

// Describes the entries of a history one after another, newest first, reading and decoding each file once,
// so that a listing can be filled a few lines at a time.
class UnitHistoryDescriber {
  public:
    explicit UnitHistoryDescriber(std::vector<UnitHistoryEntry> entries);

    bool done() const { return m_next >= m_entries.size(); }
    // The next entry's description; its index in the entries is the count of those described before.
    UnitHistoryDescription next();

    // One image against the one before it (none: the oldest).
    static UnitHistoryDescription describe(const std::optional<HexImage>& older, const HexImage& newer);

  private:
    // The settings of an image as a load would decode them, or why it cannot be read or loaded.
    struct Decoded {
        std::optional<QJsonObject> json;
        int model = 0;
        QString refusal;
    };
    static Decoded decode(const HexImage& image);
    Decoded decodeEntry(std::size_t index) const;
    static UnitHistoryDescription describe(const Decoded* older, const Decoded& newer);

    std::vector<UnitHistoryEntry> m_entries;
    std::size_t m_next = 0;
    std::optional<Decoded> m_decodedNext; // the entry m_next, decoded as the older one of the step before
};

} // namespace kq
