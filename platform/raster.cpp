#include "platform/raster.h"

#include <cstring>

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace platform {
namespace {

// Alpha alone tells unknown from black: a known black pixel is 0xff000000.
constexpr QRgb kUnknown = 0x00000000;
constexpr QRgb kRgbMask = 0x00ffffff;

inline bool isKnown(QRgb p) { return qAlpha(p) != 0; }
inline QRgb opaque(QRgb rgb) { return 0xff000000u | (rgb & kRgbMask); }

QRgb combine(QRgb s, QRgb d, unsigned rop)
{
    switch (rop) {
    case SRCCOPY:
        return s;
    case SRCAND:
        // Black AND any colour is black, so the result is known even over an unknown destination.
        // White plays the same part for SRCPAINT. Other sources need both pixels known.
        if (isKnown(s) && (s & kRgbMask) == 0) return opaque(0);
        if (!isKnown(s) || !isKnown(d)) return kUnknown;
        return opaque(s & d);
    case SRCPAINT:
        if (isKnown(s) && (s & kRgbMask) == kRgbMask) return opaque(kRgbMask);
        if (!isKnown(s) || !isKnown(d)) return kUnknown;
        return opaque(s | d);
    case SRCINVERT:
        if (!isKnown(s) || !isKnown(d)) return kUnknown;
        // The alpha bytes cancel in the XOR (0xff ^ 0xff is 0), so without opaque() the result
        // would read as unknown.
        return opaque(s ^ d);
    default:
        return d;
    }
}

// The window that shows the desktop surface's known pixels above everything.
class DesktopSprite : public QWidget {
public:
    DesktopSprite()
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                               | Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName("desktopSprite");
    }
    void showPart(const QImage& part, const QPoint& at)
    {
        // paintEvent draws from this kept image, so later transfers onto the desktop surface stay
        // unseen until the next release.
        part_ = part;
        QImage shape(part.size(), QImage::Format_Mono);
        shape.fill(0);
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                if (isKnown(part.pixel(x, y))) shape.setPixel(x, y, 1);
        setGeometry(QRect(at, part.size()));
        setMask(QBitmap::fromImage(shape));
        if (!isVisible()) show();
        raise();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, part_);
    }

private:
    QImage part_;
};

struct Desktop {
    Surface surface;
    // Grown by BitBlt and RepaintDesktopUnder, and emptied by each release; shown is the area the
    // window displays now.
    QRect touched;
    QRect shown;
    DesktopSprite* window = nullptr;
};
Desktop& desktop()
{
    static Desktop d;
    return d;
}

}  // namespace

Surface::Surface(const QSize& size, QColor fill) : image_(size, QImage::Format_ARGB32)
{
    image_.fill(opaque(fill.rgb()));
}

Surface::Surface(const QImage& image) : image_(image.convertToFormat(QImage::Format_ARGB32)) {}

Surface Surface::unknown(const QSize& size)
{
    Surface s;
    s.image_ = QImage(size, QImage::Format_ARGB32);
    s.image_.fill(kUnknown);
    return s;
}

void Surface::resize(const QSize& size, QColor fill)
{
    if (size == image_.size()) return;
    QImage next(size, QImage::Format_ARGB32);
    next.fill(opaque(fill.rgb()));
    // The row copy below counts four bytes per pixel, and image() lets callers replace the image
    // with one of another format.
    if (image_.format() != QImage::Format_ARGB32) image_ = image_.convertToFormat(QImage::Format_ARGB32);
    const int w = qMin(size.width(), image_.width());
    const int h = qMin(size.height(), image_.height());
    // Row by row: a full-screen surface is resized as its window maps.
    for (int y = 0; y < h; ++y) std::memcpy(next.scanLine(y), image_.constScanLine(y), size_t(w) * 4);
    image_ = next;
}

bool BitBlt(Surface& dest, int x, int y, int w, int h, const Surface& src, int xSrc, int ySrc, unsigned rop)
{
    if (rop != SRCCOPY && rop != SRCAND && rop != SRCINVERT && rop != SRCPAINT) return false;
    if (dest.image().isNull() || src.image().isNull() || w <= 0 || h <= 0) return false;

    // Clip the block to both surfaces, moving source and destination together.
    int dx = x, dy = y, sx = xSrc, sy = ySrc;
    // With xSrc = -5, x = 10 and w = 20, the block becomes sx = 0, dx = 15, w = 15. The
    // destination steps after this only raise sx and sy, so neither turns negative again.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    w = qMin(w, qMin(src.width() - sx, dest.width() - dx));
    h = qMin(h, qMin(src.height() - sy, dest.height() - dy));
    // A block wholly outside a surface counts as success, but no handler is called.
    if (w <= 0 || h <= 0) return true;

    // A copy from a surface onto itself must read the old pixels.
    const QImage source = (&src == &dest) ? src.image().copy(sx, sy, w, h) : QImage();
    const QImage& from = (&src == &dest) ? source : src.image();
    // The temporary copy holds just the block, so its own origin is (0, 0).
    const int fx = (&src == &dest) ? 0 : sx, fy = (&src == &dest) ? 0 : sy;

    QImage& to = dest.image();
    for (int row = 0; row < h; ++row) {
        const QRgb* s = reinterpret_cast<const QRgb*>(from.constScanLine(fy + row)) + fx;
        QRgb* d = reinterpret_cast<QRgb*>(to.scanLine(dy + row)) + dx;
        for (int col = 0; col < w; ++col) d[col] = combine(s[col], d[col], rop);
    }
    const QRect changed(dx, dy, w, h);
    if (&dest == &desktop().surface) desktop().touched |= changed;
    dest.notifyChanged(changed);
    return true;
}

Surface& GetDesktopDC()
{
    Desktop& d = desktop();
    QSize screen(800, 600);
    if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry().size();
    if (d.surface.size() != screen) {
        // A new screen size drops everything drawn so far, and the assignment also replaces any
        // changed handler set on the old surface.
        d.surface = Surface::unknown(screen);
        d.touched = d.shown = QRect();
    }
    return d.surface;
}

void ReleaseDesktopDC()
{
    Desktop& d = desktop();
    // The area shown before is included so that its known pixels stay visible when only another
    // part was touched.
    const QRect area = (d.touched | d.shown) & QRect(QPoint(0, 0), d.surface.size());
    d.touched = QRect();
    // The known pixels inside the area that changed and the area shown before.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (d.surface.known(x, y)) {
                left = qMin(left, x); right = qMax(right, x);
                top = qMin(top, y); bottom = qMax(bottom, y);
            }
    if (right < 0) {
        d.shown = QRect();
        if (d.window) d.window->hide();
        return;
    }
    // Both corners are inclusive: known pixels at (3, 4) and (9, 6) give a rectangle 7 wide and 3
    // high.
    d.shown = QRect(QPoint(left, top), QPoint(right, bottom));
    if (!d.window) d.window = new DesktopSprite;
    d.window->showPart(d.surface.image().copy(d.shown), d.shown.topLeft());
}

void RepaintDesktopUnder(const QRect& screenRect)
{
    Desktop& d = desktop();
    // Before the first GetDesktopDC the surface has no size, so the intersection is empty and
    // nothing happens.
    const QRect r = screenRect & QRect(QPoint(0, 0), d.surface.size());
    if (r.isEmpty()) return;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) d.surface.image().setPixel(x, y, kUnknown);
    d.touched |= r;
    // Finds the bounds again, which shrinks or hides the window; it also shows transfers that were
    // still waiting for a release.
    ReleaseDesktopDC();
}

QRect DesktopShownRect() { return desktop().shown; }

}  // namespace platform
