#!/usr/bin/env bash
# Runs a test scenario on a private X server with a real window manager:
#   desktop_session.sh SCENARIO.sh
# Xvfb picks a free display number itself (-displayfd), so sessions can run
# side by side; openbox manages the screen. The scenario is sourced with
# DISPLAY set and the helpers below defined; its exit status is the
# session's. Both servers are stopped when it ends.
set -u

work=$(mktemp -d)
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Polls a command until it succeeds, for at most $1 seconds.
poll() {
  local seconds=$1; shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}

# -noreset: the server must not start over whenever its last client (a probe)
# leaves, or the next connection may be refused meanwhile.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
x_pid=$!
poll 30 grep -q '[0-9]' "$work/display" || { echo "desktop_session: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 2; }
export DISPLAY=":$(tr -dc 0-9 <"$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
# The server takes connections (under load, a moment after it names its display).
poll 30 xprop -root || { echo "desktop_session: $DISPLAY takes no connection" >&2; exit 2; }

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
poll 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  { echo "desktop_session: openbox did not start" >&2; cat "$work/openbox.log" >&2; exit 2; }

# The id of the visible window whose whole caption is $1 (a regular
# expression); fails after 30 s. Searched again and again rather than with
# --sync: a window that closes while xdotool walks the tree (a menu popup)
# makes that xdotool die of a BadWindow error.
wait_window() {
  local id="" tries=0
  while [ -z "$id" ] && [ $tries -lt 300 ]; do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] || sleep 0.1
    tries=$((tries + 1))
  done
  echo "$id"
  [ -n "$id" ]
}

# Waits until the window has the keyboard focus (the desktop's active window).
wait_active() {
  poll 30 sh -c "[ \"\$(xdotool getactivewindow)\" = '$1' ]" ||
    { echo "window $1 never became active" >&2; describe_program >&2; return 1; }
}

# Waits until no visible window has the caption $1.
wait_gone() {
  poll 30 sh -c "! xdotool search --onlyvisible --name '^$1\$'" || { echo "window '$1' is still there" >&2; return 1; }
}

# Real key presses (XTEST) to the window with the focus.
keys() { xdotool key --delay 40 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }

# Waits until the window manager has handled every request made before:
# it answers a change of the number of desktops only after them.
wm_round_trip() {
  local count
  count=$(xprop -root _NET_NUMBER_OF_DESKTOPS | tr -dc 0-9)
  local other=$(( count == 1 ? 2 : 1 ))
  xdotool set_num_desktops "$other"
  poll 30 sh -c "[ \"\$(xprop -root _NET_NUMBER_OF_DESKTOPS | tr -dc 0-9)\" = $other ]"
}

# Starts the program with the arguments given and waits until its main window
# has the focus; its id is then in $main.
start_program() {
  "$VANTREL" "$@" >>program.log 2>&1 &
  program=$!
  main=$(wait_window 'Vantrel!') && [ -n "$main" ] || { echo "the main window did not appear" >&2; describe_program >&2; return 1; }
  wait_active "$main"
}

# What the program and the screen were doing when a window did not come:
# whether the program still runs (and where it waits), and every window.
describe_program() {
  local -; set +e  # a report: nothing in it may end the session early
  if [ -z "${program:-}" ]; then
    echo "no program was started"
  elif kill -0 "$program" 2>/dev/null; then
    echo "the program still runs: $(tr '\0' ' ' </proc/$program/cmdline 2>/dev/null)"
    echo "state: $(grep -E '^(State|Threads)' /proc/$program/status 2>/dev/null | tr '\n' ' ')"
    echo "waits in: $(cat /proc/$program/wchan 2>/dev/null)"
    for task in /proc/$program/task/*; do echo "  thread $(cat $task/comm 2>/dev/null): $(cat $task/wchan 2>/dev/null)"; done
  else
    wait "$program"; echo "the program ended with status $?"
  fi
  local active; active=$(xdotool getactivewindow 2>/dev/null) || true
  echo "active window: $active $(xdotool getwindowname "$active" 2>/dev/null)"
  echo "windows:"; xwininfo -root -tree 2>&1 | grep -v '(has no name): ()' | head -40
}

# Waits for the dialog with the caption $1 to appear and take the focus; its
# id is then in $dialog.
wait_dialog() {
  dialog=$(wait_window "$1") && [ -n "$dialog" ] || { echo "no window '$1' appeared" >&2; describe_program >&2; return 1; }
  wait_active "$dialog"
}

set -e
. "$1"
