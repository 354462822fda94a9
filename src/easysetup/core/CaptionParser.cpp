#include "CaptionParser.h"

#include <array>
#include <cctype>
#include <utility>

namespace kq::easysetup {

namespace {

constexpr std::array<std::string_view, 4> kNamedDevices{"Boss Katana", "Eventide H9", "TC 2290",
                                                        "Diezel VHX"};

// Phrases without a count, longest first where one begins another ("Tempo/Tuner" before "Tempo").
constexpr std::array<std::pair<std::string_view, CaptionKind>, 14> kPhrases{{
    {"Bank Up/Down", CaptionKind::BankUpDown},
    {"Preset Up/Down", CaptionKind::PresetUpDown},
    {"Perf. Up/Down", CaptionKind::PerfUpDown},
    {"Rig Up/Down", CaptionKind::RigUpDown},
    {"Scene Up/Down", CaptionKind::SceneUpDown},
    {"FS4 FS5", CaptionKind::Fs4Fs5},
    {"Fav. Preset", CaptionKind::FavPreset},
    {"Fav. Perf.", CaptionKind::FavPerf},
    {"Num. Preset", CaptionKind::NumPreset},
    {"Tempo/Tuner", CaptionKind::TempoTuner},
    {"Tempo", CaptionKind::Tempo},
    {"Tuner", CaptionKind::Tuner},
    {"Looper", CaptionKind::Looper},
    {"Drive & Delay", CaptionKind::DriveDelayChannels},
}};

// Nouns after a count.
constexpr std::array<std::pair<std::string_view, CaptionKind>, 10> kNouns{{
    {"Presets", CaptionKind::Presets},
    {"Scenes", CaptionKind::Scenes},
    {"Fx", CaptionKind::Fx},
    {"Rigs", CaptionKind::Rigs},
    {"Stomps", CaptionKind::Stomps},
    {"Performances", CaptionKind::Performances},
    {"Snapshots", CaptionKind::Snapshots},
    {"Amp Channels", CaptionKind::AmpChannels},
    {"Amp+Cab", CaptionKind::AmpCab},
    {"Perf.", CaptionKind::Performances},
}};

// Page P lines that name the performances of the preset page without a count.
constexpr std::array<std::string_view, 2> kPerformancePages{"Perform.", "Perform2"};

bool startsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(word[i]))) {
            return false;
        }
    }
    return text.size() == word.size() || text[word.size()] == ' ';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Reads the items of one line (its page suffix already removed) into `items`.
bool parseLine(std::string_view line, CaptionPage page, std::vector<CaptionItem>& items, std::string& error) {
    while (!(line = trimmed(line)).empty()) {
        bool matched = false;
        for (const auto& [phrase, kind] : kPhrases) {
            if (startsWithWord(line, phrase)) {
                items.push_back(CaptionItem{kind, 0, page, {}});
                line.remove_prefix(phrase.size());
                matched = true;
                break;
            }
        }
        if (matched) {
            continue;
        }
        for (std::string_view perf : kPerformancePages) {
            if (startsWithWord(line, perf)) {
                items.push_back(CaptionItem{CaptionKind::Performances, 0, page, {}});
                line.remove_prefix(perf.size());
                matched = true;
                break;
            }
        }
        if (matched) {
            continue;
        }
        std::size_t digits = 0;
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])) != 0) {
            ++digits;
        }
        if (digits == 0 || digits > 3) {
            error = "unknown words \"" + std::string(line) + "\"";
            return false;
        }
        const int count = std::stoi(std::string(line.substr(0, digits)));
        std::string_view rest = line.substr(digits);
        if (!rest.empty() && rest.front() == ' ') {
            rest.remove_prefix(1);
        }
        for (const auto& [noun, kind] : kNouns) {
            if (startsWithWord(rest, noun)) {
                items.push_back(CaptionItem{kind, count, page, {}});
                line = rest.substr(noun.size());
                matched = true;
                break;
            }
        }
        if (!matched || count == 0) {
            error = "no count and kind in \"" + std::string(line) + "\"";
            return false;
        }
    }
    return true;
}

} // namespace

bool isNamedDevice(std::string_view line) {
    for (std::string_view d : kNamedDevices) {
        if (line == d) {
            return true;
        }
    }
    return false;
}

std::optional<ParsedCaption> parseCaption(std::string_view caption, std::string* error) {
    ParsedCaption parsed;
    std::string reason;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start <= caption.size()) {
        const std::size_t end = std::min(caption.find('\n', start), caption.size());
        std::string_view line = trimmed(caption.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        if (line == "== No LCD ==" && lineNumber == 1) {
            parsed.noLcd = true;
            continue;
        }
        if (line == "BLANK") {
            parsed.items.push_back(CaptionItem{CaptionKind::Blank, 0, CaptionPage::A, {}});
            continue;
        }
        if (isNamedDevice(line)) {
            parsed.items.push_back(
                CaptionItem{CaptionKind::NamedDevice, 0, CaptionPage::A, std::string(line)});
            continue;
        }
        // "Drive & Delay" goes on over the next line.
        if (line == "Channels" && !parsed.items.empty() &&
            parsed.items.back().kind == CaptionKind::DriveDelayChannels) {
            continue;
        }
        CaptionPage page = CaptionPage::A;
        if (endsWith(line, " (**)")) {
            page = CaptionPage::P;
            line.remove_suffix(5);
        } else if (endsWith(line, " (*)")) {
            page = CaptionPage::B;
            line.remove_suffix(4);
        }
        if (!parseLine(line, page, parsed.items, reason)) {
            if (error != nullptr) {
                *error = "line " + std::to_string(lineNumber) + ": " + reason;
            }
            return std::nullopt;
        }
    }
    // BLANK and the named devices stand alone.
    for (const CaptionItem& item : parsed.items) {
        if ((item.kind == CaptionKind::Blank || item.kind == CaptionKind::NamedDevice) &&
            parsed.items.size() != 1) {
            if (error != nullptr) {
                *error = "BLANK or a device name shares the caption with other lines";
            }
            return std::nullopt;
        }
    }
    if (parsed.items.empty()) {
        if (error != nullptr) {
            *error = "the caption names nothing";
        }
        return std::nullopt;
    }
    return parsed;
}

} // namespace kq::easysetup
