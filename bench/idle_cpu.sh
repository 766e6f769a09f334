#!/usr/bin/env bash
# CPU time the program uses while it sits at the home screen for 5 seconds in a real terminal.
set -u
program=$1
root=$(mktemp -d)
# The tmux server's socket lives with the data root, so that nothing is left behind.
socket="$root/tmux.sock"
trap 'tmux -S "$socket" kill-server 2>/dev/null; rm -rf "$root"' EXIT
tmux -S "$socket" -u new-session -d -x 80 -y 25 "env TERM=xterm-256color SUPLPROG_ROOT=$root $program"
sleep 1
pid=$(tmux -S "$socket" display-message -p '#{pane_pid}')
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep 5
after=$(ticks)
hz=$(getconf CLK_TCK)
echo "idle at the home screen for 5 s: $(( (after - before) * 1000 / hz )) ms of CPU"
