// A window manager as small as can be, for the test that reads where Mirvane's frame lands: it
// frames each window that asks to be mapped with a title band and borders, moves and resizes the
// frame as the window asks, and announces nothing (no _NET_SUPPORTED, no _NET_FRAME_EXTENTS),
// as some window managers do. A program then learns its frame only from the window tree.
//
// It manages the display in DISPLAY until it is killed; once it does, the root window carries the
// property _MIRVANE_TEST_WINDOW_MANAGER (what a test waits for before it starts a program).

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

// Runs a single-threaded X event loop in which a map request creates a frame, a configure request
// moves or resizes it, and a destroy notice removes it. The handlers share one connection, one
// screen and the map from client window to frame, so main sets the first two before any handler
// runs. Redirection has to be won on the root first, since without it the server would map and
// place windows with no request arriving here. Border is the frame's left, right and bottom
// margin; TitleBand is the top one.
constexpr int Border = 4;
constexpr int TitleBand = 23;

// WM_NORMAL_HINTS: the flag of a given window gravity and where the gravity stands.
constexpr std::uint32_t GravityGiven = 1u << 9;
// An index counted in 32-bit fields from zero, so the property must hold at least 18 fields, or 72
// bytes, before it may be read.
constexpr int GravityField = 17;

struct Frame {
    xcb_window_t window = 0;
    bool staticGravity = false;  // the position asked for is the client's, not the frame's
};

xcb_connection_t *connection = nullptr;
xcb_screen_t *screen = nullptr;
// Keyed by the client's window, not the frame's. An entry lives from the first map request until
// the client is destroyed.
std::map<xcb_window_t, Frame> frames;

// XCB hands out replies, errors and events as malloc'ed memory that the caller frees. A null
// pointer is fine here: unique_ptr then skips the deleter, and callers test the result for
// failure.
template <typename T>
std::unique_ptr<T, decltype(&std::free)> owned(T *reply)
{
    return {reply, &std::free};
}

// The server lets only one client select SubstructureRedirect on a window and refuses a second
// with an error. The checked request waits for that verdict, so a null error means this process
// now manages the root.
bool takeRedirection()
{
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    const auto error = owned(
        xcb_request_check(connection, xcb_change_window_attributes_checked(connection, screen->root,
                                                                           XCB_CW_EVENT_MASK, &mask)));
    return !error;
}

bool asksStaticGravity(xcb_window_t client)
{
    const auto hints = owned(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, client, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
        nullptr));
    // A missing, wrongly formatted or short property counts as no static gravity, and the check
    // keeps the field reads below within the reply.
    if (!hints || hints->format != 32 || xcb_get_property_value_length(hints.get()) < 4 * (GravityField + 1))
        return false;
    const auto *fields = static_cast<const std::uint32_t *>(xcb_get_property_value(hints.get()));
    return (fields[0] & GravityGiven) && fields[GravityField] == XCB_GRAVITY_STATIC;
}

