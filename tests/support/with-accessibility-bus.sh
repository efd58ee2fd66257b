#!/bin/sh
# Runs a test in this D-Bus session with the accessibility bus started (asking for its address starts
# it), so that Qt's accessibility is live as under a screen reader. The bus's socket goes into a
# runtime folder of the test's own, never the user's home.
set -e
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
"$@"
