// kqtemplates: writes the template library of the Easy Setup wizard, one image and one notes file for every
// caption of the caption table.

#include "TemplateBuilder.h"
#include "easysetup/core/CaptionTable.h"
#include "image/HexFile.h"
#include "image/SaveFile.h"
#include "image/SettingsCodec.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

using namespace kq;

namespace {

int usage() {
    std::fputs(
        "usage: kqtemplates [--out FOLDER] [--only CODE]\n"
        "Writes every template named by the Easy Setup caption table into FOLDER (default: templates).\n",
        stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string out = "templates";
    std::string only;
    bool prune = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (std::strcmp(argv[i], "--prune") == 0) {
            prune = true;
        } else {
            return usage();
        }
    }

    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "Cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }

    int written = 0;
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
                    Status s = write_hex_checksummed(image, base + ".hex");
                    if (s.ok()) {
                        s = SaveFile::write(base + ".txt", built.notes);
                    }
                    if (!s.ok()) {
                        std::fprintf(stderr, "%s: %s\n", code.c_str(), s.message().c_str());
                        ++failed;
                        continue;
                    }
                    ++written;
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "%s\n", e.what());
                    ++failed;
                }
            }
        }
    }
    if (prune && only.empty()) {
        // Template files are named by eight digits and ".hex" or ".txt".
        const std::regex templateFile(R"((\d{8})\.(hex|txt))");
        for (const auto& entry : std::filesystem::directory_iterator(out)) {
            const std::string file = entry.path().filename().string();
            std::smatch m;
            if (std::regex_match(file, m, templateFile) && codes.count(m[1].str()) == 0) {
                std::filesystem::remove(entry.path(), ec);
                std::printf("removed %s\n", file.c_str());
            }
        }
    }
    std::printf("%d templates written, %d failed\n", written, failed);
    return failed == 0 ? 0 : 1;
}
