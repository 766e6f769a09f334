# Helpers for the end-to-end tests: a command runs in a detached tmux session of 80x25 and the test
# types on it and reads its screen, as a person would. Source this file from a test script.
#
# Every test script gets a tmux server of its own (its own socket) and a fresh data root, so
# scripts can run side by side. Nothing waits for ever: every wait gives up after E2E_TIMEOUT
# seconds and fails the test with the screen as it was.

set -u

E2E_TIMEOUT=${E2E_TIMEOUT:-10}
E2E_SOCKET="suplprog-e2e-$$-$RANDOM"
E2E_TARGET="e2e:0.0"
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/suplprog-e2e.XXXXXX")
# The program's data root for this test: empty, so the program starts as on a new installation.
E2E_ROOT="$E2E_DIR/root"

e2e_tmux() {
  tmux -L "$E2E_SOCKET" "$@"
}

e2e_cleanup() {
  e2e_tmux kill-server 2>/dev/null
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# e2e_start_with_term TERM COMMAND [ARG...]: starts the command in a new 80x25 session with that
# terminal type, in a UTF-8 locale and with the test's data root.
e2e_start_with_term() {
  local term=$1
  shift
  # No user configuration; a finished command stays on screen so that its last screen and its
  # exit status can be read.
  printf 'set -g remain-on-exit on\nset -g status off\n' >"$E2E_DIR/tmux.conf"
  local command
  command=$(printf '%q ' env TERM="$term" LC_ALL=C.UTF-8 SUPLPROG_ROOT="$E2E_ROOT" "$@")
  e2e_tmux -u -f "$E2E_DIR/tmux.conf" new-session -d -s e2e -x 80 -y 25 "$command" ||
    e2e_fail "tmux did not start"
}

# e2e_start COMMAND [ARG...]: the same with TERM=xterm-256color. e2e_start_screen: TERM=screen
# (8 colours, the terminal type inside a plain tmux).
e2e_start() {
  e2e_start_with_term xterm-256color "$@"
}

e2e_start_screen() {
  e2e_start_with_term screen "$@"
}

# e2e_keys KEY...: presses keys by tmux's names (F1, Up, Down, Enter, Escape, BSpace, C-c, ...).
e2e_keys() {
  e2e_tmux send-keys -t "$E2E_TARGET" "$@"
}

# e2e_type TEXT: types the text character by character.
e2e_type() {
  e2e_tmux send-keys -t "$E2E_TARGET" -l "$1"
}

# The screen as text (e2e_capture) or with its colours as escape sequences (e2e_capture_colours).
e2e_capture() {
  e2e_tmux capture-pane -t "$E2E_TARGET" -p
}

e2e_capture_colours() {
  e2e_tmux capture-pane -t "$E2E_TARGET" -e -p
}

# e2e_row N: row N of the screen (counted from 1).
e2e_row() {
  e2e_capture | sed -n "${1}p"
}

e2e_fail() {
  echo "FAIL: $*" >&2
  echo "---- screen ----" >&2
  e2e_capture >&2 2>/dev/null
  echo "----------------" >&2
  exit 1
}

# e2e_wait_for TEXT [SECONDS]: waits until the text stands on the screen; fails the test when it
# does not come in time.
e2e_wait_for() {
  local text=$1 seconds=${2:-$E2E_TIMEOUT}
  local tries=$((seconds * 10))
  while ((tries-- > 0)); do
    e2e_capture | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  e2e_fail "\"$text\" did not appear within $seconds s"
}

# e2e_wait_gone TEXT [SECONDS]: waits until the text is no longer on the screen.
e2e_wait_gone() {
  local text=$1 seconds=${2:-$E2E_TIMEOUT}
  local tries=$((seconds * 10))
  while ((tries-- > 0)); do
    e2e_capture | grep -qF -- "$text" || return 0
    sleep 0.1
  done
  e2e_fail "\"$text\" stayed on the screen for $seconds s"
}

# e2e_wait_exit [SECONDS]: waits until the command has ended and prints its exit status.
e2e_wait_exit() {
  local seconds=${1:-$E2E_TIMEOUT}
  local tries=$((seconds * 10))
  while ((tries-- > 0)); do
    # tmux may mark the pane dead before it has collected the exit status: wait for either the
    # status or the signal that ended the program.
    local ended
    ended=$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}')
    case "$ended" in
      1:?*:*) echo "${ended#1:}" | cut -d: -f1; return 0 ;;
      1::?*) echo "signal ${ended##*:}"; return 0 ;;
    esac
    sleep 0.1
  done
  e2e_fail "the program did not end within $seconds s"
}

# e2e_signal SIGNAL: sends a signal (INT, TERM, HUP) to the command.
e2e_signal() {
  kill -s "$1" "$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_pid}')"
}

# e2e_resize COLUMNS ROWS: resizes the terminal the command runs in.
e2e_resize() {
  e2e_tmux resize-window -t e2e -x "$1" -y "$2"
}

# e2e_kill: ends the session (also done when the script exits).
e2e_kill() {
  e2e_tmux kill-server 2>/dev/null
}

# e2e_cells ROW COLUMN LENGTH: the characters at that place of the screen (counted in characters,
# not bytes, so box-drawing characters before them do not shift the column).
e2e_cells() {
  e2e_row "$1" | python3 -c 'import sys; line = sys.stdin.read().rstrip("\n"); print(line[int(sys.argv[1]) - 1:int(sys.argv[1]) - 1 + int(sys.argv[2])])' "$2" "$3"
}
