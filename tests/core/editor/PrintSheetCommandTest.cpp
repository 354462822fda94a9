// "kq-editor --print-sheet SETTINGS.hex OUT.pdf" run as a script runs it, without a display: the PDF is read
// back with poppler's pdftotext (its words and their boxes) and pdftoppm.
#include "TestSupport.h"

#include "image/HexFile.h"
#include "image/SettingsCodec.h"
#include "image/SettingsLoader.h"
#include "model/CommandTypes.h"
#include "model/EditorDocument.h"
#include "model/Identity.h"
#include "model/Models.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace kq;

namespace {

// The defaults describe a run that gave no result: exit code -1 and no output, which is also what
// a program that never started leaves behind.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A program run with no display to reach: no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM.
ProgramRun runProgram(const QString& program, const QStringList& args) {
    // The parent's environment is copied and thinned out rather than built from nothing, so PATH
    // still leads to pdftotext and pdftoppm.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // KQ_PROFILE goes as well, so a value set in the shell that runs the tests does not reach the
    // editor.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KQ_PROFILE"}) {
        env.remove(QString::fromLatin1(name));
    }
    process.setProcessEnvironment(env);
    process.start(program, args);
    ProgramRun run;
    // A program gets 10 seconds to start and 60 to finish. Past that it is killed and waited for,
    // so no process outlives the test, and the caller sees exit code -1 with the reason in err.
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = program.toStdString() + " did not start or did not finish";
        return run;
    }
    // QProcess::exitCode() means something only after a normal exit, so a crash is reported as -1
    // and cannot pass for a 0.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // QProcess collects both channels while waitForFinished() runs, so a program that writes a lot
    // does not block on a full pipe and everything is here to read at the end.
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// KQ_EDITOR_PATH has to be a string literal set by the build, because QStringLiteral works on
// literals alone. The option always comes first, then the arguments as the test gives them, even
// too few or too many.
ProgramRun printSheet(const QStringList& args) {
    return runProgram(QStringLiteral(KQ_EDITOR_PATH), QStringList{QStringLiteral("--print-sheet")} + args);
}

// A box in points with y growing downwards: of two words, the one with the smaller yMin stands
// higher on the page.
struct Word {
    double xMin, yMin, xMax, yMax;
    QString text;
};
struct PdfPage {
    double width = 0;
    double height = 0;
    std::vector<Word> words; // in pdftotext's reading order
    // Words are joined by single spaces whatever the gaps or line breaks between them, so a phrase
    // can be looked for with contains() or startsWith(). Where the words stand is not checked this
    // way; findPhrase does that.
    QString text() const {
        QStringList all;
        for (const Word& w : words) {
            all << w.text;
        }
        return all.join(QLatin1Char(' '));
    }
};

// The words of every page of a PDF with their boxes, in points from the page's top-left corner.
std::vector<PdfPage> readPdf(const QString& path) {
    // The final "-" sends pdftotext's result to standard output, so no second file is needed.
    const ProgramRun run =
        runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // EXPECT, because ASSERT cannot be used in a function that returns a value. When pdftotext
    // fails the list is normally empty, and the callers stop at their own check of the page count.
    EXPECT_EQ(run.exitCode, 0) << "pdftotext (poppler-utils) is needed: " << run.err;
    std::vector<PdfPage> pages;
    // The raw strings use the delimiter "re" because the patterns themselves contain )" and would
    // end a plain raw string early.
    static const QRegularExpression page(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    const QString text = QString::fromUtf8(run.out);
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // A page line opens a new page and the word lines after it belong to that page until the
        // next one; a word before the first page is dropped.
        if (const auto m = page.match(line); m.hasMatch()) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (const auto w = word.match(line); w.hasMatch() && !pages.empty()) {
            QString shown = w.captured(5);
            // &amp; is decoded last. Done first, "&amp;lt;" would become "&lt;" and then "<",
            // although the sheet shows the text "&lt;".
            shown.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            pages.back().words.push_back({w.captured(1).toDouble(), w.captured(2).toDouble(),
                                          w.captured(3).toDouble(), w.captured(4).toDouble(), shown});
        }
    }
    return pages;
}

// Matches a whole word exactly and returns the first in reading order. The pointer goes into
// page.words, so it holds only while that vector lives unchanged.
const Word* findWord(const PdfPage& page, const QString& text) {
    for (const Word& w : page.words) {
        if (w.text == text) {
            return &w;
        }
    }
    return nullptr;
}

