/*
 * Puts the game picture into an SDL window and turns SDL's events into WindowEvents. Present
 * converts 5-5-5 pixels straight into SDL's window surface, gathers the touched areas in rects_
 * and sends those to the display. It remembers the layout of the previous call, and wholeNext_
 * forces a full redraw when the shown picture can no longer be relied on; PollEvents sets that
 * flag too, on an expose. Init must succeed before other methods are used, which CreateSdlWindow
 * sees to.
 */
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/Cursor.h"
#include "platform/Picture.h"
#include "platform/PixelConvert.h"
#include "platform/Window.h"

namespace tessaly {

namespace {

// Returns 0 for a key that has no number here, and PollEvents then drops the event.
int KeyCode(SDL_Keycode k) {
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_ESCAPE:
            return 27;
        case SDLK_SPACE:
            return 32;
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_F11:
            return 122;
        // The Windows key numbers, for the programs that need more than the four keys above.
        case SDLK_END:
            return 35;
        case SDLK_HOME:
            return 36;
        case SDLK_LEFT:
            return 37;
        case SDLK_UP:
            return 38;
        case SDLK_RIGHT:
            return 39;
        case SDLK_DOWN:
            return 40;
        case SDLK_DELETE:
            return 46;
        // Keypad 0 needs its own case because SDL numbers it after keypad 9, outside the 1..9
        // range handled below.
        case SDLK_KP_0:
            return '0';
        default:
            if (k >= SDLK_a && k <= SDLK_z) return static_cast<int>('A' + (k - SDLK_a));
            if (k >= SDLK_0 && k <= SDLK_9) return static_cast<int>('0' + (k - SDLK_0));
            if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<int>('1' + (k - SDLK_KP_1));
            return 0;
    }
}

int Modifiers(Uint16 mod) {
    return ((mod & KMOD_SHIFT) ? 1 : 0) | ((mod & KMOD_CTRL) ? 2 : 0) | ((mod & KMOD_ALT) ? 4 : 0);
}

int ButtonBit(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 4;
        default:
            return 0;
    }
}

// Here state is a mask of held buttons, unlike the single button number that ButtonBit takes. Left
// and middle held together give 1 + 4 = 5.
int HeldButtons(Uint32 state) {
    return ((state & SDL_BUTTON_LMASK) ? 1 : 0) | ((state & SDL_BUTTON_RMASK) ? 2 : 0) |
           ((state & SDL_BUTTON_MMASK) ? 4 : 0);
}

