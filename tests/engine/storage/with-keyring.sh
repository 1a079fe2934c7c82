#!/bin/sh
# Runs the given command on a private D-Bus session with an unlocked
# gnome-keyring that keeps its keyrings in a throw-away HOME.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY
dbus-run-session -- sh -c 'printf markerplay | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' keyring "$@"
