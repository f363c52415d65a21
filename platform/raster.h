#pragma once
// Block transfers between pixel surfaces, the way the windows' animations
// draw: copy, AND a mask, XOR a sprite, OR a sprite.
#include <QImage>
#include <QRect>
#include <functional>

namespace platform {

// A drawing surface: a window's "device context", a picture buffer, or the
// desktop. Pixels are 0xffRRGGBB. The desktop surface also knows which of its
// pixels it does not know (what other programs show there): those read back
// as "unknown" and stay unknown under operations that depend on them.
class Surface {
public:
    Surface() = default;
    explicit Surface(const QSize& size, QColor fill = Qt::black);
    explicit Surface(const QImage& image);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    QSize size() const { return image_.size(); }
    void resize(const QSize& size, QColor fill = Qt::black);  // keeps the top-left content

    const QImage& image() const { return image_; }
    QImage& image() { return image_; }
    QRgb pixel(int x, int y) const { return image_.pixel(x, y); }
    bool known(int x, int y) const { return qAlpha(image_.pixel(x, y)) != 0; }

    // Surfaces whose pixels start out unknown (the desktop stand-in).
    static Surface unknown(const QSize& size);

    // Called after every transfer onto this surface with the rectangle
    // changed, so that a window can repaint it.
    void setChangedHandler(std::function<void(const QRect&)> handler) { changed_ = std::move(handler); }
    void notifyChanged(const QRect& r) const { if (changed_) changed_(r); }

private:
    QImage image_;
    std::function<void(const QRect&)> changed_;
};

enum RasterOp : unsigned {
    SRCCOPY = 0x00CC0020,    // dest = src
    SRCPAINT = 0x00EE0086,   // dest = src OR dest
    SRCAND = 0x008800C6,     // dest = src AND dest
    SRCINVERT = 0x00660046,  // dest = src XOR dest
};

// Transfers the w x h block at (xSrc, ySrc) of src onto dest at (x, y),
// clipped to both surfaces. Returns false for an unknown operation or an
// empty surface (callers of the animations ignore the result).
bool BitBlt(Surface& dest, int x, int y, int w, int h, const Surface& src, int xSrc, int ySrc, unsigned rop);

// The desktop's drawing surface (GetDC of the desktop window). Its pixels
// start unknown; the known ones are shown on top of every other window by a
// small frameless, shaped window once the surface is released.
Surface& GetDesktopDC();
void ReleaseDesktopDC();
// A window repainted over the desktop covers what was drawn there: the
// desktop's pixels inside screenRect become unknown again.
void RepaintDesktopUnder(const QRect& screenRect);
// Whether the desktop stand-in currently shows something, and where.
QRect DesktopShownRect();

}  // namespace platform
