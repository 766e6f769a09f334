# Helpers for the end-to-end tests: a command runs in a detached tmux session of 80x25 and the test
# types on it and reads its screen, as a person would. Source this file from a test script.
#
# Every test script gets a tmux server of its own (its own socket) and a temporary directory of its
# own, which holds the command's data root and home directory: nothing is shared, so scripts run
# side by side. Nothing waits for ever: every wait gives up after E2E_TIMEOUT seconds and fails the
# test with the screen as it was.

set -u

E2E_TIMEOUT=${E2E_TIMEOUT:-10}
E2E_TARGET="e2e:0.0"
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/suplprog-e2e.XXXXXX")
# The tmux server's socket lives in the test's directory and goes with it.
E2E_STARTS=0
E2E_SOCKET="$E2E_DIR/tmux-0.sock"
# The program's data root for this test: empty, so the program starts as on a new installation.
E2E_ROOT="$E2E_DIR/root"

e2e_tmux() {
  tmux -S "$E2E_SOCKET" "$@"
}

e2e_cleanup() {
  local shells tries=20
  shells=$(e2e_tmux list-panes -a -F '#{pane_pid}' 2>/dev/null)
  e2e_tmux kill-server 2>/dev/null
  # The shell around the program may still be writing its exit status: the directory goes once the
  # shell has ended.
  while ((tries-- > 0)) && [ -n "$shells" ] && kill -0 $shells 2>/dev/null; do sleep 0.05; done
  rm -rf "$E2E_DIR" 2>/dev/null
}
trap e2e_cleanup EXIT

# The size of the terminal and the locale the next start gets; E2E_LOCPATH, when set, is where
# that locale is found.
E2E_ROWS=25
E2E_LOCALE=C.UTF-8
E2E_LOCPATH=

# e2e_start_with_term TERM COMMAND [ARG...]: starts the command in a new session of 80 x E2E_ROWS
# with that terminal type, in the locale E2E_LOCALE and with the test's data root.
e2e_start_with_term() {
  local term=$1
  shift
  # A server of its own for every start: a server just told to end may still be going away.
  E2E_STARTS=$((E2E_STARTS + 1))
  E2E_SOCKET="$E2E_DIR/tmux-$E2E_STARTS.sock"
  # No user configuration; a finished command stays on screen so that its last screen and its
  # exit status can be read.
  printf 'set -g remain-on-exit on\nset -g status off\n' >"$E2E_DIR/tmux.conf"
  local command
  # The command runs under a small shell that keeps its exit status in a file: tmux does not
  # always collect the status of a pane's program. The shell itself ignores the signals the tests
  # send, so that only the program reacts to them.
  rm -f "$E2E_DIR/status"
  mkdir -p "$E2E_DIR/home"
  command=$(printf '%q ' env TERM="$term" LC_ALL="$E2E_LOCALE" ${E2E_LOCPATH:+LOCPATH="$E2E_LOCPATH"} \
    HOME="$E2E_DIR/home" SUPLPROG_ROOT="$E2E_ROOT" "$@")
  command="trap '' INT TERM HUP; $command; echo \$? >$(printf '%q' "$E2E_DIR/status")"
  e2e_tmux -u -f "$E2E_DIR/tmux.conf" new-session -d -s e2e -x 80 -y "$E2E_ROWS" "$command" ||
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

# e2e_wait_for_colours TEXT [SECONDS]: the same for the screen with its colours (e2e_capture_colours);
# TEXT may hold escape sequences, e.g. $'\e[93m\e[44mITEM'.
e2e_wait_for_colours() {
  local text=$1 seconds=${2:-$E2E_TIMEOUT}
  local tries=$((seconds * 10))
  while ((tries-- > 0)); do
    e2e_capture_colours | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  e2e_fail "\"$text\" did not appear in its colours within $seconds s"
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
    if [ -s "$E2E_DIR/status" ]; then
      cat "$E2E_DIR/status"
      return 0
    fi
    sleep 0.1
  done
  e2e_fail "the program did not end within $seconds s"
}

# e2e_signal SIGNAL: sends a signal (INT, TERM, HUP) to the command (not to the shell around it).
e2e_signal() {
  local shell
  shell=$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_pid}')
  kill -s "$1" $(pgrep -P "$shell")
}

# e2e_resize COLUMNS ROWS: resizes the terminal the command runs in.
e2e_resize() {
  e2e_tmux resize-window -t e2e -x "$1" -y "$2"
}

# e2e_bell_rung: whether the program has rung the bell since the session started (tmux marks the
# window of a session nobody is attached to); e2e_bell_reset clears the mark.
e2e_bell_rung() {
  [ "$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{window_bell_flag}')" = 1 ]
}

e2e_bell_reset() {
  e2e_tmux kill-session -C -t e2e
}

# e2e_now_ms: a clock in milliseconds, for the time the program takes to answer a key.
e2e_now_ms() {
  echo $(($(date +%s%N) / 1000000))
}

# e2e_kill: ends the session (also done when the script exits).
e2e_kill() {
  e2e_tmux kill-server 2>/dev/null
}

# e2e_cells ROW COLUMN LENGTH: the characters at that place of the screen (counted in characters,
# not bytes, so box-drawing characters before them do not shift the column).
e2e_cells() {
  local LC_ALL=C.UTF-8 line
  line=$(e2e_row "$1")
  printf '%s\n' "${line:$(($2 - 1)):$3}"
}

# e2e_to_loan_printout: from the home screen to the printer's "PUT PRINTER ON LINE" of the loan
# schedule on paper.
e2e_to_loan_printout() {
  e2e_wait_for "KALVENDORMATICS SUPPLEMENTAL PROGRAMS"
  e2e_type "1"
  e2e_wait_for "INTEREST RATE PROGRAM"
  e2e_type "1"
  e2e_wait_for "SELECT PRESENTATION"
  e2e_type "2"
  e2e_wait_for "PUT PRINTER ON LINE"
}