// The first word of a phrase whose words follow each other on one line; nullptr when there is none.
const Word* findPhrase(const PdfPage& page, const QString& phrase) {
    const QStringList parts = phrase.split(QLatin1Char(' '));
    // The length is added on the left instead of subtracted on the right, since the sizes are
    // unsigned: with 3 words on the page and a phrase of 5, 0 + 5 <= 3 is false and the loop ends,
    // where 3 - 5 would wrap to a huge number.
    for (std::size_t i = 0; i + static_cast<std::size_t>(parts.size()) <= page.words.size(); ++i) {
        bool found = true;
        // Testing found in the condition ends the comparison at the first word that differs.
        for (qsizetype k = 0; k < parts.size() && found; ++k) {
            const Word& w = page.words[i + static_cast<std::size_t>(k)];
            found = w.text == parts[k];
            if (found && k > 0) {
                const Word& before = page.words[i + static_cast<std::size_t>(k) - 1];
                // Tops less than 1 point apart count as one line, and the gap must be positive and
                // under 8 points. Without the limit on the gap, words of the neighbouring cell
                // could complete a phrase.
                found =
                    std::abs(w.yMin - before.yMin) < 1 && w.xMin > before.xMax && w.xMin - before.xMax < 8;
            }
        }
        if (found) {
            return &page.words[i];
        }
    }
    return nullptr;
}

// Every word lies inside its page, and no two words' boxes overlap.
void expectReadable(const std::vector<PdfPage>& pages) {
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const PdfPage& page = pages[p];
        // These are EXPECT checks, so one run reports each misplaced word and not just the first.
        for (std::size_t i = 0; i < page.words.size(); ++i) {
            const Word& a = page.words[i];
            EXPECT_TRUE(a.xMin >= 0 && a.yMin >= 0 && a.xMax <= page.width && a.yMax <= page.height)
                << "page " << p + 1 << ": '" << a.text.toStdString() << "' lies outside the page";
            // Starting at i + 1 compares each pair once and no word with itself.
            for (std::size_t j = i + 1; j < page.words.size(); ++j) {
                const Word& b = page.words[j];
                // Boxes overlap only when they cross on both axes. The comparisons are strict, so
                // boxes that merely touch pass: one ending at x = 40 and the next starting at 40
                // do not overlap.
                const bool overlap = a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
                EXPECT_FALSE(overlap) << "page " << p + 1 << ": '" << a.text.toStdString() << "' overlaps '"
                                      << b.text.toStdString() << "'";
            }
        }
    }
}

// Two is the least width: 7 gives "07" and 12 gives "12". Fixture and checks both build their
// names with it, so the exact match in findWord works.
QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A settings image with names, colours, commands and presets that say which footswitch they belong to:
// normal press "Nrm07", long press "Lng07", A-D "BtnA"/"LngA"; footswitch n sends "CC On/Off n ch 1" on its
// normal press and "AFX3/FM3 - Scene n mod 8" on its long press, page B "Preset (PC) n ch 2".
std::string writeFixture(const QString& dir, int model) {
    // The template supplies everything the fixture does not set. The checks in here are EXPECTs
    // because the function returns the path.
    HexImage image;
    EditorDocument doc;
    EXPECT_TRUE(loadSettingsFile(KQ_SOURCE_DIR "/templates/18360101.hex", image, doc).status.ok());
    doc.model = model;
    for (int n = 1; n <= MAX; ++n) {
        for (const int page : {0, 1}) {
            // Numbers count from 1 and slots from 0, and a long press lies MAX slots after its
            // normal press: for n = 1 on page A the normal press is slot 0 and the long press slot
            // MAX. Page B starts MAX2 further on.
            const int number = page * MAX2 + n;
            IA& normal = doc.ias[static_cast<std::size_t>(number - 1)];
            IA& longPress = doc.ias[static_cast<std::size_t>(number - 1 + MAX)];
            normal.name = ("Nrm" + two(number)).toStdString();
            // The remainder keeps the colour within 0 to 7, so n = 8 starts again at 0.
            normal.color = n % 8;
            // The template's commands are cleared first, otherwise they would be printed beside
            // the one set here.
            normal.cmd = {};
            normal.cmd[0] = page == 0 ? Cmd{TYPE_CCONOFF, n, 1} : Cmd{TYPE_PC, number, 2};
            longPress.name = ("Lng" + two(number)).toStdString();
            // Runs through the hold types 0 to 3, so footswitches 1 to 4 have four different ones.
            longPress.holdtype = n % 4;
            longPress.cmd = {};
            // The command goes into the third place with the first two empty, so the sheet has to
            // find a command that does not stand first. The scene is n % 8: footswitch 8 gets
            // scene 0.
            longPress.cmd[2] = Cmd{TYPE_AFX3_SCENES, n % 8, 1};
        }
    }
    for (int i = 0; i < 4; ++i) {
        const std::string letter(1, static_cast<char>('A' + i));
        doc.ias[static_cast<std::size_t>(kFirstAbcdSlot + i)].name = "Btn" + letter;
        doc.ias[static_cast<std::size_t>(kFirstAbcdSlot + i)].cmd = {};
        // This command's text holds an "&", so looking for it on the buttons' sheet also exercises
        // the decoding in readPdf.
        doc.ias[static_cast<std::size_t>(kFirstAbcdSlot + i)].cmd[0] = Cmd{TYPE_KMPR_STOMPFX, 24, 1};
        // Only the name of the long press is set; its commands stay those of the template.
        doc.ias[static_cast<std::size_t>(kFirstAbcdLongSlot + i)].name = "Lng" + letter;
    }
    doc.presets[0].name = "Verse";
    doc.presets[0].ison = {};
    // Entry 0 belongs to footswitch 1, whose name "Nrm01" the preset test looks for beside
    // "Verse".
    doc.presets[0].ison[0] = 1;
    doc.presets[0].ison[2] = 1;
    // A preset further down the list, to show that the sheet does not end with the first one.
    doc.presets[11].name = "Chorus";
    // Printed among the global options as "Midi Channel 7".
    doc.var_global_midi_channel = 7;
    // The file is written from the image and not from the document, so the document must be
    // encoded into it before the write below.
    EXPECT_TRUE(updatedata(doc, image, Profile::Windows).ok());
    // The model's code is part of the file name, so each layout gets its own file and the header
    // check can tell them apart.
    const std::string path = QDir(dir).filePath(QStringLiteral("live-%1.hex").arg(model)).toStdString();
    EXPECT_TRUE(write_hex_checksummed(image, path).ok());
    return path;
}

class PrintSheetCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    // Each test gets a folder of its own, removed with its files when the fixture object is
    // destroyed.
    QTemporaryDir m_dir;
};

// For every grid layout: each footswitch's name stands where the grid puts it, with its commands below it
// in its cell; the header names the file, the model, the date and the version; no word leaves its page or
// overlaps another.
TEST_F(PrintSheetCommandTest, EveryFootswitchStandsInItsGridPlaceWithWhatItSends) {
    for (const ModelInfo& model : kModels) {
        SCOPED_TRACE(std::string(model.caption));
        const std::string hex = writeFixture(m_dir.path(), model.code);
        const QString pdf = path(QStringLiteral("sheet-%1.pdf").arg(model.code));
        const ProgramRun run = printSheet({QString::fromStdString(hex), pdf});
        // Without a PDF there is nothing to read. A failed ASSERT leaves the whole test, so the
        // layouts after this one are not checked either.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::vector<PdfPage> pages = readPdf(pdf);
        // Page A, page B and at least one more sheet; a model with A-D buttons has their sheet in
        // between.
        ASSERT_GE(pages.size(), model.abcd ? 4u : 3u);
        expectReadable(pages);

        // The text of the whole first page, so the parts below are found wherever they stand on
        // it.
        const QString header = pages[0].text();
        for (const QString& part :
             {QStringLiteral("Page A"),
              QString::fromLatin1(model.caption.data(), qsizetype(model.caption.size())),
              QStringLiteral("live-%1.hex").arg(model.code),
              QStringLiteral("printed ") + QDate::currentDate().toString(Qt::ISODate),
              QStringLiteral("KQ Editor ") +
                  QString::fromLatin1(VERSION.data(), qsizetype(VERSION.size()))}) {
            EXPECT_TRUE(header.contains(part)) << part.toStdString() << " in " << header.toStdString();
        }

        // Pages A and B, each whole on one sheet.
        for (int pageIndex = 0; pageIndex < 2; ++pageIndex) {
            const PdfPage& page = pages[static_cast<std::size_t>(pageIndex)];
            EXPECT_TRUE(
                page.text().startsWith(pageIndex == 0 ? QStringLiteral("Page A") : QStringLiteral("Page B")));
            const Word* first = findWord(page, QStringLiteral("Nrm") + two(pageIndex * MAX2 + 1));
            const Word* second = findWord(page, QStringLiteral("Nrm") + two(pageIndex * MAX2 + 2));
            ASSERT_TRUE(first != nullptr && second != nullptr);
            // The distance between two neighbouring columns, taken from the sheet itself so that
            // the test holds for each grid. Footswitches 1 and 2 must share a row for this.
            const double columnPitch = second->xMin - first->xMin;
            for (int n = 1; n <= model.footswitches; ++n) {
                const int number = pageIndex * MAX2 + n;
                const Word* name = findWord(page, QStringLiteral("Nrm") + two(number));
                ASSERT_NE(name, nullptr) << number;
                // Footswitch 1 bottom left, rows filled left to right from the bottom up.
                for (int m = 1; m < n; ++m) {
                    const Word* other = findWord(page, QStringLiteral("Nrm") + two(pageIndex * MAX2 + m));
                    // Row 0 is the bottom one. With 6 in a row, footswitch 7 gives (7 - 1) / 6 =
                    // 1, the second row from the bottom, and footswitch 6 is still in row 0.
                    const int row = (n - 1) / model.perRow;
                    const int otherRow = (m - 1) / model.perRow;
                    if (row == otherRow) {
                        EXPECT_NEAR(name->yMin, other->yMin, 1.0) << number << " beside " << m;
                        EXPECT_GT(name->xMin, other->xMax) << number << " right of " << m;
                    } else {
                        // Higher on the page means smaller y, so the upper name has to end before
                        // the lower one begins.
                        EXPECT_LT(name->yMax, other->yMin) << number << " above " << m;
                        // Equal remainders mean the same column: with 6 in a row, footswitches 7
                        // and 1 both give 0.
                        if ((n - 1) % model.perRow == (m - 1) % model.perRow) {
                            // The long-press names start at the cells' left edges.
                            const Word* cellLeft = findWord(page, QStringLiteral("Lng") + two(number));
                            const Word* otherLeft =
                                findWord(page, QStringLiteral("Lng") + two(pageIndex * MAX2 + m));
                            ASSERT_TRUE(cellLeft != nullptr && otherLeft != nullptr);
                            EXPECT_NEAR(cellLeft->xMin, otherLeft->xMin, 1.0) << number << " over " << m;
                        }
                    }
                }
                // What it sends, in its own cell below its name.
                const QString normal = pageIndex == 0 ? QStringLiteral("CC On/Off %1 ch 1").arg(n)
                                                      : QStringLiteral("Preset (PC) %1 ch 2").arg(number);
                const QString longName = QStringLiteral("Lng") + two(number);
                for (const QString& phrase :
                     {normal, longName, QStringLiteral("AFX3/FM3 - Scene %1").arg(n % 8)}) {
                    bool inCell = false;
                    for (const Word& w : page.words) {
                        // A candidate is the phrase's first word, below the name and nearer to it
                        // than half a column. With columns 120 points apart that is less than 60
                        // points to either side, which leaves out the neighbouring cells.
                        if (w.text == phrase.section(QLatin1Char(' '), 0, 0) && w.yMin > name->yMax &&
                            std::abs(w.xMin - name->xMin) < columnPitch / 2) {
                            // findPhrase returns the first match on a page, which may lie in
                            // another cell. The page is therefore copied from the candidate
                            // onwards, and the match counts only if it begins with the first word
                            // of the copy.
                            PdfPage rest{page.width, page.height, {}};
                            rest.words.assign(page.words.begin() + (&w - page.words.data()),
                                              page.words.end());
                            inCell = inCell || findPhrase(rest, phrase) == &rest.words.front();
                        }
                    }
                    EXPECT_TRUE(inCell) << phrase.toStdString() << " in the cell of " << number;
                }
            }
            // The footswitches the model lacks are not on its sheet.
            EXPECT_EQ(findWord(page, QStringLiteral("Nrm") + two(pageIndex * MAX2 + model.footswitches + 1)),
                      nullptr);
        }
        if (model.abcd) {
            const PdfPage& buttons = pages[2];
            EXPECT_TRUE(buttons.text().startsWith(QStringLiteral("Buttons A-D")));
            // Holds the right edge of the button before, so each name has to begin to the right of
            // the last one and the order A to D is checked as well.
            double x = 0;
            for (const char* name : {"BtnA", "BtnB", "BtnC", "BtnD"}) {
                const Word* w = findWord(buttons, QString::fromLatin1(name));
                ASSERT_NE(w, nullptr) << name;
                EXPECT_GT(w->xMin, x) << name;
                x = w->xMax;
            }
            EXPECT_NE(findPhrase(buttons, QStringLiteral("KMPR - Stomp & Fx MOD")), nullptr);
        }
    }
}