class SdlWindow final : public Window {
public:
    // The cursors and the window go before the video subsystem they belong to is shut down. The X
    // connection is a separate one, opened by SpacePressedSinceLastPoll.
    ~SdlWindow() override {
        for (auto& [image, cursor] : cursors_) SDL_FreeCursor(cursor);
        if (xDisplay_) XCloseDisplay(xDisplay_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Init(int width, int height, std::string& error) {
        // Closing the window is a question to the player, not the end of the program.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // SDL's own window surface, not one drawn through a renderer: under X11 the renderer path
        // loads OpenGL (Mesa's software one where there is no GPU: a hundred milliseconds, a thread
        // a core) and redraws the whole window for every update. Measured under Xvfb: a title that
        // waits costs 1.6 % of a core this way and 10 % the other (bench/README.md).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot open the display: ") + SDL_GetError();
            return false;
        }
        // Created hidden, to agree with the initial hidden_ = true; it appears when Show is
        // called.
        window_ = SDL_CreateWindow("Tessaly", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!window_) {
            error = std::string("cannot create the window: ") + SDL_GetError();
            return false;
        }
        // SDL may switch text entry on when video starts. Turning it off keeps Text events away
        // until StartTextInput asks for them.
        SDL_StopTextInput();
        rects_.reserve(kMaxRects);
        const char* driver = SDL_GetCurrentVideoDriver();
        // WaitForEvents sleeps in SDL only for these two drivers.
        waitable_ = driver && (std::string(driver) == "x11" || std::string(driver) == "wayland");
        return true;
    }

    void SetCaption(const std::string& caption) override { SDL_SetWindowTitle(window_, caption.c_str()); }
    void SetIcon(const Picture& icon) override {
        if (icon.Width <= 0 || icon.Height <= 0) return;
        // The surface borrows the icon's pixels without copying them, and they are only read,
        // which is why the const_cast is acceptable. SDL keeps its own copy of the icon, so the
        // surface can be freed straight after.
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon.Pixels.data()), icon.Width,
                                               icon.Height, 32, icon.Width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return;
        SDL_SetWindowIcon(window_, s);
        SDL_FreeSurface(s);
    }
    void Show() override {
        SDL_ShowWindow(window_);
        hidden_ = false;
    }
    void Hide() override {
        SDL_HideWindow(window_);
        hidden_ = true;
    }
    bool Hidden() const override { return hidden_; }
    void Minimize() override { SDL_MinimizeWindow(window_); }
    void Maximize() override { SDL_MaximizeWindow(window_); }
    void Restore() override { SDL_RestoreWindow(window_); }
    WindowShowState ShowState() const override {
        Uint32 f = SDL_GetWindowFlags(window_);
        // Minimised is tested first, so it wins for a maximised window that has been minimised.
        if (f & SDL_WINDOW_MINIMIZED) return WindowShowState::Minimized;
        if (f & SDL_WINDOW_MAXIMIZED) return WindowShowState::Maximized;
        return WindowShowState::Normal;
    }
    void InnerSize(int& w, int& h) const override { SDL_GetWindowSize(window_, &w, &h); }
    void SetFullscreen(bool on) override {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    bool Fullscreen() const override {
        // The desktop fullscreen flag is made of more than one bit and contains the plain
        // fullscreen bit, so the whole mask has to be compared; a non-zero test would accept
        // either mode.
        return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    void SetInnerSize(int w, int h) override { SDL_SetWindowSize(window_, w, h); }
    void Focus() override {
        SDL_RaiseWindow(window_);
        // Raising alone leaves the keyboard (and so the activation) where it was without a window manager.
        SDL_SetWindowInputFocus(window_);
    }

    // The order of work is: compare the layout with the last call, clip the picture to the window,
    // convert the rows that need it, then update the display. rowPixels is the source stride in
    // pixels and also applies to changes.previous.
    void Present(const uint16_t* pixels, int width, int height, int rowPixels, int left, int top,
                 const PresentChanges& changes) override {
        SDL_Surface* screen = SDL_GetWindowSurface(window_);
        // Nothing reaches the window in this call, so the next caller's account of changes would
        // be measured against a picture that was not shown. The flag makes the next present send
        // everything.
        if (!screen || !pixels) {
            wholeNext_ = true;
            return;
        }
        // lastScreen_ is only compared, not read through, because SDL may have replaced the
        // surface after a resize. It starts null, so the first present counts as a layout change.
        const bool layoutChanged = screen != lastScreen_ || screen->w != lastW_ || screen->h != lastH_ ||
                                   left != lastLeft_ || top != lastTop_ || width != lastPicW_ ||
                                   height != lastPicH_;
        if (layoutChanged) {
            // Black over the whole surface wipes what the old layout left outside the new
            // picture's area.
            SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
            lastScreen_ = screen, lastW_ = screen->w, lastH_ = screen->h;
            lastLeft_ = left, lastTop_ = top, lastPicW_ = width, lastPicH_ = height;
        }
        // What the window shows is the last picture only when every present since the layout was
        // set reached it; otherwise the whole picture is sent again.
        const bool whole = layoutChanged || wholeNext_ || (!changes.previous && !changes.rows);
        wholeNext_ = false;
        // The visible part in picture coordinates. With left = -20 the first 20 columns are cut,
        // so x0 = 20; with left = 100, width 640 and a 700 wide surface, x1 = min(640, 600) = 600.
        const int x0 = std::max(0, -left), y0 = std::max(0, -top);
        const int x1 = std::min(width, screen->w - left), y1 = std::min(height, screen->h - top);
        // No part of the picture is inside the window, but after a layout change the black fill
        // still has to be sent.
        if (x1 <= x0 || y1 <= y0) {
            if (layoutChanged) SDL_UpdateWindowSurface(window_);
            return;
        }
        rects_.clear();
        // These masks match the 0xRRGGBB layout that the converters write, so they can write into
        // the surface directly. Other formats go through SDL's blit below.
        if (screen->format->BytesPerPixel == 4 && screen->format->Rmask == 0x00FF0000 &&
            screen->format->Gmask == 0x0000FF00 && screen->format->Bmask == 0x000000FF) {
            SDL_LockSurface(screen);
            for (int y = y0; y < y1; ++y) {
                const size_t at = static_cast<size_t>(y) * rowPixels;
                // dst stands for picture column 0, so source and target share the same x. Pixels
                // are touched from x0 on: with left = -20 the first one written is dst + 20, the
                // window's column 0.
                auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) +
                                                        static_cast<size_t>(y + top) * screen->pitch) +
                            left;
                RowSpan sent;  // the row's extent of what was converted, for the display's update
                // Joins the spans into one stretch: {2, 5} and {40, 44} become {2, 44}. The gap is
                // sent as well, which does no harm as the surface already holds its pixels.
                auto take = [&](const RowSpan& span) {
                    if (span.Empty()) return;
                    sent = sent.Empty()
                               ? span
                               : RowSpan{std::min(sent.Left, span.Left), std::max(sent.Right, span.Right)};
                };
                // A full redraw comes first, then previous, then rows; if the caller gives both of
                // the latter, rows is ignored.
                if (whole) {
                    convert_.All(dst + x0, pixels + at + x0, x1 - x0);
                    take({x0, x1});
                } else if (changes.previous) {
                    // The compare and the conversion in one pass, converting only what differs.
                    const RowSpan got =
                        convert_.Changed(dst + x0, pixels + at + x0, changes.previous + at + x0, x1 - x0);
                    // The span counts from x0, where the compare began, and is moved back to
                    // picture columns.
                    if (!got.Empty()) take({x0 + got.Left, x0 + got.Right});
                } else {
                    for (int k = 0; k < kSpansPerRow; ++k) {
                        const RowSpan& c = changes.rows[static_cast<size_t>(y) * kSpansPerRow + k];
                        // Clipped to the visible columns: with x0 = 10, {4, 14} becomes {10, 14}.
                        // An unused {0, 0} gives Right = 0, no greater than x0, and is skipped as
                        // empty.
                        const RowSpan span{std::max(x0, c.Left), std::min(x1, c.Right)};
                        if (span.Empty()) continue;
                        convert_.All(dst + span.Left, pixels + at + span.Left, span.Right - span.Left);
                        take(span);
                    }
                }
                if (!sent.Empty()) AddToRects(left + sent.Left, top + y, sent.Right - sent.Left);
            }
            SDL_UnlockSurface(screen);
        } else {
            // For other surface formats SDL converts the whole picture, whatever changes says. The
            // view borrows the pixels, and its pitch is in bytes, two to a pixel.
            SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(pixels), width, height, 16,
                                                                   rowPixels * 2, SDL_PIXELFORMAT_RGB555);
            if (view) {
                SDL_Rect dst{left, top, width, height};
                SDL_BlitSurface(view, nullptr, screen, &dst);
                SDL_FreeSurface(view);
            }
            // The blit clips by itself, but the rectangle for the update has to be the clipped
            // area, in window coordinates.
            rects_.push_back({left + x0, top + y0, x1 - x0, y1 - y0});
        }
        // After a layout change the black borders must be sent too, and rects_ does not cover
        // them. With the layout unchanged and no rectangles, nothing is sent.
        if (layoutChanged) {
            SDL_UpdateWindowSurface(window_);
        } else if (!rects_.empty()) {
            SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
        }
    }

    void PollEvents(std::vector<WindowEvent>& out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            WindowEvent w;
            // Times of SDL's own clock become ages, which the caller puts on its clock.
            const uint32_t age = SDL_GetTicks() - e.common.timestamp;
            // The subtraction is unsigned, so a timestamp slightly ahead of the clock wraps to a
            // huge value: 1000 - 1003 gives 0xFFFFFFFD. Anything in the upper half is taken as age
            // 0.
            w.ageMs = age > 0x7FFFFFFFu ? 0 : age;
            switch (e.type) {
                // With the hint set in Init, closing the window does not lead here; that arrives
                // as SDL_WINDOWEVENT_CLOSE below.
                case SDL_QUIT:
                    w.type = WindowEvent::Type::Terminate;
                    break;
                case SDL_MOUSEMOTION:
                    w.type = WindowEvent::Type::MouseMove;
                    w.x = e.motion.x, w.y = e.motion.y, w.button = HeldButtons(e.motion.state);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    w.button = ButtonBit(e.button.button);
                    // This continue goes on to the next event of the while loop, so buttons other
                    // than the three known ones are dropped.
                    if (w.button == 0) continue;
                    w.x = e.button.x, w.y = e.button.y;
                    if (e.type == SDL_MOUSEBUTTONUP) {
                        w.type = WindowEvent::Type::MouseUp;
                    } else {
                        // SDL counts quick presses in a row, and each even one becomes a
                        // DoubleClick: four presses give MouseDown, DoubleClick, MouseDown,
                        // DoubleClick.
                        w.type = (e.button.clicks >= 2 && e.button.clicks % 2 == 0) ? WindowEvent::Type::DoubleClick
                                                                                     : WindowEvent::Type::MouseDown;
                    }
                    break;
                case SDL_KEYDOWN:
                    w.key = KeyCode(e.key.keysym.sym);
                    if (w.key == 0) continue;
                    w.type = WindowEvent::Type::Key;
                    w.modifiers = Modifiers(e.key.keysym.mod);
                    w.repeat = e.key.repeat != 0;
                    break;
                case SDL_TEXTINPUT:
                    w.type = WindowEvent::Type::Text;
                    w.text = e.text.text;
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            w.type = WindowEvent::Type::Activated;
                            break;
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            w.type = WindowEvent::Type::Deactivated;
                            break;
                        // The event carries neither size nor state, so the receiver asks InnerSize
                        // and ShowState. One action, such as maximising, can arrive as more than
                        // one Resized.
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                        case SDL_WINDOWEVENT_MINIMIZED:
                        case SDL_WINDOWEVENT_MAXIMIZED:
                        case SDL_WINDOWEVENT_RESTORED:
                            w.type = WindowEvent::Type::Resized;
                            break;
                        case SDL_WINDOWEVENT_EXPOSED:
                            // The display may have lost what it showed: send the whole picture next.
                            wholeNext_ = true;
                            w.type = WindowEvent::Type::Exposed;
                            break;
                        case SDL_WINDOWEVENT_CLOSE:
                            w.type = WindowEvent::Type::CloseRequest;
                            break;
                        default:
                            continue;
                    }
                    break;
                default:
                    continue;
            }
            out.push_back(std::move(w));
        }
    }

    bool ReadShown(std::vector<uint32_t>& pixels, int& width, int& height) const override {
        SDL_Surface* screen = SDL_GetWindowSurface(window_);
        if (!screen || screen->format->BytesPerPixel != 4) return false;
        width = screen->w, height = screen->h;
        pixels.resize(static_cast<size_t>(width) * height);
        SDL_LockSurface(screen);
        // Copied row by row because the surface's pitch may be larger than width * 4, while the
        // output rows are packed.
        for (int y = 0; y < height; ++y) {
            std::memcpy(pixels.data() + static_cast<size_t>(y) * width,
                        static_cast<const uint8_t*>(screen->pixels) + static_cast<size_t>(y) * screen->pitch,
                        static_cast<size_t>(width) * 4);
        }
        SDL_UnlockSurface(screen);
        return true;
    }

    bool WaitForEvents(int timeoutMs) override {
        // Drivers without a display connection (dummy, offscreen) have nothing to wait on: SDL would
        // only poll them once a millisecond.
        if (!waitable_) return false;
        // Passing null leaves the event in the queue for PollEvents to fetch. The result is true
        // after a timeout as well, so it does not tell that an event came.
        SDL_WaitEventTimeout(nullptr, timeoutMs);
        return true;
    }

    void SetCursor(const CursorImage* image) override {
        if (!image || image->Pixels.empty()) {
            SDL_SetCursor(SDL_GetDefaultCursor());
            return;
        }
        // Cursors are kept by the image's address and reused until the window is destroyed, so
        // changes to an image's pixels after its first use do not show.
        auto it = cursors_.find(image);
        if (it == cursors_.end()) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image->Pixels.data()),
                                                                image->Width, image->Height, 32, image->Width * 4,
                                                                SDL_PIXELFORMAT_ARGB8888);
            SDL_Cursor* c = s ? SDL_CreateColorCursor(s, image->HotX, image->HotY) : nullptr;
            if (s) SDL_FreeSurface(s);
            // The failure is not stored, so the next call with this image tries again.
            if (!c) return;  // some drivers have no cursors; the pointer then stays as it is
            it = cursors_.emplace(image, c).first;
        }
        SDL_SetCursor(it->second);
    }

    void StartTextInput(int x, int y, int width, int height) override {
        SDL_Rect r{x, y, width, height};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    }
    void StopTextInput() override { SDL_StopTextInput(); }

    bool SpacePressedSinceLastPoll() override {
        // The connection is tried once, on the first call; xTried_ keeps a failure from being
        // repeated at every poll. Under a driver other than x11 the method then returns false each
        // time.
        if (!xDisplay_ && !xTried_) {
            xTried_ = true;
            const char* driver = SDL_GetCurrentVideoDriver();
            if (driver && std::string(driver) == "x11") xDisplay_ = XOpenDisplay(nullptr);
            if (xDisplay_) spaceCode_ = XKeysymToKeycode(xDisplay_, XK_space);
        }
        if (!xDisplay_ || spaceCode_ == 0) return false;
        // The key map is 256 bits, one for each keycode. Keycode 65, for instance, is bit 1 of
        // byte 8.
        char keys[32] = {};
        XQueryKeymap(xDisplay_, keys);
        bool down = (keys[spaceCode_ / 8] >> (spaceCode_ % 8)) & 1;
        // Only the change from up to down counts: calls that find down, down, up, down return
        // true, false, false, true.
        bool pressed = down && !spaceWasDown_;
        spaceWasDown_ = down;
        return pressed;
    }

