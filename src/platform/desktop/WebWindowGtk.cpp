/*
 * Shows a web page in a small GTK window that its owner drives by polling. Open builds the window,
 * a web view and a loading picture laid over it; signal handlers then queue what happens in
 * events_, and PollEvents hands the queue over. The handlers run while GTK's events are being
 * pumped. A click on the close button or a page's wish to close is merely reported, and the window
 * stays until the object is destroyed. Built without WebKit, the two entry points report that
 * there is no web window.
 */
#include "platform/desktop/DesktopApi.h"

#ifdef TESSALY_HAVE_WEBKIT
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstring>
#endif

namespace tessaly {

#ifdef TESSALY_HAVE_WEBKIT

namespace {

// The picture box: the loading picture at the top-left of a plain area of the window's size.
GdkPixbuf* LoadingPixbuf(const WebWindowSetup& setup) {
    // Three bytes per pixel, without alpha. The caller owns the returned reference.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, setup.Width, setup.Height);
    if (!pixbuf) return nullptr;
    gdk_pixbuf_fill(pixbuf, 0xFFFFFFFF);
    if (!setup.LoadingPicture) return pixbuf;
    const Picture& pic = *setup.LoadingPicture;
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    // Copies just the part that both areas share: a larger picture is clipped, and a smaller one
    // leaves white around it.
    for (int y = 0; y < setup.Height && y < pic.Height; ++y) {
        for (int x = 0; x < setup.Width && x < pic.Width; ++x) {
            // The picture's rows follow each other without gaps, while the pixbuf's rows may be
            // padded, so the two offsets are computed differently.
            const uint32_t v = pic.Pixels[static_cast<size_t>(y) * pic.Width + x];
            guchar* px = pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
            // Red is in bits 16 to 23 and blue in the lowest byte: 0x112233 is stored as 11 22 33.
            px[0] = static_cast<guchar>(v >> 16);
            px[1] = static_cast<guchar>(v >> 8);
            px[2] = static_cast<guchar>(v);
        }
    }
    return pixbuf;
}

// Compares prefixes without regard to case. The colon is part of each prefix, so a longer scheme
// that merely begins with http does not match.
bool SchemeAllowed(const char* uri) {
    if (!uri) return false;
    for (const char* scheme : {"http:", "https:", "file:", "about:"}) {
        if (g_ascii_strncasecmp(uri, scheme, std::strlen(scheme)) == 0) return true;
    }
    return false;
}

// The window owns the view and the picture as its children, so view_ and picture_ are valid only
// as long as window_ is.
class GtkWebWindow final : public WebWindow {
public:
    // Has to succeed before Navigate or Address is called, since they use view_ unchecked.
    bool Open(const WebWindowSetup& setup, std::string& error) {
        window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        if (!window_) {
            error = "cannot create the web window";
            return false;
        }
        gtk_window_set_title(GTK_WINDOW(window_), setup.Caption.c_str());
        // A fixed dialog frame: no resizing, no minimise or maximise, no task-bar entry, on top.
        gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
        gtk_window_set_type_hint(GTK_WINDOW(window_), GDK_WINDOW_TYPE_HINT_DIALOG);
        gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_), TRUE);
        gtk_window_set_keep_above(GTK_WINDOW(window_), TRUE);
        gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);

        // A private, memory-only context: the page leaves no cache, cookies or storage behind.
        WebKitWebContext* context = webkit_web_context_new_ephemeral();
        view_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
        // The view holds its own reference to the context.
        g_object_unref(context);
        WebKitSettings* settings = webkit_web_view_get_settings(view_);
        webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
        webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
        webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
        webkit_settings_set_enable_developer_extras(settings, FALSE);

