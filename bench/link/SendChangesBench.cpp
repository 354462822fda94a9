// How long "send to KQ" takes with the real avrdude against the emulated programmer and unit, which takes
// a USBasp's time (9.6 ms per EEPROM byte written, about 1.5 s to read the whole EEPROM): the whole write
// and the send of changes only, of the same edit (one footswitch name of the default template), side by
// side, and a send when nothing changed, next to one plain read and one bare connection.
//
//   bench_SendChangesBench            (about a minute: the whole send alone takes some 40 s)

#include "Stk500Emulator.h"

#include "image/SettingsLoader.h"
#include "link/DirectDeviceLink.h"
#include "link/EepromChanges.h"
#include "model/EditorDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>

using namespace kq;

namespace {

const std::string kTemplate = std::string(KQ_SOURCE_DIR) + "/templates/18360101.hex";

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

QByteArray bytesOf(const HexImage& image) {
    const std::vector<std::uint8_t> bytes = eepromOf(image);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

enum class Kind { Whole, Changes, Nothing, Read, Connect };

void run(benchmark::State& state, Kind kind) {
    application();
    if (test::Stk500Emulator::avrdude().isEmpty()) {
        state.SkipWithError("avrdude is not installed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("unit"));
        QDir(dir.path()).mkdir(QStringLiteral("transfer"));
        HexImage unitImage;
        EditorDocument unitDocument;
        if (!loadSettingsFile(kTemplate, unitImage, unitDocument).status.ok()) {
            state.SkipWithError("the default template cannot be read");
            return;
        }
        test::Stk500Emulator unit(QStringLiteral(KQ_STK500_EMULATOR), QDir(dir.path()).filePath("unit"));
        unit.setEeprom(bytesOf(unitImage));
        if (!unit.start({QStringLiteral("--timing"), QStringLiteral("usbasp")})) {
            state.SkipWithError("the emulator does not start");
            return;
        }
        HexImage image = unitImage;
        EditorDocument document = unitDocument;
        if (kind == Kind::Whole || kind == Kind::Changes) {
            document.ias[2].name = "Solo";
        }
        LinkSettings settings;
        settings.avrdudeProgram = test::Stk500Emulator::avrdude().toStdString();
        settings.programDir = dir.path().toStdString();
        settings.transferFolder = QDir(dir.path()).filePath("transfer").toStdString();
        settings.backupFolder = settings.transferFolder;
        settings.programmer = "stk500v1";
        settings.port = unit.port().toStdString();
        settings.programmerOptions = {"-b", "115200"};
        settings.writeAllSettings = kind == Kind::Whole;
        DirectDeviceLink link(document, image, Profile::Windows, settings);
        std::optional<LinkResult> result;
        QEventLoop loop;
        QObject::connect(&link, &DeviceLink::finished, &loop, [&](const LinkResult& r) {
            result = r;
            loop.quit();
        });
        state.ResumeTiming();
        if (kind == Kind::Read) {
            link.startRead();
        } else if (kind == Kind::Connect) {
            link.startTestConnection();
        } else {
            link.startSend();
        }
        loop.exec();
        state.PauseTiming();
        if (!result || !result->succeeded()) {
            state.SkipWithError(result ? result->message.c_str() : "no result");
            return;
        }
        if (kind != Kind::Read && kind != Kind::Connect && unit.eeprom() != bytesOf(image)) {
            state.SkipWithError("the unit does not hold the settings sent");
            return;
        }
        state.SetLabel(result->message);
        state.ResumeTiming();
    }
}

void BM_WholeSendOfOneName(benchmark::State& state) {
    run(state, Kind::Whole);
}
void BM_ChangesOnlySendOfOneName(benchmark::State& state) {
    run(state, Kind::Changes);
}
void BM_SendWithNothingChanged(benchmark::State& state) {
    run(state, Kind::Nothing);
}
void BM_ReadFromTheUnit(benchmark::State& state) {
    run(state, Kind::Read);
}
// What each avrdude run costs before it moves any EEPROM byte: connecting and reading the signature.
void BM_ConnectionOnly(benchmark::State& state) {
    run(state, Kind::Connect);
}

BENCHMARK(BM_WholeSendOfOneName)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ChangesOnlySendOfOneName)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SendWithNothingChanged)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReadFromTheUnit)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ConnectionOnly)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

} // namespace