TEST_F(PrintSheetCommandTest, PresetsExpressionInputsAndGlobalOptionsFollowTheGrid) {
    const std::string hex = writeFixture(m_dir.path(), 36);
    const QString pdf = path(QStringLiteral("sheet.pdf"));
    ASSERT_EQ(printSheet({QString::fromStdString(hex), pdf}).exitCode, 0);
    const std::vector<PdfPage> pages = readPdf(pdf);
    ASSERT_GE(pages.size(), 4u);
    // The third sheet is the presets here because model 36 has no sheet for A-D buttons.
    const PdfPage& presets = pages[2];
    EXPECT_TRUE(presets.text().startsWith(QStringLiteral("Presets")));
    const Word* verse = findWord(presets, QStringLiteral("Verse"));
    ASSERT_NE(verse, nullptr);
    // The footswitches that start on, beside the preset's name, by number and name.
    const Word* on = nullptr;
    for (const Word& w : presets.words) {
        // Part of a word is enough, because the name may be joined to its number or to
        // punctuation.
        if (w.text.contains(QStringLiteral("Nrm01"))) {
            on = &w;
        }
    }
    ASSERT_NE(on, nullptr);
    // Tops within 3 points of each other count as the same row.
    EXPECT_NEAR(on->yMin, verse->yMin, 3.0);
    EXPECT_NE(findWord(presets, QStringLiteral("Chorus")), nullptr);

    QString all;
    for (const PdfPage& page : pages) {
        // The space keeps the last word of a page from running into the first word of the next.
        all += page.text() + QLatin1Char(' ');
    }
    for (const char* line : {"Expr 1", "Midi Channel 7", "External Device", "Start Preset", "Tuner"}) {
        EXPECT_TRUE(all.contains(QString::fromLatin1(line))) << line;
    }
    const PdfPage& last = pages.back();
    // One arg() call fills both places, since both are %1: with 5 pages the text is "page 5 of 5".
    EXPECT_TRUE(last.text().contains(QStringLiteral("page %1 of %1").arg(pages.size())));

    // The PDF renders.
    const ProgramRun render =
        runProgram(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                                QStringLiteral("20"), pdf, path(QStringLiteral("page"))});
    EXPECT_EQ(render.exitCode, 0) << render.err;
    // pdftoppm adds the page number and the extension to the name it is given, hence the pattern.
    EXPECT_FALSE(QDir(m_dir.path()).entryList({QStringLiteral("page*.png")}).isEmpty());
}

