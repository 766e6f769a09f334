#!/usr/bin/env bash
# The keys on every common kind of terminal: the arrows, F1 to F12 (an extended key at a typed
# answer only rings the bell; one taken apart would type its letters), Backspace as ^H and as ^?.
. "$(dirname "$0")/lib.sh"
program=$1
home="KALVENDORMATICS SUPPLEMENTAL PROGRAMS"
question="WHAT IS THE PRINCIPAL AMOUNT OF THE LOAN?"

answer() {
  e2e_row 10 | sed -e "s/.*$question//" -e 's/^ *//' -e 's/ *$//'
}

# wait_answer TEXT: waits until the typed answer reads TEXT.
wait_answer() {
  local tries=$((E2E_TIMEOUT * 10))
  while ((tries-- > 0)); do
    [ "$(answer)" = "$1" ] && return 0
    sleep 0.1
  done
  e2e_fail "the answer is \"$(answer)\", not \"$1\""
}

# check_terminal TERM LIT: LIT is the last attribute tmux reports before the light bar's text.
check_terminal() {
  local term=$1 lit=$2 key
  e2e_start_with_term "$term" "$program"
  # The menu takes keys once its light bar is drawn.
  e2e_wait_for_colours "${lit}FOR STOCK RUNNING AVERAGES"
  e2e_keys Up
  e2e_wait_for_colours "${lit}FOR BOND DURATION CALCULATION"
  e2e_keys F7
  e2e_wait_for "MAKE AN ENTRY"
  e2e_type "x"
  e2e_wait_for "$home"

  e2e_type "1"
  e2e_wait_for "INTEREST RATE PROGRAM"
  e2e_type "1"
  e2e_wait_for "SELECT PRESENTATION"
  e2e_type "1"
  e2e_wait_for "$question"
  for key in F2 F3 F4 F5 F6 F8 F9 F10 F11 F12; do
    e2e_bell_reset
    e2e_keys "$key"
    local tries=$((E2E_TIMEOUT * 100))
    while ! e2e_bell_rung; do
      ((tries-- > 0)) || e2e_fail "$term: $key rang no bell"
      sleep 0.01
    done
    [ -z "$(answer)" ] || e2e_fail "$term: $key typed \"$(answer)\""
  done
  e2e_type "12"
  wait_answer 12
  e2e_keys C-h
  wait_answer 1
  e2e_type "3"
  wait_answer 13
  e2e_keys BSpace
  wait_answer 1
  # F1 at a typed answer acts once the answer is ended.
  e2e_keys F1 Enter
  e2e_wait_for "$home"
  e2e_kill
}

for term in xterm xterm-256color tmux-256color screen-256color linux; do
  check_terminal "$term" $'\e[44m'
done
check_terminal vt220 $'\e[1m'  # no colour: bold in the reverse video of the box
echo "ok"
