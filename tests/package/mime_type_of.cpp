// Prints the MIME type that Qt's MIME database gives each file named, by name and content, one a line,
// as a file manager built on Qt sees it. The database is the one XDG_DATA_DIRS leads to.
#include <QCoreApplication>
#include <QMimeDatabase>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QMimeDatabase database;
    for (const QString& file : QCoreApplication::arguments().mid(1)) {
        std::printf("%s\n", qPrintable(database.mimeTypeForFile(file).name()));
    }
    return 0;
}
