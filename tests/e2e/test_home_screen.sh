#!/usr/bin/env bash
# The home screen in a real terminal: texts and colours at their cells, a light-bar move, and "s"
# leaving the shell prompt usable.
. "$(dirname "$0")/lib.sh"
program=$1

# A shell of its own, so that what the program leaves behind can be tried afterwards.
e2e_start bash --norc --noprofile -i
e2e_type "PS1='READY> '; clear"
e2e_keys Enter
e2e_wait_for "READY>"
e2e_type "$program"
e2e_keys Enter
e2e_wait_for "KALVENDORMATICS SUPPLEMENTAL PROGRAMS"

[ "$(e2e_cells 6 23 37)" = "KALVENDORMATICS SUPPLEMENTAL PROGRAMS" ] || e2e_fail "title not at row 6, column 23"
[ "$(e2e_cells 18 35 15)" = "CALCULATOR - F7" ] || e2e_fail "calculator hint not at row 18"
colours=$(e2e_capture_colours)
# Item 3 lit: yellow on blue; its neighbours black on light grey with the key in yellow on blue.
grep -q $'\e\[93m\e\[44mFOR STOCK RUNNING AVERAGES ----- PRESS 3' <<<"$colours" || e2e_fail "item 3 is not lit"
grep -q $'\e\[30m\e\[47m│  FOR INTEREST RATE PROGRAMS ----- PRESS \e\[93m\e\[44m1' <<<"$colours" ||
  e2e_fail "item 1 is not drawn in the menu colours"
grep -q $'\e\[97m\e\[46m CALCULATOR - F7' <<<"$colours" || e2e_fail "hint is not white on cyan"

e2e_keys Up
e2e_wait_for_colours $'\e[93m\e[44mFOR BOND DURATION CALCULATION -- PRESS 2'
colours=$(e2e_capture_colours)
grep -q $'\e\[30m\e\[47m│  FOR STOCK RUNNING AVERAGES ----- PRESS \e\[93m\e\[44m3' <<<"$colours" ||
  e2e_fail "item 3 still lit after Up"

e2e_type "s"
e2e_wait_gone "KALVENDORMATICS"
e2e_wait_for "READY>"
e2e_type "stty -a | tr ' ' '\n' | grep -xE 'echo|icanon' | tr '\n' ' '; echo DONE"
e2e_keys Enter
e2e_wait_for "icanon echo DONE"
echo "ok"
