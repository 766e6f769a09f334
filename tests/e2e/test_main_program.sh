#!/usr/bin/env bash
# "M" at the home screen: without QUILM/KALVMAN, or with one that cannot be executed, a message and
# the menu again, on the same data directory (named here from the directory the program starts in);
# with it, the main program runs in place of this one, in QUILM, on a restored terminal.
. "$(dirname "$0")/lib.sh"
program=$1

cd "$E2E_DIR" || exit 1
e2e_start "$program" --root "$(basename "$E2E_ROOT")"
e2e_wait_for "KALVENDORMATICS SUPPLEMENTAL PROGRAMS"
e2e_type "m"
e2e_wait_for "MAIN PROGRAM KALVMAN NOT FOUND"
# A key ends the message's wait early and stays for the menu, which lights the item above the
# third.
e2e_keys Up
e2e_wait_for "KALVENDORMATICS SUPPLEMENTAL PROGRAMS" 5
e2e_wait_for_colours $'\e[93m\e[44mFOR BOND DURATION CALCULATION -- PRESS 2'

# Executable but nothing the system can run: the same message, and the menu comes back once its
# 2 seconds are over.
echo "NOT A PROGRAM" >"$E2E_ROOT/QUILM/KALVMAN"
chmod +x "$E2E_ROOT/QUILM/KALVMAN"
e2e_type "m"
e2e_wait_for "MAIN PROGRAM KALVMAN NOT FOUND"
e2e_wait_for "KALVENDORMATICS SUPPLEMENTAL PROGRAMS" 5
[ -e "$E2E_ROOT/QUILM/$(basename "$E2E_ROOT")" ] && e2e_fail "after the main program failed, the data directory moved"

cat >"$E2E_ROOT/QUILM/KALVMAN" <<'SCRIPT'
#!/bin/sh
mode=RAW
stty -a | grep -q ' icanon' && mode=COOKED
echo "MAIN PROGRAM IN $(basename "$PWD") ON A $mode TERMINAL"
sleep 20  # tmux may drop the output of a pane whose program ends at once
SCRIPT
chmod +x "$E2E_ROOT/QUILM/KALVMAN"
e2e_type "m"
e2e_wait_for "MAIN PROGRAM IN QUILM ON A COOKED TERMINAL"
echo "ok"
