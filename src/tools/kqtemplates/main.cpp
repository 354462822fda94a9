// kqtemplates: writes the template library of the Easy Setup wizard, one image and one notes file for every
// caption of the caption table, or checks that a folder holds exactly that library.

#include "TemplateBuilder.h"
#include "easysetup/core/CaptionTable.h"
#include "image/HexFile.h"
#include "image/SaveFile.h"
#include "image/SettingsCodec.h"
#include "model/WholeMatch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

using namespace kq;

namespace {

int usage() {
    std::fputs(
        "usage: kqtemplates [--out FOLDER] [--only CODE] [--prune | --check]\n"
        "Writes every template named by the Easy Setup caption table into FOLDER (default: templates).\n"
        "--prune  also removes the template files of FOLDER whose code the table no longer names\n"
        "--check  writes nothing: reports every template file of FOLDER that is missing, differs from\n"
        "         what the rules make, or has no caption, and fails if there is one\n",
        stderr);
    return 2;
}

std::string withoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The file's text, or nothing when it cannot be read.
std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Template files are named by eight digits and ".hex" or ".txt".
std::vector<std::pair<std::string, std::string>> templateFiles(const std::string& folder) {
    static const WholeMatch templateFile(R"((\d{8})\.(hex|txt))");
    std::vector<std::pair<std::string, std::string>> out; // code, file name
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        if (const auto m = templateFile.groups(file)) {
            out.emplace_back((*m)[1], file);
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    std::string out = "templates";
    std::string only;
    bool prune = false;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (std::strcmp(argv[i], "--prune") == 0) {
            prune = true;
        } else if (std::strcmp(argv[i], "--check") == 0) {
            check = true;
        } else {
            return usage();
        }
    }
    if (prune && check) {
        return usage();
    }

    std::error_code ec;
    if (!check) {
        std::filesystem::create_directories(out, ec);
        if (ec) {
            std::fprintf(stderr, "Cannot create %s: %s\n", out.c_str(), ec.message().c_str());
            return 1;
        }
    }

    int done = 0;
    int failed = 0;
    std::set<std::string> codes;
    for (const easysetup::WizardModel& model : easysetup::kWizardModels) {
        for (int device = 1; device <= easysetup::kWizardDeviceCount; ++device) {
            for (int number = 1; number <= easysetup::kTemplatesPerDevice; ++number) {
                const std::string& caption = easysetup::templateCaption(model.code, device, number);
                if (caption.empty()) {
                    continue;
                }
                templates::TemplateSpec spec{&model, &templates::controlledDevice(device), number, caption};
                const std::string code = spec.code();
                codes.insert(code);
                if (!only.empty() && code != only) {
                    continue;
                }
                try {
                    const templates::BuiltTemplate built = templates::TemplateBuilder(spec).build();
                    HexImage image = HexImage::erased();
                    updatedata(built.document, image, Profile::Windows);
                    const std::string base = out + "/" + code;
                    if (check) {
                        const auto hex = readText(base + ".hex");
                        const auto notes = readText(base + ".txt");
                        const bool same = hex && notes &&
                                          withoutCarriageReturns(*hex) == image.toChecksummedText("\n") &&
                                          withoutCarriageReturns(*notes) == built.notes;
                        if (!same) {
                            std::fprintf(stderr, "%s: %s\n", code.c_str(),
                                         hex && notes ? "differs from what the rules make" : "missing");
                            ++failed;
                            continue;
                        }
                    } else {
                        Status s = write_hex_checksummed(image, base + ".hex");
                        if (s.ok()) {
                            s = SaveFile::write(base + ".txt", built.notes);
                        }
                        if (!s.ok()) {
                            std::fprintf(stderr, "%s: %s\n", code.c_str(), s.message().c_str());
                            ++failed;
                            continue;
                        }
                    }
                    ++done;
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "%s\n", e.what());
                    ++failed;
                }
            }
        }
    }
    if ((prune || check) && only.empty()) {
        for (const auto& [code, file] : templateFiles(out)) {
            if (codes.count(code) > 0) {
                continue;
            }
            if (check) {
                std::fprintf(stderr, "%s: no caption names this template\n", file.c_str());
                ++failed;
            } else {
                std::filesystem::remove(out + "/" + file, ec);
                std::printf("removed %s\n", file.c_str());
            }
        }
    }
    std::printf("%d templates %s, %d failed\n", done, check ? "up to date" : "written", failed);
    return failed == 0 ? 0 : 1;
}
