/*
 * Answers the screen's size and modes and switches between them through a replaceable backend. The
 * static calls at the end go to the backend that was set, or else to the one that asks QScreen and
 * XRandR. That one opens its own X connection for each enumeration or switch and closes it before
 * returning. While the connection is open, the process-wide X error handler is replaced by a
 * counting one, and a switch reads that count to learn whether the server refused.
 */
#include "platform/display.h"

#include <QGuiApplication>
#include <QScreen>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace platform {
namespace {

// Xlib's default error handler ends the program; a refused request here only
// means the switch failed.
int gXErrors = 0;
int countXError(Display*, XErrorEvent*)
{
    ++gXErrors;
    return 0;
}

class XDisplay {
public:
    XDisplay()
    {
        // On any other Qt platform the object stays empty and ok() answers false, so no modes are
        // offered and a switch answers DISP_CHANGE_BADMODE.
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        dpy_ = XOpenDisplay(nullptr);
        if (!dpy_) return;
        int eventBase = 0, errorBase = 0;
        if (!XRRQueryExtension(dpy_, &eventBase, &errorBase)) {
            XCloseDisplay(dpy_);
            dpy_ = nullptr;
            return;
        }
        previous_ = XSetErrorHandler(countXError);
        gXErrors = 0;
        root_ = DefaultRootWindow(dpy_);
        res_ = XRRGetScreenResources(dpy_, root_);
    }
    ~XDisplay()
    {
        if (res_) XRRFreeScreenResources(res_);
        if (dpy_) {
            // The sync brings in errors of requests still queued while the counting handler is in
            // place; the previous handler might end the program on them.
            XSync(dpy_, False);
            XSetErrorHandler(previous_);
            XCloseDisplay(dpy_);
        }
    }
    bool ok() const { return dpy_ && res_; }

    // The first connected output that drives a CRTC: the screen the program runs on.
    RROutput output(XRROutputInfo** info) const
    {
        // A hit hands *info to the caller, who must free it; the infos passed over are freed here.
        for (int i = 0; i < res_->noutput; ++i) {
            XRROutputInfo* oi = XRRGetOutputInfo(dpy_, res_, res_->outputs[i]);
            if (oi && oi->connection == RR_Connected && oi->crtc) {
                *info = oi;
                return res_->outputs[i];
            }
            if (oi) XRRFreeOutputInfo(oi);
        }
        *info = nullptr;
        return 0;
    }
    const XRRModeInfo* mode(RRMode id) const
    {
        // The pointer returned lies inside res_ and dies with this object.
        for (int i = 0; i < res_->nmode; ++i)
            if (res_->modes[i].id == id) return &res_->modes[i];
        return nullptr;
    }
    static int refresh(const XRRModeInfo& m)
    {
        // A dot clock of 148500000 with totals of 2200 by 1125 gives 60; adding 0.5 rounds to the
        // nearest whole rate.
        if (!m.hTotal || !m.vTotal) return 0;
        return int(double(m.dotClock) / (double(m.hTotal) * double(m.vTotal)) + 0.5);
    }
    int depth() const { return DefaultDepth(dpy_, DefaultScreen(dpy_)); }

    Display* dpy_ = nullptr;
    Window root_ = 0;
    XRRScreenResources* res_ = nullptr;
    XErrorHandler previous_ = nullptr;
};

class XRandRDisplay : public DisplayBackend {
public:
    QSize screenSize() override
    {
        if (QScreen* s = QGuiApplication::primaryScreen()) return s->geometry().size();
        return {};
    }

    QList<DisplayMode> modes() override
    {
        QList<DisplayMode> list;
        XDisplay x;
        if (!x.ok()) return list;
        XRROutputInfo* oi = nullptr;
        if (!x.output(&oi)) return list;
        for (int i = 0; i < oi->nmode; ++i)
            if (const XRRModeInfo* m = x.mode(oi->modes[i]))
                list.append({int(m->width), int(m->height), x.depth(), XDisplay::refresh(*m)});
        XRRFreeOutputInfo(oi);
        return list;
    }

