#!/usr/bin/env bash
# Most terminals open at 80x24: the programs never write on row 25, so rows 1 to 24 are shown
# there; only a smaller terminal gets the notice, and nothing is lost meanwhile.
. "$(dirname "$0")/lib.sh"
program=$1
home="KALVENDORMATICS SUPPLEMENTAL PROGRAMS"

E2E_ROWS=24 e2e_start "$program"
e2e_wait_for_colours $'\e[44mFOR STOCK RUNNING AVERAGES'
[ "$(e2e_cells 18 35 15)" = "CALCULATOR - F7" ] || e2e_fail "the hint is not at row 18"
grep -qF "PLEASE ENLARGE" <<<"$(e2e_capture)" && e2e_fail "the notice at 80x24"
e2e_type "1"
e2e_wait_for "INTEREST RATE PROGRAM"
e2e_type "m"
e2e_wait_for_colours $'\e[44mFOR STOCK RUNNING AVERAGES'

e2e_resize 80 23
e2e_wait_for "PLEASE ENLARGE THE WINDOW TO 80 x 25"
e2e_keys Up
e2e_resize 80 24
e2e_wait_for_colours $'\e[44mFOR BOND DURATION CALCULATION'
e2e_wait_gone "PLEASE ENLARGE"
echo "ok"
