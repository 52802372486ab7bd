/* A compositor module for the Wayland clipboard test. The headless
 * compositor has no input devices, so no seat: no client can take keyboard
 * focus or own the clipboard. This module adds a seat with a keyboard, and
 * on SIGUSR1 presses and releases Ctrl+Insert, as a user would, into the
 * surface that has the keyboard focus. The compositor's log says whether
 * the keys went to a surface ("copy keys pressed") or found none yet.
 *
 *   weston --backend=headless-backend.so --modules=/path/wayland_test_seat.so
 */

#include <libweston/libweston.h>
#include <weston.h>

#include <linux/input-event-codes.h>
#include <signal.h>
#include <stdlib.h>

/* libweston exports these for its input back ends but declares them only in
 * headers it does not install. */
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *compositor, const char *name);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);
void weston_seat_release(struct weston_seat *seat);
void notify_key(struct weston_seat *seat, const struct timespec *time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);

struct test_seat {
    struct weston_seat seat;
    struct wl_event_source *copy_signal;
    struct wl_listener compositor_destroyed;
};

static void press(struct weston_seat *seat, uint32_t key, enum wl_keyboard_key_state state)
{
    struct timespec now;
    weston_compositor_get_time(&now);
    notify_key(seat, &now, key, state, STATE_UPDATE_AUTOMATIC);
}

static int press_copy_keys(int signal_number, void *data)
{
    (void)signal_number;
    struct test_seat *test = data;
    struct weston_keyboard *keyboard = weston_seat_get_keyboard(&test->seat);
    if (!keyboard || !keyboard->focus) {
        weston_log("test seat: no surface has the keyboard focus\n");
        return 0;
    }
    press(&test->seat, KEY_LEFTCTRL, WL_KEYBOARD_KEY_STATE_PRESSED);
    press(&test->seat, KEY_INSERT, WL_KEYBOARD_KEY_STATE_PRESSED);
    press(&test->seat, KEY_INSERT, WL_KEYBOARD_KEY_STATE_RELEASED);
    press(&test->seat, KEY_LEFTCTRL, WL_KEYBOARD_KEY_STATE_RELEASED);
    weston_log("test seat: copy keys pressed\n");
    return 0;
}

static void release_test_seat(struct wl_listener *listener, void *data)
{
    (void)data;
    struct test_seat *test = wl_container_of(listener, test, compositor_destroyed);
    wl_event_source_remove(test->copy_signal);
    weston_seat_release(&test->seat);
    free(test);
}

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[])
{
    (void)argc;
    (void)argv;
    struct test_seat *test = calloc(1, sizeof *test);
    if (!test) return -1;
    weston_seat_init(&test->seat, compositor, "default");
    if (weston_seat_init_keyboard(&test->seat, NULL) < 0) {
        weston_seat_release(&test->seat);
        free(test);
        return -1;
    }
    test->copy_signal = wl_event_loop_add_signal(wl_display_get_event_loop(compositor->wl_display), SIGUSR1,
                                                 press_copy_keys, test);
    test->compositor_destroyed.notify = release_test_seat;
    wl_signal_add(&compositor->destroy_signal, &test->compositor_destroyed);
    return 0;
}