private:
    static constexpr size_t kMaxRects = 32;

    // Rows that follow each other go into one rectangle, as wide as all of them together; past a few
    // dozen rectangles the last one grows over the gaps, which is cheaper for the display.
    void AddToRects(int x, int y, int w) {
        // Rows must arrive from top to bottom, at most one call each, since the height is worked
        // out from the newest y. The list does not grow past kMaxRects, so the space reserved in
        // Init is enough.
        if (!rects_.empty()) {
            SDL_Rect& last = rects_.back();
            if (last.y + last.h == y || rects_.size() >= kMaxRects) {
                // The right edge is taken before last.x moves. Joining x 5, w 10 to x 10, w 20
                // gives right = 30, then x = 5 and w = 25.
                const int right = std::max(last.x + last.w, x + w);
                last.x = std::min(last.x, x);
                last.w = right - last.x;
                // This also spans skipped rows: a last rectangle starting at y 90 that takes in
                // row 95 becomes 6 high.
                last.h = y + 1 - last.y;
                return;
            }
        }
        rects_.push_back({x, y, w, 1});
    }

    SDL_Window* window_ = nullptr;
    bool hidden_ = true;
    bool waitable_ = false;
    const RowConversion& convert_ = BestConversion();
    bool wholeNext_ = true;
    std::vector<SDL_Rect> rects_;
    SDL_Surface* lastScreen_ = nullptr;
    int lastW_ = -1, lastH_ = -1, lastLeft_ = -1, lastTop_ = -1, lastPicW_ = -1, lastPicH_ = -1;
    // The window owns these SDL cursors and frees them in its destructor; the images used as keys
    // belong to the caller.
    std::map<const CursorImage*, SDL_Cursor*> cursors_;
    Display* xDisplay_ = nullptr;
    bool xTried_ = false;
    unsigned spaceCode_ = 0;
    bool spaceWasDown_ = false;
};

}  // namespace

void SetWindowClass(const std::string& name) {
    // SDL reads these when its video starts; the program started next inherits them.
    setenv("SDL_VIDEO_X11_WMCLASS", name.c_str(), 0);
    // The final 0 tells setenv to keep a value that is already set.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", name.c_str(), 0);
}

std::unique_ptr<Window> CreateSdlWindow(int width, int height, std::string& error) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as unset. A named driver skips the display check, since one
    // such as dummy needs no display.
    bool named = driver && *driver;
    if (!named && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        error = "no display found (DISPLAY is not set); use --headless to run without a window";
        return nullptr;
    }
    auto w = std::make_unique<SdlWindow>();
    // On failure Init has filled error, and the destructor releases whatever was already made.
    if (!w->Init(width, height, error)) return nullptr;
    return w;
}

}  // namespace tessaly
