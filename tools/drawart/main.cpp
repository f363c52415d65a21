// Writes every registered picture (or the named ones) into the art folder.
#include "drawart.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

namespace drawart {
QList<Piece>& pieces()
{
    // Built on first call, so DRAWART statics in other source files can register before main
    // whatever their initialization order.
    static QList<Piece> list;
    return list;
}
bool add(const QString& file, std::function<QImage()> draw)
{
    pieces().append({file, std::move(draw)});
    return true;
}
}  // namespace drawart

int main(int argc, char** argv)
{
    // Must precede the QGuiApplication constructor, which reads it; a platform already set in the
    // environment wins.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    // With arguments "out a.png", out is the folder and only holds a.png; names need a folder
    // first.
    const QStringList args = app.arguments().mid(1);
    const QString out = args.isEmpty() ? QStringLiteral(DRAWART_DEFAULT_OUT) : args.first();
    const QStringList only = args.mid(1);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "drawart: cannot create %s\n", qPrintable(out));
        return 1;
    }
    int failed = 0;
    for (const drawart::Piece& p : drawart::pieces()) {
        if (!only.isEmpty() && !only.contains(p.file)) continue;
        const QString path = QDir(out).filePath(p.file);
        // save picks the format from the file suffix and also fails on a null image; the loop then
        // carries on.
        if (!p.draw().save(path)) {
            std::fprintf(stderr, "drawart: cannot write %s\n", qPrintable(path));
            ++failed;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
    }
    return failed ? 1 : 0;
}
