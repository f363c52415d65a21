#pragma once
// The display: the screen's size, the modes it offers and switching between
// them (XRandR on X11). Tests replace the display with a table.
#include <QList>
#include <QSize>
#include <memory>

namespace platform {

// One display mode as the enumeration fills it in.
struct DisplayMode {
    int dmPelsWidth = 0;
    int dmPelsHeight = 0;
    int dmBitsPerPel = 0;
    int dmDisplayFrequency = 0;
};

// Results of a mode change.
enum DisplayChangeResult : int {
    DISP_CHANGE_SUCCESSFUL = 0,
    DISP_CHANGE_RESTART = 1,
    DISP_CHANGE_FAILED = -1,
    DISP_CHANGE_BADMODE = -2,
    DISP_CHANGE_NOTUPDATED = -3,
    DISP_CHANGE_BADFLAGS = -4,
};
inline constexpr unsigned CDS_UPDATEREGISTRY = 1;  // switch now and keep the mode

// What the program needs of a display. The real one asks QScreen and XRandR.
class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual QSize screenSize() = 0;
    virtual QList<DisplayMode> modes() = 0;
    virtual int change(const DisplayMode& mode, unsigned flags) = 0;
};

// A display made of a table: its size, its modes in order, and the result
// that every change answers. It records the changes asked of it.
class DisplayTable : public DisplayBackend {
public:
    QSize size{1024, 768};
    QList<DisplayMode> table;
    int result = DISP_CHANGE_SUCCESSFUL;
    QList<DisplayMode> changes;

    QSize screenSize() override { return size; }
    QList<DisplayMode> modes() override { return table; }
    int change(const DisplayMode& mode, unsigned) override
    {
        changes.append(mode);
        if (result == DISP_CHANGE_SUCCESSFUL) size = QSize(mode.dmPelsWidth, mode.dmPelsHeight);
        return result;
    }
};

class DisplayModes {
public:
    // The screen's width and height in pixels.
    static QSize ScreenSize();

    // Fills mode with the display's mode number index; false once the modes
    // are exhausted. A display that cannot switch modes offers none.
    static bool EnumDisplaySettings(int index, DisplayMode& mode);

    // Switches to mode; answers one of DisplayChangeResult.
    static int ChangeDisplaySettings(const DisplayMode& mode, unsigned flags);

    // Tests put a table in place of the display; null restores the real one.
    static void setBackend(std::shared_ptr<DisplayBackend> backend);
};

}  // namespace platform