TEST_F(PrintSheetCommandTest, BadInputIsOneLineAndLeavesTheOldSheet) {
    const QString old = path(QStringLiteral("old.pdf"));
    // It need not be a real PDF: the test only compares its bytes after each run.
    test::writeBytes(old.toStdString(), "the old sheet");
    const QString hex = QString::fromStdString(writeFixture(m_dir.path(), 36));
    const QString damaged = path(QStringLiteral("damaged.hex"));
    // The record announces 0x20 = 32 data bytes and breaks off after one, so it begins like a
    // settings image but is not whole.
    test::writeBytes(damaged.toStdString(), ":2000000001\n");

    struct Case {
        QStringList args;
        int exitCode;
        const char* says;
    };
    // Exit code 1 stands for files that cannot be used and 2 for a wrong number of arguments.
    // Naming the settings file as the PDF must be refused, or the sheet would overwrite the
    // settings.
    const Case cases[] = {
        {{path(QStringLiteral("missing.hex")), old}, 1, "File does not exist!"},
        {{damaged, old}, 1, "is not a KQ settings image"},
        {{hex, hex}, 1, "is the settings file itself"},
        {{hex, m_dir.path()}, 1, "it is a folder"},
        {{hex}, 2, "--print-sheet needs a settings file and a PDF file"},
        {{hex, old, old}, 2, "--print-sheet needs a settings file and a PDF file"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = printSheet(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        const int lines = static_cast<int>(std::count(run.err.begin(), run.err.end(), '\n'));
        EXPECT_EQ(lines, c.exitCode == 2 ? 2 : 1) << run.err; // usage: the fault and a pointer to --help
        // Checked after each case, also where the old sheet is not among the arguments.
        EXPECT_EQ(test::readBytes(old.toStdString()), "the old sheet");
        // rfind() with position 0 can match only at the start, so this asks whether the settings
        // file still begins with a 32-byte record.
        EXPECT_NE(test::readBytes(hex.toStdString()).rfind(":20", 0), std::string::npos);
    }
}

} // namespace