        GtkWidget* overlay = gtk_overlay_new();
        gtk_widget_set_size_request(overlay, setup.Width, setup.Height);
        // The view is the overlay's main child, and the picture added below is drawn on top of it.
        gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view_));
        // Without a pixbuf picture_ stays null, and OnLoadChanged then reports no PageLoaded.
        if (GdkPixbuf* pixbuf = LoadingPixbuf(setup)) {
            picture_ = gtk_image_new_from_pixbuf(pixbuf);
            g_object_unref(pixbuf);
            gtk_overlay_add_overlay(GTK_OVERLAY(overlay), picture_);
        }
        gtk_container_add(GTK_CONTAINER(window_), overlay);

        // The handlers get a bare pointer to this object, which is why the destructor has to
        // disconnect them.
        g_signal_connect(window_, "delete-event", G_CALLBACK(&GtkWebWindow::OnDelete), this);
        g_signal_connect(view_, "close", G_CALLBACK(&GtkWebWindow::OnPageClose), this);
        g_signal_connect(view_, "load-changed", G_CALLBACK(&GtkWebWindow::OnLoadChanged), this);
        g_signal_connect(view_, "decide-policy", G_CALLBACK(&GtkWebWindow::OnDecidePolicy), this);
        gtk_widget_show_all(window_);
        gtk_window_present(GTK_WINDOW(window_));
        return true;
    }

    ~GtkWebWindow() override {
        if (view_) {
            // Disconnected before the load is stopped, so that no signal from stopping it reaches
            // an object being destroyed. The view is dealt with before the window, because
            // destroying the window takes the view along.
            g_signal_handlers_disconnect_by_data(view_, this);
            webkit_web_view_stop_loading(view_);
        }
        if (window_) {
            g_signal_handlers_disconnect_by_data(window_, this);
            gtk_widget_destroy(window_);
        }
        desktop::PumpGtkEvents();  // let the window go from the screen now
    }

    void Navigate(const std::string& url) override { webkit_web_view_load_uri(view_, url.c_str()); }

    std::string Address() const override {
        const char* uri = webkit_web_view_get_uri(view_);
        // The view has no address before its first load, and a std::string cannot be made from
        // null.
        return uri ? uri : "";
    }

    bool LoadingPictureShown() const override { return picture_ && gtk_widget_get_visible(picture_); }

    // Appends to what out already holds, then empties the queue, so an event is delivered once.
    void PollEvents(std::vector<WebWindowEvent>& out) override {
        out.insert(out.end(), events_.begin(), events_.end());
        events_.clear();
    }

private:
    // The address is taken when the event happens, as the page may have moved on by the time it is
    // polled.
    void Push(WebWindowEvent::Type type) { events_.push_back({type, Address()}); }

    // TRUE also keeps GTK from its default of destroying the window, which would leave window_ and
    // view_ dangling.
    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
        static_cast<GtkWebWindow*>(self)->Push(WebWindowEvent::Type::CloseButton);
        return TRUE;  // the owner decides when the window goes
    }

    // Not closing here is the cancel: the view and its window stay.
    static void OnPageClose(WebKitWebView*, gpointer self) {
        static_cast<GtkWebWindow*>(self)->Push(WebWindowEvent::Type::PageClosing);
    }

    static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<GtkWebWindow*>(data);
        // The first finished load hides the picture, so later loads stop at this test and
        // PageLoaded comes at most once.
        if (event != WEBKIT_LOAD_FINISHED || !self->LoadingPictureShown()) return;
        gtk_widget_hide(self->picture_);
        self->Push(WebWindowEvent::Type::PageLoaded);
    }

    // Pages may go to web and file addresses only; other schemes (and new windows) are ignored.
    static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer) {
        // A response decision is not a navigation decision, so the cast below would be wrong for
        // it. FALSE leaves it to WebKit's default.
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        WebKitURIRequest* request = webkit_navigation_action_get_request(action);
        // A request for a new window is dropped whatever its address.
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
            !SchemeAllowed(webkit_uri_request_get_uri(request))) {
            webkit_policy_decision_ignore(decision);
            // TRUE tells WebKit that the decision has been made, so its default handler does not
            // run.
            return TRUE;
        }
        return FALSE;
    }

    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    GtkWidget* picture_ = nullptr;
    std::vector<WebWindowEvent> events_;
};

}  // namespace

// The question itself may start GTK, as GtkAvailable initialises it when a display is named.
bool desktop::WebWindowsAvailable() {
    return desktop::GtkAvailable();
}

std::unique_ptr<WebWindow> desktop::OpenWebWindow(const WebWindowSetup& setup, std::string& error) {
    if (!desktop::GtkAvailable()) {
        error = "no display for the web window";
        return nullptr;
    }
    auto window = std::make_unique<GtkWebWindow>();
    // On failure error is already set, and the destructor copes with the members that are still
    // null.
    if (!window->Open(setup, error)) return nullptr;
    return window;
}

#else

bool desktop::WebWindowsAvailable() {
    return false;
}

std::unique_ptr<WebWindow> desktop::OpenWebWindow(const WebWindowSetup&, std::string& error) {
    error = "this build has no web window (WebKitGTK was not found)";
    return nullptr;
}

#endif

}  // namespace tessaly
