#pragma once
// Registration of the pictures that drawart writes. In a draw_*.cpp:
//   static QImage drawSomething() { ... }
//   DRAWART("something.png", drawSomething);
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

namespace drawart {

struct Piece {
    QString file;                  // written under the output folder
    std::function<QImage()> draw;
};

QList<Piece>& pieces();
bool add(const QString& file, std::function<QImage()> draw);

}  // namespace drawart

#define DRAWART_CAT2(a, b) a##b
#define DRAWART_CAT(a, b) DRAWART_CAT2(a, b)
#define DRAWART(file, fn) static const bool DRAWART_CAT(drawart_registered_, __LINE__) = drawart::add(file, fn)