// What ICCCM asks of a window manager that moves or resizes a framed window: a synthetic
// ConfigureNotify with the window's place on the root.
void tellPlace(xcb_window_t client, int frameX, int frameY, int width, int height)
{
    xcb_configure_notify_event_t event{};
    event.response_type = XCB_CONFIGURE_NOTIFY;
    event.event = client;
    event.window = client;
    // Turns the frame's corner into the client's: a frame at (96, 77) gives (100, 100).
    event.x = std::int16_t(frameX + Border);
    event.y = std::int16_t(frameY + TitleBand);
    event.width = std::uint16_t(width);
    event.height = std::uint16_t(height);
    xcb_send_event(connection, 0, client, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

void frameAndMap(xcb_window_t client)
{
    // A framed client that maps itself again still sends a request, because its frame redirects
    // too; a second frame would be wrong, so it is only mapped.
    if (frames.count(client)) {
        xcb_map_window(connection, client);
        return;
    }
    const auto geometry = owned(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr));
    if (!geometry)
        return;
    Frame frame;
    frame.staticGravity = asksStaticGravity(client);
    // With static gravity the client's own corner stays where it asked to be: for (100, 100) the
    // frame goes to (96, 77). Otherwise the frame takes (100, 100) and the client lands at (104,
    // 123).
    const int x = frame.staticGravity ? geometry->x - Border : geometry->x;
    const int y = frame.staticGravity ? geometry->y - TitleBand : geometry->y;
    frame.window = xcb_generate_id(connection);
    // Values must follow the order of the mask bits, back pixel before event mask. Selecting these
    // events on the frame keeps the client's requests and its destruction visible here once the
    // root is no longer its parent.
    const std::uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT
                                                             | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    // A 300x200 client gets a 308x227 frame: 4 on each side, 23 above and 4 below.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, frame.window, screen->root, std::int16_t(x),
                      std::int16_t(y), std::uint16_t(geometry->width + 2 * Border),
                      std::uint16_t(geometry->height + TitleBand + Border), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    // If this process ends, the server moves save-set windows back to the root instead of
    // destroying them along with the frame.
    xcb_change_save_set(connection, XCB_SET_MODE_INSERT, client);
    xcb_reparent_window(connection, client, frame.window, Border, TitleBand);
    xcb_map_window(connection, client);
    xcb_map_window(connection, frame.window);
    frames[client] = frame;
    tellPlace(client, x, y, geometry->width, geometry->height);
}

void configure(const xcb_configure_request_event_t &request)
{
    const auto found = frames.find(request.window);
    if (found == frames.end()) {
        // Not framed: as asked.
        std::uint32_t values[7];
        // The server reads one value per set mask bit, lowest bit first, so these tests must keep
        // their order. Seven bits are possible, which is the array's size; width and stack mode
        // alone fill two slots.
        int n = 0;
        const std::uint16_t mask = request.value_mask;
        if (mask & XCB_CONFIG_WINDOW_X)
            values[n++] = std::uint32_t(request.x);
        if (mask & XCB_CONFIG_WINDOW_Y)
            values[n++] = std::uint32_t(request.y);
        if (mask & XCB_CONFIG_WINDOW_WIDTH)
            values[n++] = request.width;
        if (mask & XCB_CONFIG_WINDOW_HEIGHT)
            values[n++] = request.height;
        if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH)
            values[n++] = request.border_width;
        if (mask & XCB_CONFIG_WINDOW_SIBLING)
            values[n++] = request.sibling;
        if (mask & XCB_CONFIG_WINDOW_STACK_MODE)
            values[n++] = request.stack_mode;
        xcb_configure_window(connection, request.window, mask, values);
        return;
    }
    const Frame &frame = found->second;
    // The position comes from the frame and the size from the client, whose own x and y are
    // relative to the frame. Either window may be gone by now, which leaves nothing to do.
    const auto now = owned(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame.window), nullptr));
    const auto client = owned(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, request.window), nullptr));
    if (!now || !client)
        return;
    // Starting from the present values keeps whatever the request leaves out: asking only for
    // 400x300 leaves the corner alone and makes the frame 408x327.
    int x = now->x;
    int y = now->y;
    int width = client->width;
    int height = client->height;
    if (request.value_mask & XCB_CONFIG_WINDOW_X)
        x = frame.staticGravity ? request.x - Border : request.x;
    if (request.value_mask & XCB_CONFIG_WINDOW_Y)
        y = frame.staticGravity ? request.y - TitleBand : request.y;
    if (request.value_mask & XCB_CONFIG_WINDOW_WIDTH)
        width = request.width;
    if (request.value_mask & XCB_CONFIG_WINDOW_HEIGHT)
        height = request.height;
    const std::uint32_t framePlace[] = {std::uint32_t(x), std::uint32_t(y), std::uint32_t(width + 2 * Border),
                                        std::uint32_t(height + TitleBand + Border)};
    xcb_configure_window(connection, frame.window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                             | XCB_CONFIG_WINDOW_HEIGHT,
                         framePlace);
    const std::uint32_t clientSize[] = {std::uint32_t(width), std::uint32_t(height)};
    xcb_configure_window(connection, request.window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         clientSize);
    // Needed even for a pure move, since the client's position inside its frame does not change
    // then.
    tellPlace(request.window, x, y, width, height);
}

// Also reached for windows that were never framed and for the frames destroyed here, which the
// root reports; neither is a key in the map, so both are ignored.
void forget(xcb_window_t client)
{
    const auto found = frames.find(client);
    if (found == frames.end())
        return;
    xcb_destroy_window(connection, found->second.window);
    frames.erase(found);
}

}  // namespace

// Exits with 2 when there is no display and 1 when the root is already managed.
int main()
{
    int screenNumber = 0;
    connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns a connection object even on failure, so the error has to be asked for.
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    screen = screens.data;

    // Comes before the property is set, so that a waiting test cannot start its program while
    // windows would still map unframed.
    if (!takeRedirection()) {
        std::fprintf(stderr, "another window manager runs\n");
        return 1;
    }
    const char name[] = "_MIRVANE_TEST_WINDOW_MANAGER";
    const auto atom = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(sizeof name - 1), name), nullptr));
    if (atom) {
        const std::uint32_t running = 1;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, screen->root, atom->atom, XCB_ATOM_CARDINAL,
                            32, 1, &running);
    }
    // XCB buffers requests and waiting for an event does not send them; without this flush the
    // property could stay unseen.
    xcb_flush(connection);
    // A null event means the connection broke, which ends the loop.
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        const auto owner = owned(event);
        // The top bit marks events sent by another client through SendEvent; masking it off leaves
        // the plain event type.
        switch (event->response_type & 0x7F) {
        case XCB_MAP_REQUEST: frameAndMap(reinterpret_cast<xcb_map_request_event_t *>(event)->window); break;
        case XCB_CONFIGURE_REQUEST:
            configure(*reinterpret_cast<xcb_configure_request_event_t *>(event));
            break;
        case XCB_DESTROY_NOTIFY: forget(reinterpret_cast<xcb_destroy_notify_event_t *>(event)->window); break;
        default: break;
        }
        xcb_flush(connection);
    }
    xcb_disconnect(connection);
    return 0;
}
