#!/usr/bin/env bash
# Every way out restores the terminal: a signal ends the program with 128 + its number, and a
# terminal too small for 80x25 shows a notice until it is enlarged, with nothing lost.
. "$(dirname "$0")/lib.sh"
program=$1

e2e_start "$program"
e2e_wait_for "KALVENDORMATICS SUPPLEMENTAL PROGRAMS"
e2e_keys Up
e2e_resize 60 20
e2e_wait_for "PLEASE ENLARGE THE WINDOW TO 80 x 25"
e2e_resize 80 25
e2e_wait_for "KALVENDORMATICS SUPPLEMENTAL PROGRAMS"
grep -q $'\e\[93m\e\[44mFOR BOND DURATION CALCULATION -- PRESS 2' <<<"$(e2e_capture_colours)" ||
  e2e_fail "the light bar moved while the window was small"

e2e_signal TERM
status=$(e2e_wait_exit)
[ "$status" = 143 ] || e2e_fail "exit status $status after SIGTERM"

e2e_kill
e2e_start_screen "$program"
e2e_wait_for "KALVENDORMATICS SUPPLEMENTAL PROGRAMS"
e2e_keys C-c
status=$(e2e_wait_exit)
[ "$status" = 130 ] || e2e_fail "exit status $status after Ctrl-C"
echo "ok"