    int change(const DisplayMode& want, unsigned flags) override
    {
        if (flags & ~CDS_UPDATEREGISTRY) return DISP_CHANGE_BADFLAGS;
        XDisplay x;
        if (!x.ok()) return DISP_CHANGE_BADMODE;
        if (want.dmBitsPerPel != x.depth()) return DISP_CHANGE_BADMODE;
        XRROutputInfo* oi = nullptr;
        RROutput out = x.output(&oi);
        if (!out) return DISP_CHANGE_FAILED;
        RRMode chosen = 0;
        // The first match wins, so a wanted frequency of 0 takes the first listed mode of that
        // size.
        for (int i = 0; i < oi->nmode && !chosen; ++i) {
            const XRRModeInfo* m = x.mode(oi->modes[i]);
            if (m && int(m->width) == want.dmPelsWidth && int(m->height) == want.dmPelsHeight
                && (want.dmDisplayFrequency == 0 || XDisplay::refresh(*m) == want.dmDisplayFrequency))
                chosen = m->id;
        }
        const RRCrtc crtc = oi->crtc;
        XRRFreeOutputInfo(oi);
        if (!chosen) return DISP_CHANGE_BADMODE;

        XRRCrtcInfo* ci = XRRGetCrtcInfo(x.dpy_, x.res_, crtc);
        if (!ci) return DISP_CHANGE_FAILED;
        const int screen = DefaultScreen(x.dpy_);
        const int w = want.dmPelsWidth, h = want.dmPelsHeight;
        // Keeps the pixel density: 508 mm over 1920 pixels is about 0.2646, so a width of 1024 is
        // announced as 270 mm.
        const double mmPerPx = DisplayWidth(x.dpy_, screen)
                                   ? double(DisplayWidthMM(x.dpy_, screen)) / DisplayWidth(x.dpy_, screen)
                                   : 0.26;
        gXErrors = 0;
        Status st = XRRSetCrtcConfig(x.dpy_, x.res_, crtc, CurrentTime, 0, 0, chosen, ci->rotation, &out, 1);
        XRRFreeCrtcInfo(ci);
        if (st == RRSetConfigSuccess)
            XRRSetScreenSize(x.dpy_, x.root_, w, h, int(w * mmPerPx), int(h * mmPerPx));
        // XRRSetScreenSize returns no status; its error is counted only once the server has
        // answered, so the sync must precede the test of gXErrors.
        XSync(x.dpy_, False);
        if (st != RRSetConfigSuccess || gXErrors) return DISP_CHANGE_FAILED;
        // The X server keeps the mode until it restarts; there is no stored
        // default to update, so a switch that took effect is a success.
        return DISP_CHANGE_SUCCESSFUL;
    }
};

std::shared_ptr<DisplayBackend>& backend()
{
    static std::shared_ptr<DisplayBackend> b;
    return b;
}
DisplayBackend& current()
{
    static XRandRDisplay real;
    // Chosen anew on each call, so setBackend takes effect from the next one.
    return backend() ? *backend() : static_cast<DisplayBackend&>(real);
}

}  // namespace

QSize DisplayModes::ScreenSize() { return current().screenSize(); }

bool DisplayModes::EnumDisplaySettings(int index, DisplayMode& mode)
{
    // The whole list is fetched again for each index; with three modes, index 3 answers false and
    // leaves mode untouched.
    const QList<DisplayMode> all = current().modes();
    if (index < 0 || index >= all.size()) return false;
    mode = all.at(index);
    return true;
}

int DisplayModes::ChangeDisplaySettings(const DisplayMode& mode, unsigned flags)
{
    return current().change(mode, flags);
}

void DisplayModes::setBackend(std::shared_ptr<DisplayBackend> b) { backend() = std::move(b); }

}  // namespace platform
