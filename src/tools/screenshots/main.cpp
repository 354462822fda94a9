// Renders every tab of the editor window, in both profiles, to PNG files for review; with --guide, the
// pictures of the user guide (scripts/make-screenshots.sh); with --check-guide, compares those with the
// guide's own.
#include "easysetup/EasySetupTab.h"
#include "editor/app/MainWindow.h"
#include "editor/buttons/ButtonsTab.h"
#include "editor/dialogs/MessageBoxes.h"
#include "editor/dialogs/ProgrammerDialog.h"
#include "editor/editing/EditorContext.h"
#include "editor/flows/SettingsFlow.h"
#include "editor/look/DataPaths.h"
#include "editor/look/Pictures.h"
#include "editor/look/UiProfile.h"
#include "image/SettingsCodec.h"
#include "model/CommandTypes.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTabWidget>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// A profile whose pictures and templates come from dataDir, and those pictures; false when one is missing.
bool profileWithData(kq::Profile profile, bool v4, const QString& dataDir, kq::UiProfile& p,
                     kq::Pictures& pictures) {
    kq::DataPaths::Places places;
    places.overrideDir = dataDir;
    p = kq::UiProfile::make(profile, v4, kq::DataPaths::locate(places));
    QString error;
    if (!pictures.load(p.path_bin, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}

// The user guide's pictures: the editor as a Linux user sees it, walking through a first session. Each
// picture is handed to `take` with its name; false when one of them could not be made.
bool makeGuidePictures(const QString& dataDir,
                       const std::function<bool(const QString&, const QImage&)>& take) {
    kq::UiProfile p;
    kq::Pictures pictures;
    if (!profileWithData(kq::Profile::Windows, false, dataDir, p, pictures)) {
        return false;
    }
    kq::MainWindow window(p, pictures);
    window.settings().loadDefaultTemplate();
    window.show();
    bool all = true;
    const auto shoot = [&](const char* name, QWidget* what) {
        QApplication::processEvents();
        all = take(QString::fromLatin1(name), what->grab().toImage()) && all;
    };
    shoot("guide-start", &window);
    window.notebook()->setCurrentIndex(kq::MainWindow::TabEasySetup);
    shoot("guide-easysetup-model", &window);
    window.easySetupTab()->press_easysetup1(QStringLiteral("1836"));
    shoot("guide-easysetup-device", &window);
    window.easySetupTab()->press_easysetup2(QStringLiteral("08"));
    shoot("guide-easysetup-template", &window);
    // What choosing the third Kemper template loads (without opening its notes).
    window.settings().loadTemplate(p.path_templates + QStringLiteral("18360803.hex"));
    window.buttonsTab()->press_button(2);
    shoot("guide-buttons", &window);
    const std::pair<int, const char*> tabs[] = {{kq::MainWindow::TabPresets, "guide-presets"},
                                                {kq::MainWindow::TabExpInput, "guide-expinput"},
                                                {kq::MainWindow::TabSysex, "guide-sysex"},
                                                {kq::MainWindow::TabGlobal, "guide-global"}};
    for (const auto& [tab, name] : tabs) {
        window.notebook()->setCurrentIndex(tab);
        shoot(name, &window);
    }
    window.notebook()->setCurrentIndex(kq::MainWindow::TabButtons);
    window.press_logo();
    shoot("guide-info", &window);
    // The question asked before unsaved changes are lost.
    const std::unique_ptr<QMessageBox> box = kq::MessageBoxes::saveChangesBox(&window, {});
    box->show();
    shoot("guide-save-changes", box.get());
    box->close();
    return all;
}

// Writes the guide's pictures into outDir.
int writeGuidePictures(const QString& dataDir, const QString& outDir) {
    int written = 0;
    const bool made = makeGuidePictures(dataDir, [&](const QString& name, const QImage& image) {
        if (!image.save(QStringLiteral("%1/%2.png").arg(outDir, name))) {
            std::fprintf(stderr, "cannot write %s into %s\n", qPrintable(name), qPrintable(outDir));
            return false;
        }
        ++written;
        return true;
    });
    std::printf("%d guide pictures written to %s\n", written, qPrintable(outDir));
    return made ? 0 : 1;
}

// Compares the guide's pictures as the editor draws them now with those in folder, pixel by pixel; names
// every one that differs or is missing.
int checkGuidePictures(const QString& dataDir, const QString& folder) {
    QStringList differ;
    QStringList made;
    const bool all = makeGuidePictures(dataDir, [&](const QString& name, const QImage& image) {
        made << name + QStringLiteral(".png");
        const QImage stored(QStringLiteral("%1/%2.png").arg(folder, name));
        if (stored.isNull() ||
            stored.convertToFormat(QImage::Format_ARGB32) != image.convertToFormat(QImage::Format_ARGB32)) {
            differ << name + QStringLiteral(".png");
        }
        return true;
    });
    const QStringList kept = QDir(folder).entryList({QStringLiteral("guide-*.png")}, QDir::Files);
    for (const QString& file : kept) {
        if (!made.contains(file)) {
            differ << file + QStringLiteral(" (no longer made)");
        }
    }
    if (!all || !differ.isEmpty()) {
        std::fprintf(stderr,
                     "The user guide's pictures differ from the window as it is drawn now: %s\n"
                     "Make them anew with: bash scripts/make-screenshots.sh\n",
                     qPrintable(differ.join(QStringLiteral(", "))));
        return 1;
    }
    std::printf("%lld guide pictures match the window\n", static_cast<long long>(made.size()));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    kq::MessageBoxes::setRecorder([](kq::MessageBoxes::Kind, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return false;
    });
    const QStringList args = QApplication::arguments();
    if (args.size() == 4 && args[1] == QStringLiteral("--guide")) {
        QDir().mkpath(args[3]);
        return writeGuidePictures(args[2] + QStringLiteral("/"), args[3]);
    }
    if (args.size() == 4 && args[1] == QStringLiteral("--check-guide")) {
        return checkGuidePictures(args[2] + QStringLiteral("/"), args[3]);
    }
    if (args.size() < 3) {
        std::fprintf(
            stderr, "usage: kq-screenshots DATA_DIR OUT_DIR\n       kq-screenshots --guide DATA_DIR OUT_DIR\n"
                    "       kq-screenshots --check-guide DATA_DIR SCREENSHOTS_DIR\n");
        return 2;
    }
    const QString dataDir = args[1] + QStringLiteral("/");
    const QString outDir = args[2];
    QDir().mkpath(outDir);

    const char* tabNames[] = {"buttons", "presets", "expinput", "sysex", "global", "easysetup"};
    int written = 0;
    for (const auto profile : {kq::Profile::Windows, kq::Profile::MacOS}) {
        for (const bool v4 : {false, true}) {
            kq::UiProfile p;
            kq::Pictures pictures;
            profileWithData(profile, v4, dataDir, p, pictures);
            kq::MainWindow window(p, pictures);
            window.settings().loadDefaultTemplate();
            window.show();
            for (int tab = 0; tab < 6; ++tab) {
                if (v4 && tab != 0 && tab != 5) {
                    continue; // v4 changes only the model menu and the wizard
                }
                window.notebook()->setCurrentIndex(tab);
                QApplication::processEvents();
                const QString name =
                    QStringLiteral("%1/%2%3-%4.png")
                        .arg(outDir, QString::fromLatin1(kq::profileName(profile).data()),
                             v4 ? QStringLiteral("-v4") : QString(), QString::fromLatin1(tabNames[tab]));
                if (window.grab().save(name)) {
                    ++written;
                }
            }
            if (!v4) {
                // The Presets tab once more with the per-preset PC/CC function in use, some rows ticked,
                // a CC switched on and footswitch 3 switched on for preset 1.
                kq::EditorDocument doc = window.context().doc;
                doc.var_presets_add_usethis = 1;
                doc.var_presets_add_pc_ch = {1, 2, 0, 0, 0, 0, 0, 16};
                doc.var_presets_add_cc_cc = {7, 11, 0, 64};
                doc.var_presets_add_cc_ch = {1, 0, 0, 5};
                doc.presets[0].addcconoff[0] = 1;
                doc.ias[2].cmd[0].type = kq::TYPE_CCONOFF;
                doc.ias[2].color = 3;
                doc.presets[0].ison[2] = 1;
                kq::HexImage image = window.context().image;
                kq::updatedata(doc, image, profile);
                window.settings().loadImage(image);
                window.notebook()->setCurrentIndex(kq::MainWindow::TabPresets);
                QApplication::processEvents();
                if (window.grab().save(
                        QStringLiteral("%1/%2-presets-pcc.png")
                            .arg(outDir, QString::fromLatin1(kq::profileName(profile).data())))) {
                    ++written;
                }
            }
            window.press_logo();
            QApplication::processEvents();
            window.grab().save(QStringLiteral("%1/%2%3-info.png")
                                   .arg(outDir, QString::fromLatin1(kq::profileName(profile).data()),
                                        v4 ? QStringLiteral("-v4") : QString()));
            if (!v4) {
                // A message box, in the window's look.
                const std::unique_ptr<QMessageBox> box = kq::MessageBoxes::saveChangesBox(
                    &window, {QStringLiteral("The name typed for footswitch 3 is not taken over yet.")});
                box->show();
                QApplication::processEvents();
                box->grab().save(QStringLiteral("%1/%2-message.png")
                                     .arg(outDir, QString::fromLatin1(kq::profileName(profile).data())));
                box->close();
                window.press_programmer();
                if (QWidget* dialog = window.programmerDialog()) {
                    QApplication::processEvents();
                    dialog->grab().save(
                        QStringLiteral("%1/%2-programmer.png")
                            .arg(outDir, QString::fromLatin1(kq::profileName(profile).data())));
                    dialog->close();
                }
            }
        }
    }
    std::printf("%d screenshots written to %s\n", written, qPrintable(outDir));
    return written > 0 ? 0 : 1;
}
